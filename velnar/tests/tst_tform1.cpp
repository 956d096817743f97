// SPDX-License-Identifier: MIT
#include "formstest.h"

#include "tform1.h"

#include <QFontInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

// Clicks into a field, selects all its text and types the replacement, as a person would.
void replaceText(QLineEdit *field, const QString &text)
{
    // Spin edits are passed here as well as plain fields, so the click lands near the left edge,
    // on the text. It also moves the focus as a user's click would.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(8, field->height() / 2));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // Typing an empty string sends no key and would leave the selected text in place, so it is
    // deleted instead.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

// The order is n!, variations, combinations, then the result field; the expected lists in the
// tests follow it.
QStringList shown(const TForm1 &form)
{
    return { form.EditPerm->text(), form.EditVar->text(), form.EditKomb->text(),
             form.EditVysl->text() };
}

} // namespace

// Drives the real window with simulated clicks and keys and reads back its texts, focus and
// geometry. Each test starts from the untouched form that init() shows, so none depends on what
// another typed.
class tst_VelnarForm : public QObject {
    Q_OBJECT

private slots:
    void init();

    void initialState();
    void startUpFocusSelectsTheText();
    void window();
    void layerControls();
    void controls_data();
    void controls();
    void tabOrder();
    void compute_data();
    void compute();
    void radioChangeWaitsForNextPress();
    void typedOutOfRangeIsClampedByTheClick();
    void clearedFieldReadsAsZero();
    void spinChangesComputeNothing();
    void keyboardAlone();
    void accessibleNames();
    void scaleAndCaptions();
    void rightClickOnKonecDoesNothing();
    void konecEndsTheLoop();
    void closeBoxEndsTheLoop();

private:
    // Replaced by init() before each test function and each data row. The new form is built before
    // the assignment destroys the old one.
    std::unique_ptr<TForm1> m_form;
};

// Tests that read the focus widget need the active window this waits for.
void tst_VelnarForm::init()
{
    // A connection by name that finds no signal or slot gives just a warning at run time. It has
    // to be made a failure before the form is constructed, and again for each test, as the setting
    // lasts for one.
    QTest::failOnWarning(QRegularExpression("No such (slot|signal)"));
    m_form = std::make_unique<TForm1>();
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void tst_VelnarForm::initialState()
{
    const TForm1 &form = *m_form;
    QCOMPARE(shown(form), QStringList({ "????", "????", "????", "????" }));
    QCOMPARE(form.SpinEditN->text(), QString("0"));
    QCOMPARE(form.SpinEditK->text(), QString("0"));
    QVERIFY(form.RadioPerm->isChecked());
    QVERIFY(!form.RadioVar->isChecked() && !form.RadioKomb->isChecked());
    // tabOrder() and keyboardAlone() count their steps from this starting field.
    QCOMPARE(QApplication::focusWidget(), form.EditPerm);
}

void tst_VelnarForm::startUpFocusSelectsTheText()
{
    TForm1 &form = *m_form;
    // Because the text is selected, the typed "12" replaces it rather than joining it.
    QCOMPARE(form.EditPerm->selectedText(), QString("????"));
    QTest::keyClicks(form.EditPerm, "12");
    QCOMPARE(form.EditPerm->text(), QString("12"));
}

void tst_VelnarForm::layerControls()
{
    const QStringList stock = FormsTest::stockControls(*m_form);
    // The list of offending controls doubles as the failure message.
    QVERIFY2(stock.isEmpty(), qPrintable(stock.join(", ")));
}

void tst_VelnarForm::window()
{
    const TForm1 &form = *m_form;
    QCOMPARE(form.windowTitle(), QString("Výpočet kombinačních čísel"));
    QCOMPARE(WindowFrame::outerGeometry(&form), FormsTest::shownOuterGeometry(form, QRect(183, 111, 374, 214)));
    QCOMPARE(form.font().pixelSize(), 10);
    QCOMPARE(QFontInfo(form.font()).family(), FormsTest::formsFace());
    QVERIFY(form.windowFlags() & Qt::WindowMaximizeButtonHint);

    // Lists are compared in order, so moving a control among its siblings fails as well as adding
    // or renaming one.
    QCOMPARE(FormsTest::controlNames(form),
             QStringList({ "EditPerm", "Label1", "Button1", "Label3", "Label2", "EditVar",
                           "EditKomb", "Label6", "RadioPerm", "RadioVar", "RadioKomb", "Label7",
                           "EditVysl", "Label8", "Label4", "Label9", "Label5", "Label10", "Label11",
                           "Button2", "SpinEditN", "SpinEditK" }));
}

// Each row gives the object name, class, left, top, width, height and text. "SpinEditN" is thus a
// TSpinEdit at 72, 8, sized 73 by 22 and showing "0".
void tst_VelnarForm::controls_data()
{
    using FormsTest::addControl;
    FormsTest::addControlColumns();
    addControl("Label1", "QLabel", 39, 13, 12, 13, "n=");
    addControl("Label3", "QLabel", 39, 39, 12, 13, "k=");
    addControl("Label2", "QLabel", 37, 88, 9, 13, "n!");
    addControl("Label6", "QLabel", 186, 70, 102, 13, "Do okénka Výsledek:");
    addControl("Label7", "QLabel", 285, 96, 43, 13, "Výsledek");
    addControl("Label8", "QLabel", 24, 160, 33, 13, "k!(n-k)!");
    addControl("Label4", "QLabel", 24, 144, 36, 13, "______");
    addControl("Label9", "QLabel", 37, 141, 9, 13, "n!");
    addControl("Label5", "QLabel", 24, 128, 30, 13, "  (n-k)!");
    addControl("Label10", "QLabel", 26, 112, 30, 13, "_____");
    addControl("Label11", "QLabel", 37, 109, 9, 13, "n!");
    addControl("EditPerm", "QLineEdit", 72, 80, 73, 21, "????");
    addControl("Button1", "QPushButton", 188, 13, 77, 44, "Výpočet");
    addControl("EditVar", "QLineEdit", 72, 114, 73, 21, "????");
    addControl("EditKomb", "QLineEdit", 72, 148, 73, 21, "????");
    addControl("RadioPerm", "QRadioButton", 186, 96, 91, 13, "Permutace");
    addControl("RadioVar", "QRadioButton", 186, 122, 91, 13, "Variace");
    addControl("RadioKomb", "QRadioButton", 186, 148, 91, 13, "Kombinace");
    addControl("EditVysl", "QLineEdit", 279, 115, 65, 21, "????");
    addControl("Button2", "QPushButton", 272, 13, 73, 44, "Konec");
    addControl("SpinEditN", "TSpinEdit", 72, 8, 73, 22, "0");
    addControl("SpinEditK", "TSpinEdit", 72, 40, 73, 22, "0");
}

void tst_VelnarForm::controls()
{
    const QWidget *control = FormsTest::verifyControl(*m_form, 10);
    // Without a control there is nothing further to examine, and the lines below would dereference
    // null.
    if (!control)
        return;
    QVERIFY(control->isVisible());
    if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        // A default button could be pressed by Return typed in a field, which must compute
        // nothing.
        QVERIFY(!button->isDefault() && !button->autoDefault());
        // An ampersand in a caption would give the button an Alt shortcut.
        QVERIFY(!button->text().contains('&'));
    }
    // Result fields accept typing too. The cast also matches the spin edits, which are line edits.
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        QVERIFY(!edit->isReadOnly());
}

void tst_VelnarForm::tabOrder()
{
    const TForm1 &form = *m_form;
    // The walk starts in EditPerm, so that field comes last, when the circle closes. RadioPerm
    // alone stands for the radio group, since Tab stops at the checked button of a group.
    const QList<QWidget *> expected { form.Button1, form.EditVar, form.EditKomb, form.RadioPerm,
                                      form.EditVysl, form.Button2, form.SpinEditN,
                                      form.SpinEditK, form.EditPerm };
    QCOMPARE(FormsTest::tabWalk(expected.size()), expected);

    // Backwards from the first control, the last is reached.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    // The walk ended back on EditPerm, and the stop before it is SpinEditK.
    QCOMPARE(QApplication::focusWidget(), form.SpinEditK);
}

// The fields are listed as shown() returns them, the fourth repeating the one the radio button
// picks. For 5 and 2: 5! = 120, 120/3! = 20 and 120/(2! * 3!) = 10, so Variace puts 20 in the
// result field.
void tst_VelnarForm::compute_data()
{
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("5 2, Variace") << "5" << "2" << "RadioVar"
                                  << QStringList { "120", "20", "10", "20" };
    QTest::newRow("5 2, Permutace") << "5" << "2" << "RadioPerm"
                                    << QStringList { "120", "20", "10", "120" };
    QTest::newRow("5 2, Kombinace") << "5" << "2" << "RadioKomb"
                                    << QStringList { "120", "20", "10", "10" };
    QTest::newRow("10 3, Kombinace") << "10" << "3" << "RadioKomb"
                                     << QStringList { "3628800", "720", "120", "120" };
    // (3-5)! counts as 1: V stays 3! = 6, and C is 6/5! = 0.05, truncated to 0.
    QTest::newRow("k > n: 3 5") << "3" << "5" << "RadioKomb" << QStringList { "6", "6", "0", "0" };
    // The factorial of a negative number is 1: for n = 0, k = 1 the quotient 0!/1! is 1.
    QTest::newRow("k > n: 0 1") << "0" << "1" << "RadioKomb" << QStringList { "1", "1", "1", "1" };
    QTest::newRow("0 0") << "0" << "0" << "RadioVar" << QStringList { "1", "1", "1", "1" };
}

void tst_VelnarForm::compute()
{
    QFETCH(QString, n);
    QFETCH(QString, k);
    QFETCH(QString, radio);
    QFETCH(QStringList, fields);

    TForm1 &form = *m_form;
    // Typed rather than set with setValue(), so that the path from text to value is tested too.
    replaceText(form.SpinEditN, n);
    replaceText(form.SpinEditK, k);
    // A radio button takes the click anywhere in its box, right of its caption too.
    auto *button = form.findChild<QRadioButton *>(radio);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 2, button->height() / 2));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(shown(form), fields);
    for (QLineEdit *field : QList<QLineEdit *> { form.EditPerm, form.EditVar, form.EditKomb, form.EditVysl }) {
        // An empty string means the field shows its text from the start; anything else describes
        // the failure.
        const QString hidden = FormsTest::notShownFromStart(field);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
    }
}

void tst_VelnarForm::radioChangeWaitsForNextPress()
{
    TForm1 &form = *m_form;
    replaceText(form.SpinEditN, "5");
    replaceText(form.SpinEditK, "2");
    QTest::mouseClick(form.RadioVar, Qt::LeftButton);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(form.EditVysl->text(), QString("20"));

    QTest::mouseClick(form.RadioKomb, Qt::LeftButton);
    QVERIFY(form.RadioKomb->isChecked() && !form.RadioVar->isChecked());
    // The new choice is checked, but the old variation stays until the button is pressed.
    QCOMPARE(form.EditVysl->text(), QString("20"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    // The second press reads the choice afresh: 5!/(2! * 3!) = 10.
    QCOMPARE(form.EditVysl->text(), QString("10"));

    // Text the user typed into a result field is overwritten by the next computation, and
    // shows from its start as any written text does.
    replaceText(form.EditVar, "123");
    // Combinations are still chosen, but all three number fields are rewritten on each press, so
    // EditVar returns to 20.
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(form.EditVar->text(), QString("20"));
    const QString hidden = FormsTest::notShownFromStart(form.EditVar);
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
}

void tst_VelnarForm::typedOutOfRangeIsClampedByTheClick()
{
    TForm1 &form = *m_form;
    replaceText(form.SpinEditN, "15");
    // Typing alone does not correct the text; the value is brought into range by the time the
    // handler reads it. Left at 15, n would make the calculation throw.
    QCOMPARE(form.SpinEditN->text(), QString("15"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(form.SpinEditN->text(), QString("10"));
    // With n = 10 and k = 0: 10! = 3628800, 10!/10! = 1 and 10!/(0! * 10!) = 1. The permutation
    // button is checked from the start, so the result repeats the first field.
    QCOMPARE(shown(form), QStringList({ "3628800", "1", "1", "3628800" }));
}

void tst_VelnarForm::clearedFieldReadsAsZero()
{
    TForm1 &form = *m_form;
    replaceText(form.SpinEditN, "4");
    replaceText(form.SpinEditK, "");
    QTest::mouseClick(form.RadioVar, Qt::LeftButton);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    // The field stays empty after the press instead of being filled with 0.
    QCOMPARE(form.SpinEditK->text(), QString());
    // k counts as 0: 4! = 24, 24/4! = 1 and 24/(0! * 4!) = 1.
    QCOMPARE(shown(form), QStringList({ "24", "1", "1", "1" }));
}

void tst_VelnarForm::spinChangesComputeNothing()
{
    TForm1 &form = *m_form;
    form.SpinEditN->setFocus();
    // Ten clicks take the value from 0 to 10, and the last two find it at its maximum.
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(form.SpinEditN->upButton(), Qt::LeftButton);
    QCOMPARE(form.SpinEditN->text(), QString("10"));
    QTest::mouseClick(form.SpinEditN->upButton(), Qt::LeftButton);
    QCOMPARE(form.SpinEditN->text(), QString("10"));
    QTest::keyClick(form.SpinEditK, Qt::Key_Up);
    // Return after the step must not start a computation either.
    QTest::keyClick(form.SpinEditK, Qt::Key_Return);
    QCOMPARE(form.SpinEditK->text(), QString("1"));
    QCOMPARE(shown(form), QStringList({ "????", "????", "????", "????" }));
}

void tst_VelnarForm::keyboardAlone()
{
    TForm1 &form = *m_form;
    // Keys go to whichever widget has the focus, so a wrong tab stop sends the later keys astray,
    // as it would for a user.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    // Backwards from EditPerm: first SpinEditK, then SpinEditN.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form.SpinEditN);
    // The 0 already there must be replaced, not extended: the 720 expected at the end is 6!.
    QTest::keyClicks(form.SpinEditN, "6");
    press(Qt::Key_Tab);
    QTest::keyClicks(form.SpinEditK, "3");
    // The five stops are EditPerm, Button1, EditVar, EditKomb and RadioPerm.
    for (int i = 0; i < 5; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.RadioPerm);
    // An arrow key moves within the radio group and checks the button it reaches.
    press(Qt::Key_Down);
    QVERIFY(form.RadioVar->isChecked());
    // Back over EditKomb and EditVar to Button1.
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form.Button1);
    press(Qt::Key_Space);
    // 6! = 720, 720/3! = 120 and 720/(3! * 3!) = 20; the result field takes the variation, 120.
    QCOMPARE(shown(form), QStringList({ "720", "120", "20", "120" }));
}

void tst_VelnarForm::accessibleNames()
{
    // The edits have no caption of their own, so a screen reader depends on these names. The
    // buttons are expected to answer to their captions.
    TForm1 &form = *m_form;
    const QList<std::pair<QWidget *, QString>> named {
        { form.SpinEditN, "n" },        { form.SpinEditK, "k" },
        { form.EditPerm, "n!" },        { form.EditVar, "n!/(n-k)!" },
        { form.EditKomb, "n!/(k!(n-k)!)" }, { form.EditVysl, "Výsledek" },
        { form.SpinEditN->upButton(), "Zvýšit" }, { form.SpinEditN->downButton(), "Snížit" },
        { form.Button1, "Výpočet" },    { form.RadioKomb, "Kombinace" },
    };
    for (const auto &[control, name] : named)
        QCOMPARE(FormsTest::accessibleName(control), name);

    // The three numbers are the current value, the minimum and the maximum.
    QCOMPARE(FormsTest::spinButtonValues(form.SpinEditN), QList<int>({ 0, 0, 10 }));
    replaceText(form.SpinEditK, "7");
    // The value follows the typed 7 at once, before the focus leaves the field.
    QCOMPARE(FormsTest::spinButtonValues(form.SpinEditK), QList<int>({ 7, 0, 10 }));
}

void tst_VelnarForm::scaleAndCaptions()
{
    QCOMPARE(m_form->devicePixelRatio(), FormsTest::requestedScale());
    const QStringList clipped = FormsTest::clippedCaptions(*m_form);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
}

void tst_VelnarForm::rightClickOnKonecDoesNothing()
{
    TForm1 &form = *m_form;
    // 99 is out of range on purpose: if the right click moved the focus or pressed the button, the
    // text or the focus would show it.
    replaceText(form.SpinEditN, "99");
    QTest::mouseClick(form.Button2, Qt::RightButton);
    QCOMPARE(form.SpinEditN->text(), QString("99"));
    QCOMPARE(QApplication::focusWidget(), form.SpinEditN);
    QVERIFY(form.isVisible());
}

void tst_VelnarForm::konecEndsTheLoop()
{
    FORMS_SKIP_WHERE_THE_LOOP_NEVER_ENDS();
    // The click ends the loop with the window still open: it is the button that ends it, not
    // the window closing, and a button that did nothing would leave the loop running.
    TForm1 *form = m_form.get();
    // Tells a loop ended by the click from one that returned before the click was made.
    bool clicked = false;
    // exec() blocks, so the click is queued beforehand and runs once the loop is turning.
    QTimer::singleShot(0, form, [form, &clicked] {
        clicked = true;
        QTest::mouseClick(form->Button2, Qt::LeftButton);
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(clicked);
    QVERIFY(form->isVisible());
}

void tst_VelnarForm::closeBoxEndsTheLoop()
{
    FORMS_SKIP_WHERE_THE_LOOP_NEVER_ENDS();
    TForm1 *form = m_form.get();
    // Queued for the same reason as the click on Button2. Here closing the window ends the loop,
    // so the form must be hidden afterwards.
    QTimer::singleShot(0, form, [form] { form->close(); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!form->isVisible());
}

FORMS_TEST_MAIN(tst_VelnarForm)
#include "tst_tform1.moc"
