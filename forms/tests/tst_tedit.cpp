// SPDX-License-Identifier: MIT
#include "formstest.h"

#include "beep.h"
#include "tedit.h"
#include "tspinedit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QWidget>

#include <memory>
#include <utility>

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
    void init();
    void altIsAnAccelerator_data();
    void altIsAnAccelerator();
    void pasteKeepsOneLine_data();
    void pasteKeepsOneLine();
    void inputMethodCommit_data();
    void inputMethodCommit();
    void preedit_data();
    void preedit();
    void drop_data();
    void drop();
    void doubleClick_data();
    void doubleClick();
};

namespace {

// What the fields make of a text inserted after their "1" at once, by whatever path: the edit
// takes it all, the spin edit only what its keys could type, with one beep for the insertion.
void insertionRows()
{
    QTest::addColumn<bool>("spinEdit");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");

    const auto row = [](const char *what, const QString &inserted, const QString &spinText) {
        QTest::addRow("edit: %s", what) << false << inserted << "1" + inserted << 0;
        QTest::addRow("spin edit: %s", what)
            << true << inserted << spinText << (spinText == "1" + inserted ? 0 : 1);
    };
    row("digits", "42", "142");
    row("a minus", "-", "1-");
    row("a plus", "+", "1+");
    row("the decimal separator", ",5", "1,5");
    row("a letter", "a", "1");
    row("a blank", " ", "1");
    row("an accented letter", QString::fromUtf8("é"), "1");
    row("a fullwidth digit", QString::fromUtf8("\uFF13"), "1");
    row("mixed", "x-2,5 y", "1-2,5");
}

// Where a field draws its text, preedit and caret: inside its frame and clear of a spin edit's
// buttons, as QLineEdit clips its painting. The frame and the buttons show the focus and the
// mouse, not the text; and under Wine the Windows style paints a focused field's frame one of two
// ways from one paint to the next, so that two pictures of the same frame may differ.
QRect textArea(const QLineEdit *field)
{
    const QStyle *style = field->style();
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->contentsRect();
    option.lineWidth
        = field->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    return style->subElementRect(QStyle::SE_LineEditContents, &option, field)
        .marginsRemoved(field->textMargins());
}

// The field's text as a user sees it, preedit included: the picture of its text area with the
// caret steady, once two pictures in a row are the same (two seconds at most).
QImage picture(QLineEdit *field)
{
    const QRect area = textArea(field);
    QImage last = field->grab(area).toImage();
    for (int i = 0; i < 40; ++i) {
        QTest::qWait(50);
        QImage next = field->grab(area).toImage();
        if (next == last)
            break;
        last = std::move(next);
    }
    return last;
}

} // namespace

void tst_TEdit::init() { QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia)); }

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
        // The spin edit takes what its keys could type, a blank not among it.
        QTest::addRow("%s: a tab becomes a blank", kind)
            << spinEdit << "" << 0 << "1\t2" << (spinEdit ? "12" : "1 2");
        QTest::addRow("%s: letters", kind)
            << spinEdit << "" << 0 << "x-1,5" << (spinEdit ? "-1,5" : "x-1,5");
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
    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    QAction *paste = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text().endsWith(shortcut))
            paste = action;
    }
    QVERIFY2(paste, qPrintable("no context menu action for " + shortcut));
    paste->trigger();
    QCOMPARE(field->text(), after);
    field->setText(before);
    field->setCursorPosition(cursor);
    field->paste();
    QCOMPARE(field->text(), after);
}

void tst_TEdit::inputMethodCommit_data() { insertionRows(); }

void tst_TEdit::inputMethodCommit()
{
    QFETCH(bool, spinEdit);
    QFETCH(QString, inserted);
    QFETCH(QString, text);
    QFETCH(int, beeps);

    Fixture fixture;
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    QLineEdit *field = fixture.field(spinEdit);
    field->setFocus();
    QVERIFY(field->inputMethodQuery(Qt::ImEnabled).toBool());
    field->setText("1");
    field->end(false);
    const int before = beepCount();
    QInputMethodEvent commit;
    commit.setCommitString(inserted);
    QApplication::sendEvent(field, &commit);
    QCOMPARE(field->text(), text);
    QCOMPARE(field->cursorPosition(), int(text.size()));
    QCOMPARE(beepCount() - before, beeps);
}

void tst_TEdit::preedit_data()
{
    QTest::addColumn<bool>("spinEdit");
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<bool>("committed");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");

    const QString acute = QString::fromUtf8("\u00B4");
    const QString eAcute = QString::fromUtf8("é");
    for (const bool spinEdit : { false, true }) {
        const char *kind = spinEdit ? "spin edit" : "edit";
        QTest::addRow("%s: a digit, committed", kind)
            << spinEdit << "5" << true << "5" << true << "15" << 0;
        QTest::addRow("%s: a digit, cancelled", kind)
            << spinEdit << "5" << false << "" << true << "1" << 0;
        QTest::addRow("%s: a dead key, then e", kind)
            << spinEdit << acute << true << eAcute << !spinEdit << (spinEdit ? "1" : "1" + eAcute)
            << (spinEdit ? 1 : 0);
        QTest::addRow("%s: a dead key, cancelled", kind)
            << spinEdit << acute << false << "" << !spinEdit << "1" << 0;
        QTest::addRow("%s: a composition of digits and letters, committed", kind)
            << spinEdit << "2b" << true << "2b" << !spinEdit << (spinEdit ? "12" : "12b")
            << (spinEdit ? 1 : 0);
        QTest::addRow("%s: a blank, committed", kind)
            << spinEdit << " " << true << " " << !spinEdit << (spinEdit ? "1" : "1 ")
            << (spinEdit ? 1 : 0);
    }
}

void tst_TEdit::preedit()
{
    QFETCH(bool, spinEdit);
    QFETCH(QString, preedit);
    QFETCH(bool, committed);
    QFETCH(QString, commit);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    QFETCH(int, beeps);

    // A steady caret, so that two pictures of the same field are the same.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const auto restore = qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });
    Fixture fixture;
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    QLineEdit *field = fixture.field(spinEdit);
    field->setFocus();
    field->setText("1");
    field->end(false);
    const QImage plain = picture(field);
    const int before = beepCount();

    QInputMethodEvent composing(preedit, {});
    QApplication::sendEvent(field, &composing);
    QCOMPARE(field->text(), QString("1"));
    QCOMPARE(picture(field) != plain, shown);
    QCOMPARE(beepCount() - before, 0);

    QInputMethodEvent end;
    if (committed)
        end.setCommitString(commit);
    QApplication::sendEvent(field, &end);
    QCOMPARE(field->text(), text);
    QCOMPARE(beepCount() - before, beeps);
    // Nothing of a refused or cancelled composition is left in the picture.
    if (text == "1")
        QCOMPARE(picture(field), plain);
}

void tst_TEdit::drop_data() { insertionRows(); }

void tst_TEdit::drop()
{
    QFETCH(bool, spinEdit);
    QFETCH(QString, inserted);
    QFETCH(QString, text);
    QFETCH(int, beeps);

    Fixture fixture;
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    QLineEdit *field = fixture.field(spinEdit);
    field->setText("1");
    const int before = beepCount();
    QMimeData data;
    data.setText(inserted);
    // Behind the "1", clear of a spin edit's buttons; the drag comes in first, as a real one.
    const QPointF behind(field->width() / 2, field->height() / 2);
    QDragEnterEvent enter(behind.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(behind, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(field->text(), text);
    QCOMPARE(beepCount() - before, beeps);
}

void tst_TEdit::doubleClick_data()
{
    QTest::addColumn<bool>("spinEdit");
    QTest::addColumn<bool>("firstInField");
    QTest::addColumn<int>("firstX");
    QTest::addColumn<QString>("selected");

    for (const bool spinEdit : { false, true }) {
        const char *kind = spinEdit ? "spin edit" : "edit";
        QTest::addRow("%s: both presses on its text", kind) << spinEdit << true << 8 << "1234";
        // What the toolkit sends where no move came between two quick presses (two taps on a
        // page with Qt 6.8): a press and a double click, the first press elsewhere.
        QTest::addRow("%s: the first press in the other field", kind)
            << spinEdit << false << 8 << "";
        QTest::addRow("%s: the first press far to the left", kind) << spinEdit << true << 40 << "";
    }
}

void tst_TEdit::doubleClick()
{
    QFETCH(bool, spinEdit);
    QFETCH(bool, firstInField);
    QFETCH(int, firstX);
    QFETCH(QString, selected);

    Fixture fixture;
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    QLineEdit *field = fixture.field(spinEdit);
    field->setText("1234");
    QLineEdit *first = firstInField ? field : fixture.field(!spinEdit);
    const QPoint press(8, field->height() / 2);
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(firstX, first->height() / 2));
    QTest::mousePress(field, Qt::LeftButton, {}, press);
    QTest::mouseDClick(field, Qt::LeftButton, {}, press);
    QTest::mouseRelease(field, Qt::LeftButton, {}, press);
    QVERIFY(field->hasFocus());
    QCOMPARE(field->selectedText(), selected);
}

FORMS_TEST_MAIN(tst_TEdit)
#include "tst_tedit.moc"
