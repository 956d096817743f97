// SPDX-License-Identifier: MIT
#include "formstest.h"

#include "testform.h"

#include "beep.h"

#include <QFontInfo>
#include <QRegularExpression>
#include <QTest>

#include <memory>

class tst_TForm : public QObject {
    Q_OBJECT

private slots:
    void init();

    void outerGeometry();
    void fonts_data();
    void fonts();
    void creatingRunsNoHandler();
    void bindingByName();
    void wrongNameFails();
    void radioGroupHasOneTabStop();
    void radioTakesClickOnItsWholeBox();
    void buttonKeys_data();
    void buttonKeys();
    void onlyLeftButtonClicks_data();
    void onlyLeftButtonClicks();
    void altIsRefusedWhereverTheFocusIs_data();
    void altIsRefusedWhereverTheFocusIs();
    void movedAndResizedWindowHolds();
    void activation();
    void onlyTheFirstActivationSelects_data();
    void onlyTheFirstActivationSelects();
};

void tst_TForm::init()
{
    QTest::failOnWarning(QRegularExpression("No such (slot|signal)"));
}

void tst_TForm::outerGeometry()
{
    // The frame the platform reports is measured, so the window comes out at its stored outer size.
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.frameGeometry() != form.geometry());
    QCOMPARE(WindowFrame::outerGeometry(&form), QRect(30, 40, 300, 200));
    QCOMPARE(form.outerGeometry(), QRect(30, 40, 300, 200));
    QCOMPARE(form.Button->geometry(), QRect(100, 10, 75, 25));

    // With no frame reported, the client is what a standard frame would leave.
    TestForm frameless;
    frameless.setWindowFlag(Qt::FramelessWindowHint);
    frameless.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frameless));
    QCOMPARE(frameless.pos(), QPoint(30, 40));
    QCOMPARE(frameless.size(), QSize(300 - 4 - 4, 200 - 23 - 4));
}

namespace {

// The test form, with the fonts it is built in: what its controls and the application have at
// the end of its constructor, before it is polished.
class FontWatchForm : public TestForm {
public:
    FontWatchForm()
        : applicationFont(QApplication::font()), buttonFont(Button->font())
    {
    }

    const QFont applicationFont;
    const QFont buttonFont;
};

} // namespace

void tst_TForm::fonts_data()
{
    QTest::addColumn<bool>("createdByApplication");
    QTest::addColumn<int>("builtInHeight");
    QTest::newRow("constructed") << false << 11;
    // Built by the application, the form is built in its controls' height, which is the
    // application's font meanwhile, and a control with no height of its own must still end up
    // with the form's.
    QTest::newRow("created by the application") << true << 16;
}

void tst_TForm::fonts()
{
    QFETCH(bool, createdByApplication);
    QFETCH(int, builtInHeight);
    const QFont desktopFont = QApplication::font();
    std::unique_ptr<FontWatchForm> constructed;
    FontWatchForm *form = nullptr;
    if (createdByApplication) {
        TApplication::instance()->CreateForm(form);
    } else {
        constructed = std::make_unique<FontWatchForm>();
        form = constructed.get();
    }
    QCOMPARE(form->buttonFont.pixelSize(), builtInHeight);
    QCOMPARE(form->applicationFont, createdByApplication ? form->buttonFont : desktopFont);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->font().pixelSize(), 11);
    QCOMPARE(form->Button->font().pixelSize(), 11);
    QCOMPARE(form->SpinEdit->font().pixelSize(), 11);
    QCOMPARE(form->Label->font().pixelSize(), 16);
    QCOMPARE(QFontInfo(form->Label->font()).family(), FormsTest::formsFace());
    QCOMPARE(QFontInfo(form->font()).family(), FormsTest::formsFace());
    // Once the form is painted, the application's font is the desktop's again.
    QTRY_COMPARE(QApplication::font(), desktopFont);
    form->hide();
}

void tst_TForm::creatingRunsNoHandler()
{
    TestForm form;
    QCOMPARE(form.SpinEdit->text(), QString("3"));
    QCOMPARE(form.changes, 0);
    QCOMPARE(form.clicks, 0);
    QCOMPARE(form.activations, 0);
}

void tst_TForm::bindingByName()
{
    TestForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.activations, 1);

    QTest::mouseClick(form.Button, Qt::LeftButton);
    QCOMPARE(form.clicks, 1);

    QTest::mouseClick(form.SpinEdit->upButton(), Qt::LeftButton);
    QCOMPARE(form.SpinEdit->text(), QString("4"));
    QCOMPARE(form.changes, 1);
}

void tst_TForm::wrongNameFails()
{
    // The report that fails every other test here must come for a handler that does not exist.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such slot BadForm::Kilk\\(\\)"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("sender name: +'Button'"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("receiver name: 'BadForm'"));
    BadForm form;
}

void tst_TForm::radioGroupHasOneTabStop()
{
    TestForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    const auto walk = [&form] {
        form.Button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *reached = QApplication::focusWidget();
        QTest::keyClick(reached, Qt::Key_Tab);
        return std::pair { reached, QApplication::focusWidget() };
    };
    QCOMPARE(walk(), (std::pair<QWidget *, QWidget *> { form.Radio1, form.Edit }));

    QTest::mouseClick(form.Radio3, Qt::LeftButton);
    QVERIFY(form.Radio3->isChecked() && !form.Radio1->isChecked());
    QCOMPARE(walk(), (std::pair<QWidget *, QWidget *> { form.Radio3, form.Edit }));

    // The arrow keys move the check and the tab stop together.
    form.Radio3->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.Radio3, Qt::Key_Up);
    QVERIFY(form.Radio2->isChecked());
    QCOMPARE(walk(), (std::pair<QWidget *, QWidget *> { form.Radio2, form.Edit }));
}

void tst_TForm::radioTakesClickOnItsWholeBox()
{
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Right of the caption "Druhý", still inside the stored 90-pixel box.
    const QPoint farRight(form.Radio2->width() - 3, form.Radio2->height() / 2);
    QVERIFY(form.Radio2->fontMetrics().horizontalAdvance(form.Radio2->text()) + 30 < farRight.x());
    QTest::mouseClick(form.Radio2, Qt::LeftButton, {}, farRight);
    QVERIFY(form.Radio2->isChecked());
    QVERIFY(!form.Radio1->isChecked());
}

void tst_TForm::buttonKeys_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("clicks");

    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers() << 1;
    QTest::newRow("Enter") << Qt::Key_Return << Qt::KeyboardModifiers() << 1;
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1;
    QTest::newRow("Ctrl+Enter") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
    QTest::newRow("a letter") << Qt::Key_T << Qt::KeyboardModifiers() << 0;
}

void tst_TForm::buttonKeys()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, clicks);

    TestForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Button->setFocus(Qt::TabFocusReason);
    QVERIFY(!form.Button->isDefault() && !form.Button->autoDefault());
    QTest::keyClick(form.Button, key, modifiers);
    QCOMPARE(form.clicks, clicks);
}

void tst_TForm::onlyLeftButtonClicks_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("spinText");

    QTest::newRow("left") << Qt::LeftButton << 1 << "10";
    QTest::newRow("right") << Qt::RightButton << 0 << "99";
    QTest::newRow("middle") << Qt::MiddleButton << 0 << "99";
}

void tst_TForm::onlyLeftButtonClicks()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, clicks);
    QFETCH(QString, spinText);

    TestForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.SpinEdit->setFocus(Qt::TabFocusReason);
    form.SpinEdit->selectAll();
    QTest::keyClicks(form.SpinEdit, "99");

    // The left press takes the focus, so leaving the spin edit clamps it; no other button does.
    QTest::mouseClick(form.Button, button);
    QCOMPARE(form.clicks, clicks);
    QCOMPARE(form.SpinEdit->text(), spinText);
    QCOMPARE(QApplication::focusWidget(), clicks ? static_cast<QWidget *>(form.Button) : form.SpinEdit);
}

void tst_TForm::altIsRefusedWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("character");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("beeps");

    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    for (const char *control : { "Button", "Radio1", "Radio2", "Edit", "SpinEdit" }) {
        QTest::addRow("%s: Alt+t", control) << control << Qt::Key_T << "t" << alt << 1;
        QTest::addRow("%s: Alt+2", control) << control << Qt::Key_2 << "2" << alt << 1;
        QTest::addRow("%s: Alt+Shift+T", control) << control << Qt::Key_T << "T"
                                                  << (alt | Qt::ShiftModifier) << 1;
        // AltGr, where the system reports it as Ctrl+Alt, is no accelerator.
        QTest::addRow("%s: AltGr+-", control)
            << control << Qt::Key_Minus << "-" << (alt | Qt::ControlModifier) << 0;
    }
}

void tst_TForm::altIsRefusedWhereverTheFocusIs()
{
    QFETCH(QString, control);
    QFETCH(Qt::Key, key);
    QFETCH(QString, character);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, beeps);

    TestForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *focused = form.findChild<QWidget *>(control);
    focused->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), focused);
    form.Edit->setText("1");
    const QString spinText = form.SpinEdit->text();
    const int before = beepCount();

    QTest::sendKeyEvent(QTest::Click, focused, key, character, modifiers);
    QCOMPARE(beepCount() - before, beeps);
    QCOMPARE(form.clicks, 0);
    QVERIFY(form.Radio1->isChecked() && !form.Radio2->isChecked());
    QCOMPARE(QApplication::focusWidget(), focused);
    if (focused != form.Edit)
        QCOMPARE(form.Edit->text(), QString("1"));
    if (focused != form.SpinEdit)
        QCOMPARE(form.SpinEdit->text(), spinText);
}

void tst_TForm::movedAndResizedWindowHolds()
{
    // The stored geometry is applied once; afterwards the window is the user's to move and size.
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(WindowFrame::outerGeometry(&form).topLeft(), QPoint(30, 40));
    const QSize client = form.size();

    form.move(70, 90);
    QTRY_COMPARE(form.frameGeometry().topLeft(), QPoint(70, 90));
    form.resize(client + QSize(40, 30));
    QTRY_COMPARE(form.size(), client + QSize(40, 30));
    QCOMPARE(form.frameGeometry().topLeft(), QPoint(70, 90));
}

void tst_TForm::activation()
{
    TestForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.activations, 1);

    // Away to another program and back: the form was not activated within the program. Where
    // the window system keeps its focus window meanwhile (Windows), isActiveWindow() still says
    // true; the program's own active window is what the form goes by.
    {
        FormsTest::OtherProgram otherProgram;
        QVERIFY(otherProgram.active());
    }
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::activeWindow(), &form);
    QCOMPARE(form.activations, 1);

    // Away to another window of the program and back: an activation.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.activations, 2);
}

void tst_TForm::onlyTheFirstActivationSelects_data()
{
    QTest::addColumn<bool>("fromAnotherProgram");
    QTest::newRow("back from another program") << true;
    QTest::newRow("back from another window of the program") << false;
}

void tst_TForm::onlyTheFirstActivationSelects()
{
    QFETCH(bool, fromAnotherProgram);

    TestForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.SpinEdit);
    QCOMPARE(form.SpinEdit->selectedText(), QString("3"));

    // A value half typed when the user goes away stays as it was, the next key adding to it.
    QTest::keyClick(form.SpinEdit, Qt::Key_End);
    QTest::keyClick(form.SpinEdit, Qt::Key_1);
    if (fromAnotherProgram) {
        FormsTest::OtherProgram otherProgram;
        QVERIFY(otherProgram.active());
    } else {
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.SpinEdit);
    QVERIFY2(!form.SpinEdit->hasSelectedText(), qPrintable(form.SpinEdit->selectedText()));
    QTest::keyClick(form.SpinEdit, Qt::Key_2);
    QCOMPARE(form.SpinEdit->text(), QString("312"));
}

FORMS_TEST_MAIN(tst_TForm)
#include "tst_tform.moc"
