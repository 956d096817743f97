// SPDX-License-Identifier: MIT
#include "formstest.h"

#include "tform1.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// The order is the one in which the handler writes the fields; a failed comparison gives the index
// of the way that differs.
QStringList fields(const TForm1 &form)
{
    return { form.Edit_For_To_Do->text(), form.Edit_For_Downto_do->text(),
             form.Edit_While_Do->text(), form.Edit_Repeat_Until->text(),
             form.Edit_Rekurze->text() };
}

// The five ways must agree for every n, so one expected text serves for all the fields.
QStringList fiveTimes(const QString &text)
{
    return QStringList(5, text);
}

} // namespace

// Each test gets a form of its own from init(), not yet shown. Tests that need focus, keys or
// painting call start() first; those that leave it out see the form as its constructor made it,
// with empty result fields.
class tst_OstrikForm : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void creatingRunsNothing();
    void startUp();
    void typingRightAfterStartUp();
    void window();
    void layerControls();
    void controls_data();
    void controls();
    void downToMinusOne();
    void upToTen();
    void typed_data();
    void typed();
    void typingThirteenThenTab();
    void resultsShowFromTheirFirstCharacter_data();
    void resultsShowFromTheirFirstCharacter();
    void longNumberStaysLeftOfTheButtons();
    void backFromAnotherProgramKeepsFields();
    void accessibleNames();
    void scaleAndCaptions();
    void closeBoxEndsTheLoop();

private:
    void start();
    // Owned here for the length of one test: made in init(), destroyed in cleanup().
    std::unique_ptr<TForm1> m_form;
};

void tst_OstrikForm::init()
{
    // A connection made by name that finds no match only prints a warning at run time, and the
    // program goes on without it. This turns that warning into a failure. It has to stand before
    // the form is built, as connections are made during construction, and in init(), as it holds
    // for one test only.
    QTest::failOnWarning(QRegularExpression("No such (slot|signal)"));
    m_form = std::make_unique<TForm1>();
}

void tst_OstrikForm::cleanup()
{
    // This runs after a failed test too, so no window of one test is left to take the focus from
    // the next.
    m_form.reset();
}

void tst_OstrikForm::start()
{
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // A page may make a window active before it is exposed, and only an exposed one paints.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void tst_OstrikForm::creatingRunsNothing()
{
    // The 3 comes with the form, but its factorial does not: the fields are filled by the first
    // activation, not by the constructor.
    QCOMPARE(m_form->SpinEdit1->text(), QString("3"));
    QCOMPARE(fields(*m_form), fiveTimes(""));
}

void tst_OstrikForm::startUp()
{
    FORMS_SKIP_WHERE_THE_LOOP_NEVER_ENDS();
    // As the program starts: the loop shows the main window and makes it the active one, with no
    // window manager to do it, and the activation fills the fields.
    TApplication *application = TApplication::instance();
    // The form that init() made does not count, as it was not created through the application. The
    // one created below is therefore the main form that the loop shows.
    QVERIFY(!application->mainForm());
    // Read before CreateForm, which changes the application's font for a while; read later, it
    // could be the forms' font, and the comparisons below would prove nothing.
    const QFont desktopFont = QApplication::font();
    application->CreateForm(Form1);
    QCOMPARE(fields(*Form1), fiveTimes(""));
    // The timer fires only once Run() has its loop going, so the checks see the window as the loop
    // has shown it.
    QTimer::singleShot(0, Form1, [application, desktopFont] {
        // A failing check returns from the function it stands in. The inner lambda takes that
        // return, so Terminate() below is still reached; without it a failure would leave Run()
        // waiting forever.
        [desktopFont] {
            // Retried, because the activation arrives through the event loop some time after the
            // window is shown. 3! is 6.
            QTRY_COMPARE(fields(*Form1), fiveTimes("6"));
            QVERIFY(Form1->isActiveWindow());
            QCOMPARE(QApplication::focusWidget(), Form1->SpinEdit1);
            // The whole number is selected, so that the first key typed replaces it.
            QCOMPARE(Form1->SpinEdit1->selectedText(), QString("3"));
            // The forms' font served while the form was built; afterwards the desktop's font is
            // the application's again, for message boxes and menus, and the form keeps its own.
            QTRY_COMPARE(QApplication::font(), desktopFont);
            std::unique_ptr<QMenu> menu(Form1->Edit_While_Do->createStandardContextMenu());
            QCOMPARE(menu->font(), desktopFont);
            QCOMPARE(Form1->font().pixelSize(), 11);
            QCOMPARE(Form1->SpinEdit1->font().pixelSize(), 16);
            QCOMPARE(QFontInfo(Form1->Edit_Rekurze->font()).family(), FormsTest::formsFace());
        }();
        application->Terminate();
    });
    QCOMPARE(application->Run(), 0);
    // Form1 is still there after this test. Left visible, it would keep the loop in
    // closeBoxEndsTheLoop running after that test's own window has closed.
    Form1->hide();
}

void tst_OstrikForm::typingRightAfterStartUp()
{
    start();
    TForm1 &form = *m_form;
    QCOMPARE(QApplication::focusWidget(), form.SpinEdit1);
    QCOMPARE(form.SpinEdit1->selectedText(), QString("3"));
    // The 5 replaces the selected 3, and 5! is 120. Were the 3 not selected, it would stay beside
    // the 5 and n would have two digits.
    QTest::keyClick(form.SpinEdit1, Qt::Key_5);
    QCOMPARE(form.SpinEdit1->text(), QString("5"));
    QCOMPARE(fields(form), fiveTimes("120"));
}

void tst_OstrikForm::layerControls()
{
    // The names found are joined into the message, so a failure says which controls are meant.
    const QStringList stock = FormsTest::stockControls(*m_form);
    QVERIFY2(stock.isEmpty(), qPrintable(stock.join(", ")));
}

void tst_OstrikForm::window()
{
    start();
    const TForm1 &form = *m_form;
    QCOMPARE(form.windowTitle(), QString("Výpočet faktoriálu"));
    QCOMPARE(WindowFrame::outerGeometry(&form), FormsTest::shownOuterGeometry(form, QRect(20, 96, 279, 308)));
    QCOMPARE(form.font().pixelSize(), 11);

    // The result fields must come in the same order as their captions; the tab order below follows
    // from it once the static texts are left out.
    QCOMPARE(FormsTest::controlNames(form),
             QStringList({ "SpinEdit1", "StaticText1", "StaticText2", "Edit_For_To_Do",
                           "StaticText3", "Edit_For_Downto_do", "Statictext4", "Edit_While_Do",
                           "StaticText5", "Edit_Repeat_Until", "StaticText6", "Edit_Rekurze" }));

    // Tab walks the spin edit and the five fields; the static texts take no focus.
    QCOMPARE(FormsTest::tabWalk(6),
             QList<QWidget *>({ form.Edit_For_To_Do, form.Edit_For_Downto_do, form.Edit_While_Do,
                                form.Edit_Repeat_Until, form.Edit_Rekurze, form.SpinEdit1 }));
}

void tst_OstrikForm::controls_data()
{
    using FormsTest::addControl;
    FormsTest::addControlColumns();
    // Each row holds the control's name, class, left, top, width, height and text. The fields
    // share the left edge 168, and the result rows lie 40 apart.
    addControl("SpinEdit1", "TSpinEdit", 168, 24, 57, 30, "3");
    addControl("StaticText1", "QLabel", 136, 28, 23, 24, "n=");
    addControl("StaticText2", "QLabel", 96, 64, 64, 24, "for to do");
    addControl("Edit_For_To_Do", "QLineEdit", 168, 64, 81, 28, "");
    addControl("StaticText3", "QLabel", 56, 104, 103, 24, "for downto do");
    addControl("Edit_For_Downto_do", "QLineEdit", 168, 104, 81, 28, "");
    // The small t belongs to the object's name, and the lookup by name needs it as it stands.
    addControl("Statictext4", "QLabel", 88, 144, 64, 24, "while do");
    addControl("Edit_While_Do", "QLineEdit", 168, 144, 81, 28, "");
    addControl("StaticText5", "QLabel", 64, 184, 86, 24, "repeat until");
    addControl("Edit_Repeat_Until", "QLineEdit", 168, 184, 81, 28, "");
    addControl("StaticText6", "QLabel", 72, 224, 78, 24, "n!=n(n-1)!");
    addControl("Edit_Rekurze", "QLineEdit", 168, 224, 81, 28, "");
}

void tst_OstrikForm::controls()
{
    // This test does not show the form, so style and fonts have to be settled by hand before they
    // are measured.
    m_form->ensurePolished();
    const QWidget *control = FormsTest::verifyControl(*m_form, 16);
    if (!control)
        return;
    if (const auto *label = qobject_cast<const QLabel *>(control))
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        QVERIFY(!edit->isReadOnly());
}

void tst_OstrikForm::downToMinusOne()
{
    start();
    TForm1 &form = *m_form;
    // Four clicks from 3 pass through 2, 1, 0 and -1, whose results are 2, 1, 1 and 1. The last
    // three texts are alike, so the spin edit's own text is checked after the loop.
    const QStringList expected { "2", "1", "1", "1" };
    for (const QString &text : expected) {
        QTest::mouseClick(form.SpinEdit1->downButton(), Qt::LeftButton);
        QCOMPARE(fields(form), fiveTimes(text));
    }
    QCOMPARE(form.SpinEdit1->text(), QString("-1"));

    QSignalSpy changes(form.SpinEdit1, &TSpinEdit::changed);
    // At the minimum the result would be 1 again, so a needless recomputation could not be seen
    // from the number. The x would be overwritten by it, and so shows that none took place.
    form.Edit_Rekurze->setText("x");
    QTest::mouseClick(form.SpinEdit1->downButton(), Qt::LeftButton);
    QCOMPARE(form.SpinEdit1->text(), QString("-1"));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(form.Edit_Rekurze->text(), QString("x"));
}

void tst_OstrikForm::upToTen()
{
    start();
    TForm1 &form = *m_form;
    // One below the maximum, so that a single step reaches 10 and the next ones have nowhere to
    // go.
    form.SpinEdit1->setValue(9);
    QTest::keyClick(form.SpinEdit1, Qt::Key_Up);
    QCOMPARE(form.SpinEdit1->text(), QString("10"));
    QCOMPARE(fields(form), fiveTimes("3628800"));

    // The spy starts at the maximum: from here on neither the button nor the key may report a
    // change.
    QSignalSpy changes(form.SpinEdit1, &TSpinEdit::changed);
    QTest::mouseClick(form.SpinEdit1->upButton(), Qt::LeftButton);
    QTest::keyClick(form.SpinEdit1, Qt::Key_Up);
    QCOMPARE(form.SpinEdit1->text(), QString("10"));
    QCOMPARE(changes.count(), 0);
}

void tst_OstrikForm::typed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");

    // Every key recomputes; what is not a number in 32 bits reads as the minimum, -1.
    QTest::newRow("the text deleted") << "" << "1";
    QTest::newRow("a lone minus") << "-" << "1";
    QTest::newRow("5") << "5" << "120";
    QTest::newRow("12, above the maximum, unclamped while typed") << "12" << "479001600";
    // Even 214748364 is far past 34, where the 32-bit result has become 0.
    QTest::newRow("214748364, wrapped to 0") << "214748364" << "0";
    QTest::newRow("2147483647, the largest int") << "2147483647" << "0";
    // The results tell the two last rows apart: 2147483647 still fits and wraps to 0, while one
    // digit more makes n read as -1, which gives 1.
    QTest::newRow("21474836470, no longer 32 bits") << "21474836470" << "1";
}

void tst_OstrikForm::typed()
{
    QFETCH(QString, typed);
    QFETCH(QString, result);

    start();
    TForm1 &form = *m_form;
    // Selecting all first makes the typed text replace the 3 instead of joining it.
    QTest::keyClick(form.SpinEdit1, Qt::Key_A, Qt::ControlModifier);
    // Typing an empty string presses no key and would leave the 3 in place, so the selection is
    // deleted with a key of its own.
    if (typed.isEmpty())
        QTest::keyClick(form.SpinEdit1, Qt::Key_Delete);
    else
        QTest::keyClicks(form.SpinEdit1, typed);
    // The text must stand as typed, even above the maximum of 10: the limit is not applied while
    // the spin edit has the focus.
    QCOMPARE(form.SpinEdit1->text(), typed);
    QCOMPARE(fields(form), fiveTimes(result));
}

void tst_OstrikForm::typingThirteenThenTab()
{
    start();
    TForm1 &form = *m_form;
    QTest::keyClick(form.SpinEdit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form.SpinEdit1, Qt::Key_1);
    // The first digit alone already counts as n = 1; the handler does not wait for the number to
    // be finished.
    QCOMPARE(fields(form), fiveTimes("1"));
    QTest::keyClick(form.SpinEdit1, Qt::Key_3);
    QCOMPARE(form.SpinEdit1->text(), QString("13"));
    QCOMPARE(fields(form), fiveTimes("1932053504"));

    // Leaving the spin edit is what applies the limit: 13 becomes 10, and the fields must follow
    // from 13! to 10!, not keep the result of the typed number.
    QTest::keyClick(form.SpinEdit1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.Edit_For_To_Do);
    QCOMPARE(form.SpinEdit1->text(), QString("10"));
    QCOMPARE(fields(form), fiveTimes("3628800"));
}

void tst_OstrikForm::resultsShowFromTheirFirstCharacter_data()
{
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("result");

    QTest::newRow("13") << "13" << "1932053504";
    QTest::newRow("17: the minus sign shows") << "17" << "-288522240";
    // The two backspaces take away 7 and then 1, so a field goes from -288522240 over 1 and 1 to
    // 6. A field left scrolled by the long text would hide the short one.
    QTest::newRow("3 after 17") << "17\b\b3" << "6";
}

void tst_OstrikForm::resultsShowFromTheirFirstCharacter()
{
    QFETCH(QString, n);
    QFETCH(QString, result);

    start();
    TForm1 &form = *m_form;
    QTest::keyClick(form.SpinEdit1, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : n) {
        // A backspace in the data stands for the key, so the characters are sent one at a time.
        if (c == u'\b')
            QTest::keyClick(form.SpinEdit1, Qt::Key_Backspace);
        else
            QTest::keyClicks(form.SpinEdit1, QString(c));
    }
    QCOMPARE(fields(form), fiveTimes(result));
    for (QLineEdit *field : QList<QLineEdit *> { form.Edit_For_To_Do, form.Edit_For_Downto_do, form.Edit_While_Do,
                                             form.Edit_Repeat_Until, form.Edit_Rekurze }) {
        // The right text can still be scrolled out of sight, with a minus sign hidden at the left,
        // so what the field shows is checked apart from its content.
        const QString hidden = FormsTest::notShownFromStart(field);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
    }
}

void tst_OstrikForm::longNumberStaysLeftOfTheButtons()
{
    start();
    TSpinEdit *spin = m_form->SpinEdit1;
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    // Ten digits do not fit in a control 57 wide that also holds the buttons, so the text has to
    // scroll.
    QTest::keyClicks(spin, "2147483647");
    // The field scrolls its text to the cursor as it paints.
    spin->repaint();
    // The rectangle is the one the field repaints around the cursor; the cursor is its middle.
    const int cursor = spin->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    // After typing, the cursor stands behind the last digit; if it is left of the buttons, that
    // digit is not covered by them.
    QVERIFY2(cursor < spin->upButton()->x(),
             qPrintable(QString("cursor at %1, button at %2").arg(cursor).arg(spin->upButton()->x())));
}

void tst_OstrikForm::backFromAnotherProgramKeepsFields()
{
    start();
    TForm1 &form = *m_form;
    // No recomputation gives this text, so it would be lost if coming back to the window ran the
    // handler.
    form.Edit_While_Do->setText("napsáno");
    {
        // The other program lasts only as long as this block, and must have been active, or the
        // form would never have lost its activation.
        FormsTest::OtherProgram otherProgram;
        QVERIFY(otherProgram.active());
    }
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.Edit_While_Do->text(), QString("napsáno"));
}

void tst_OstrikForm::accessibleNames()
{
    TForm1 &form = *m_form;
    // Each result field is named by the caption beside it; the spin edit is n, without the equals
    // sign its caption has.
    const QList<std::pair<QWidget *, QString>> named {
        { form.SpinEdit1, "n" },
        { form.Edit_For_To_Do, "for to do" },
        { form.Edit_For_Downto_do, "for downto do" },
        { form.Edit_While_Do, "while do" },
        { form.Edit_Repeat_Until, "repeat until" },
        { form.Edit_Rekurze, "n!=n(n-1)!" },
    };
    for (const auto &[control, name] : named)
        QCOMPARE(FormsTest::accessibleName(control), name);
    // The value, the minimum and the maximum, in this order.
    QCOMPARE(FormsTest::spinButtonValues(form.SpinEdit1), QList<int>({ 3, -1, 10 }));
}

void tst_OstrikForm::scaleAndCaptions()
{
    start();
    // Checked first, since captions that fit at another scale would say nothing about the one
    // requested.
    QCOMPARE(m_form->devicePixelRatio(), FormsTest::requestedScale());
    const QStringList clipped = FormsTest::clippedCaptions(*m_form);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
}

void tst_OstrikForm::closeBoxEndsTheLoop()
{
    FORMS_SKIP_WHERE_THE_LOOP_NEVER_ENDS();
    start();
    TForm1 *form = m_form.get();
    // Set from inside the loop, this proves that the window was visible when it was closed; a loop
    // that ended for another reason leaves it false.
    bool closedWhileShown = false;
    QTimer::singleShot(0, form, [form, &closedWhileShown] {
        closedWhileShown = form->isVisible();
        form->close();
    });
    // Nothing here calls quit: closing the last visible window has to end the loop by itself.
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(closedWhileShown);
    QVERIFY(!form->isVisible());
}

FORMS_TEST_MAIN(tst_OstrikForm)
#include "tst_tform1.moc"
