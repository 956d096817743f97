// SPDX-License-Identifier: MIT
#include "formstest.h"

#include "beep.h"
#include "tedit.h"
#include "tspinedit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

// A plain edit and a spin edit side by side in a form; both must keep the one-line rules.
class Fixture {
public:
    Fixture()
    {
        window.resize(220, 60);
        edit.setGeometry(10, 10, 90, 22);
        spin.setGeometry(110, 10, 90, 22);
        spin.setMinValue(-5);
        spin.setMaxValue(50);
        window.show();
        window.activateWindow();
    }

    QLineEdit *field(bool spinEdit) { return spinEdit ? static_cast<QLineEdit *>(&spin) : &edit; }

    TForm window;
    TEdit edit { &window };
    TSpinEdit spin { &window };
};

class tst_TEdit : public QObject {
    Q_OBJECT

private slots:
    void altIsAnAccelerator_data();
    void altIsAnAccelerator();
    void pasteKeepsOneLine_data();
    void pasteKeepsOneLine();
};

void tst_TEdit::altIsAnAccelerator_data()
{
    QTest::addColumn<bool>("spinEdit");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("character");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");

    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Qt::KeyboardModifiers altGr = Qt::AltModifier | Qt::ControlModifier;
    for (const bool spinEdit : { false, true }) {
        const char *kind = spinEdit ? "spin edit" : "edit";
        QTest::addRow("%s: 5", kind) << spinEdit << Qt::Key_5 << "5" << Qt::KeyboardModifiers() << "15" << 0;
        QTest::addRow("%s: Alt+5", kind) << spinEdit << Qt::Key_5 << "5" << alt << "1" << 1;
        QTest::addRow("%s: Alt+Shift+5", kind) << spinEdit << Qt::Key_Percent << "%"
                                               << (alt | Qt::ShiftModifier) << "1" << 1;
        QTest::addRow("%s: Alt+x", kind) << spinEdit << Qt::Key_X << "x" << alt << "1" << 1;
        // AltGr types its character where the system reports it as Ctrl+Alt.
        QTest::addRow("%s: AltGr+-", kind) << spinEdit << Qt::Key_Minus << "-" << altGr << "1-" << 0;
    }
}

void tst_TEdit::altIsAnAccelerator()
{
    QFETCH(bool, spinEdit);
    QFETCH(Qt::Key, key);
    QFETCH(QString, character);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(int, beeps);

    Fixture fixture;
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    QLineEdit *field = fixture.field(spinEdit);
    field->setFocus();
    field->setText("1");
    const int before = beepCount();
    QTest::sendKeyEvent(QTest::Click, field, key, character, modifiers);
    QCOMPARE(field->text(), text);
    QCOMPARE(beepCount() - before, beeps);
}

void tst_TEdit::pasteKeepsOneLine_data()
{
    QTest::addColumn<bool>("spinEdit");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");

    for (const bool spinEdit : { false, true }) {
        const char *kind = spinEdit ? "spin edit" : "edit";
        QTest::addRow("%s: one line", kind) << spinEdit << "" << 0 << "42" << "42";
        QTest::addRow("%s: two lines", kind) << spinEdit << "" << 0 << "12\n34" << "12";
        QTest::addRow("%s: CR LF", kind) << spinEdit << "" << 0 << "7\r\n8\r\n" << "7";
        QTest::addRow("%s: into the middle", kind) << spinEdit << "1234" << 2 << "5\n6" << "12534";
        QTest::addRow("%s: a break first", kind) << spinEdit << "9" << 1 << "\n3" << "9";
        QTest::addRow("%s: Unicode line separator", kind)
            << spinEdit << "" << 0 << QString::fromUtf8("3\u20284") << "3";
        QTest::addRow("%s: Unicode paragraph separator", kind)
            << spinEdit << "5" << 1 << QString::fromUtf8("6\u20297") << "56";
        QTest::addRow("%s: next line", kind)
            << spinEdit << "" << 0 << QString("8") + QChar(0x0085) + "9" << "8";
        QTest::addRow("%s: a tab becomes a blank", kind) << spinEdit << "" << 0 << "1\t2" << "1 2";
        QTest::addRow("%s: otherwise unfiltered", kind) << spinEdit << "" << 0 << "x-1,5" << "x-1,5";
    }
}

void tst_TEdit::pasteKeepsOneLine()
{
    QFETCH(bool, spinEdit);
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);

    Fixture fixture;
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    QLineEdit *field = fixture.field(spinEdit);
    field->setFocus();
    field->setText(before);
    field->setCursorPosition(cursor);
    QGuiApplication::clipboard()->setText(clipboard);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), clipboard);

    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), after);
    QCOMPARE(field->cursorPosition(), cursor + int(after.size() - before.size()));

    // The context menu's paste and a programmatic one go the same way.
    field->setText(before);
    field->setCursorPosition(cursor);
    field->paste();
    QCOMPARE(field->text(), after);
}

FORMS_TEST_MAIN(tst_TEdit)
#include "tst_tedit.moc"
