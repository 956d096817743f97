// SPDX-License-Identifier: MIT
#include "formstest.h"

#include "beep.h"
#include "tspinedit.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <limits>
#include <utility>

// The spin edit under test sits in a window beside a second field that takes the focus away.
// Its range, -7..12, keeps MinValue off 0 so that a text read as "anything" cannot pass by luck.
class Fixture {
public:
    // The range goes in before the value, because setValue() clamps to the range in force. Focus
    // is requested here but arrives only once the window is active, so a test waits on ready()
    // before it sends keys.
    Fixture()
    {
        window.resize(200, 80);
        spin.setGeometry(10, 10, 73, 22);
        other.setGeometry(100, 10, 73, 21);
        spin.setMinValue(minValue);
        spin.setMaxValue(maxValue);
        spin.setValue(3);
        window.show();
        window.activateWindow();
        spin.setFocus(Qt::OtherFocusReason);
    }

    // Runs the event loop until the window is active or the wait times out, then checks that the
    // focus landed in the spin edit. Tests wrap it in QVERIFY, so a platform that never activates
    // the window fails there and not at some later key.
    bool ready() { return QTest::qWaitForWindowActive(&window) && spin.hasFocus(); }

    static constexpr int minValue = -7;
    static constexpr int maxValue = 12;
    // The window is declared first so that it is destroyed last: the two fields are members, not
    // heap objects, and must take themselves off their parent before its destructor deletes the
    // children it still has. Their order is also the tab order, so Tab in the spin edit leads to
    // the other field.
    QWidget window;
    TSpinEdit spin { &window };
    QLineEdit other { &window };
};

// Types text one key at a time, each key carrying its character, as a keyboard with that
// character on it would; QTest::keyClicks() takes Latin-1 only.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        const QChar upper = c.toUpper();
        // Qt's key codes for ASCII characters are the codes of the upper-case characters, so 'a'
        // is sent as Key_A (0x41) and '1' as Key_1 (0x31). A character such as 'ě' has no such
        // code here and goes as Key_unknown. The event's text is the original character in both
        // cases, not the upper-case one.
        const auto key = upper.unicode() < 0x80 ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

// Assistive technology as the toolkit sees it, for as long as it lives: the toolkit counts as
// listened to (no test platform has a screen reader attached), and the values announced for the
// spin edit are kept.
class ValueListener {
public:
    // The former activity is read before it is changed, so the destructor can put it back. The
    // handler and the two static pointers are shared by the whole process, so only one listener
    // may live at a time.
    explicit ValueListener(const QObject *spin)
        : m_accessibility(QGuiApplicationPrivate::platformIntegration()->accessibility()),
          m_wasActive(QAccessible::isActive())
    {
        s_spin = spin;
        s_values = &values;
        m_previous = QAccessible::installUpdateHandler(record);
        m_accessibility->setActive(true);
    }
    // Undoes the constructor. Clearing s_values matters because the list it points to dies with
    // this object; record() tests the pointer before it writes.
    ~ValueListener()
    {
        m_accessibility->setActive(m_wasActive);
        QAccessible::installUpdateHandler(m_previous);
        s_values = nullptr;
    }
    // A copy's destructor would restore the old handler and clear s_values while the first
    // listener is still in use.
    ValueListener(const ValueListener &) = delete;
    ValueListener &operator=(const ValueListener &) = delete;

    QList<int> values;

private:
    // Static, because the toolkit takes a plain function pointer and hands it no object; that is
    // why the spin edit and the list are reached through static members. The type is tested first,
    // which makes the cast to the value event valid, and events of other objects, such as the
    // second field, are dropped.
    static void record(QAccessibleEvent *event)
    {
        if (event->type() == QAccessible::ValueChanged && event->object() == s_spin && s_values)
            *s_values << static_cast<QAccessibleValueChangeEvent *>(event)->value().toInt();
    }

    static inline const QObject *s_spin = nullptr;
    static inline QList<int> *s_values = nullptr;
    QPlatformAccessibility *m_accessibility;
    bool m_wasActive;
    QAccessible::UpdateHandler m_previous = nullptr;
};

// Qt Test runs the private slots, each once for every row of the _data slot that bears its name.
// Tests that need focus, keys or the mouse build a Fixture of their own, so no text or focus
// carries over from one row to the next.
class tst_TSpinEdit : public QObject {
    Q_OBJECT

private slots:
    void init();

    void readValue_data();
    void readValue();
    void writeClamps_data();
    void writeClamps();
    void keyFilter_data();
    void keyFilter();
    void controlKeysPass();
    void inputMethodHints_data();
    void inputMethodHints();
    void step_data();
    void step();
    void readOnlyRefusesSteps();
    void changeEvents();
    void clampOnLeave_data();
    void clampOnLeave();
    void leavingTheWindowKeepsText();
    void buttonsTakeNoFocus();
    void holdingAButtonRepeats_data();
    void holdingAButtonRepeats();
    void buttonsInsideRightEdge();
    void spinButtonForAssistiveTechnology();
    void valueChangesAreAnnounced();
};

void tst_TSpinEdit::init()
{
    // The key filter's rows depend on the decimal separator, which is a comma in Czech. Setting
    // the locale before each test makes them independent of the machine's own language.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
}

// Where "number" is false, value() is expected to fall back to the minimum, -7. The row "-7"
// expects the same value from a text that is a number; what tells the two apart is the second
// check in readValue(), with 42 as the fallback.
void tst_TSpinEdit::readValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("number");

    constexpr int min = Fixture::minValue;
    QTest::newRow("\"5\"") << "5" << 5 << true;
    QTest::newRow("\"+7\"") << "+7" << 7 << true;
    QTest::newRow("\"007\"") << "007" << 7 << true;
    QTest::newRow("\"-3\"") << "-3" << -3 << true;
    QTest::newRow("\"-7\", the minimum itself") << "-7" << min << true;
    QTest::newRow("\"-0\"") << "-0" << 0 << true;
    QTest::newRow("\"15\" is not clamped") << "15" << 15 << true;
    QTest::newRow("\"-20\" is not clamped") << "-20" << -20 << true;
    // The four rows from here stand on both sides of the int limits: the limits themselves are
    // read, and one step past either of them the text counts as no number, neither wrapped nor cut
    // to the limit.
    QTest::newRow("\"2147483647\"") << "2147483647" << std::numeric_limits<int>::max() << true;
    QTest::newRow("\"-2147483648\"") << "-2147483648" << std::numeric_limits<int>::min() << true;
    QTest::newRow("\"2147483648\"") << "2147483648" << min << false;
    QTest::newRow("\"-2147483649\"") << "-2147483649" << min << false;
    QTest::newRow("\"99999999999999999999\"") << "99999999999999999999" << min << false;
    QTest::newRow("\"\"") << "" << min << false;
    QTest::newRow("\"-\"") << "-" << min << false;
    QTest::newRow("\"+\"") << "+" << min << false;
    QTest::newRow("\"--5\"") << "--5" << min << false;
    QTest::newRow("\"+-5\"") << "+-5" << min << false;
    QTest::newRow("\"5-\"") << "5-" << min << false;
    // The key filter lets this text be typed, as the comma is the Czech separator, yet it does not
    // read as a whole number.
    QTest::newRow("\"1,5\"") << "1,5" << min << false;
    QTest::newRow("\"1.5\"") << "1.5" << min << false;
    QTest::newRow("\" 5\"") << " 5" << min << false;
    QTest::newRow("\"5 \"") << "5 " << min << false;
    QTest::newRow("\"12a\"") << "12a" << min << false;
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0663") << min << false;
}

void tst_TSpinEdit::readValue()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(bool, number);

    TSpinEdit spin;
    spin.setMinValue(Fixture::minValue);
    spin.setMaxValue(Fixture::maxValue);
    // setText() does not go through the key filter, so texts that could not be typed, such as
    // "12a", get into the field too. The comparison of text() below shows that neither setting nor
    // reading rewrites them.
    spin.setText(text);
    QCOMPARE(spin.value(), value);
    QCOMPARE(spin.text(), text);
    // On its own, the rule gives what it is handed for any text that is not a number.
    QCOMPARE(TSpinEdit::readValue(text, 42), number ? value : 42);
}

void tst_TSpinEdit::writeClamps_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<QString>("text");

    QTest::newRow("5") << 5 << "5";
    QTest::newRow("0") << 0 << "0";
    QTest::newRow("-1") << -1 << "-1";
    QTest::newRow("the maximum") << 12 << "12";
    QTest::newRow("above the maximum") << 13 << "12";
    QTest::newRow("below the minimum") << -8 << "-7";
    // The extremes must be clamped by comparison alone: arithmetic on them, such as a difference
    // from a limit, could overflow.
    QTest::newRow("INT_MAX") << std::numeric_limits<int>::max() << "12";
    QTest::newRow("INT_MIN") << std::numeric_limits<int>::min() << "-7";
}

void tst_TSpinEdit::writeClamps()
{
    QFETCH(int, written);
    QFETCH(QString, text);

    TSpinEdit spin;
    spin.setMinValue(Fixture::minValue);
    spin.setMaxValue(Fixture::maxValue);
    spin.setValue(written);
    QCOMPARE(spin.text(), text);
    QCOMPARE(spin.value(), text.toInt());
}

// The filter judges each character by itself, not the text it would make: "+-" passes whole
// although it is no number. Each refused key beeps once and leaves the text alone, so "a1b" gives
// "1" and two beeps, one for each letter.
void tst_TSpinEdit::keyFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");

    QTest::newRow("digits") << "0123456789" << "0123456789" << 0;
    QTest::newRow("signs") << "+-" << "+-" << 0;
    QTest::newRow("the Czech decimal separator") << "1,5" << "1,5" << 0;
    QTest::newRow("a point is not the Czech separator") << "1.5" << "15" << 1;
    QTest::newRow("letters") << "a1b" << "1" << 2;
    QTest::newRow("blank") << "1 2" << "12" << 1;
    QTest::newRow("accented letters") << QString::fromUtf8("ěš9") << "9" << 2;
    QTest::newRow("other symbols") << "*/=e" << "" << 4;
    // Unicode classes this character and the fullwidth one below as digits, so a filter that asked
    // only for a digit would let them in; only 0 to 9 are wanted.
    QTest::newRow("an Arabic-Indic digit") << QString::fromUtf8("\u0663") << "" << 1;
    QTest::newRow("a fullwidth digit") << QString::fromUtf8("\uFF13") << "" << 1;
}

void tst_TSpinEdit::keyFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, beeps);

    Fixture fixture;
    QVERIFY(fixture.ready());
    // The fixture starts with "3", which would otherwise stand among the typed characters. The
    // beep count is a running total, so it is noted first and the difference compared.
    fixture.spin.clear();
    const int before = beepCount();
    typeText(&fixture.spin, typed);
    QCOMPARE(fixture.spin.text(), text);
    QCOMPARE(beepCount() - before, beeps);
}

void tst_TSpinEdit::controlKeysPass()
{
    Fixture fixture;
    QVERIFY(fixture.ready());
    TSpinEdit &spin = fixture.spin;
    const int before = beepCount();

    // With everything selected, the first digit typed replaces the fixture's "3". From "123",
    // Backspace leaves "12", and Home with Delete leaves "2".
    spin.selectAll();
    QTest::keyClicks(&spin, "123");
    QTest::keyClick(&spin, Qt::Key_Backspace);
    QCOMPARE(spin.text(), QString("12"));
    QTest::keyClick(&spin, Qt::Key_Home);
    QTest::keyClick(&spin, Qt::Key_Delete);
    QCOMPARE(spin.text(), QString("2"));
    // Must reach the field as the shortcut that selects everything, not be refused as a typed
    // letter; the "7" that follows then replaces the "2".
    QTest::keyClick(&spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&spin, "7");
    QCOMPARE(spin.text(), QString("7"));
    QTest::keyClick(&spin, Qt::Key_Escape);
    QCOMPARE(beepCount() - before, 0);

    // Enter is the one control key that is refused.
    QTest::keyClick(&spin, Qt::Key_Return);
    QTest::keyClick(&spin, Qt::Key_Enter, Qt::KeypadModifier);
    // Counted from the same start as the check above, which found 0, so the two beeps are one for
    // each Enter key.
    QCOMPARE(beepCount() - before, 2);
    QCOMPARE(spin.text(), QString("7"));
}

void tst_TSpinEdit::inputMethodHints_data()
{
    QTest::addColumn<int>("minValue");
    QTest::addColumn<Qt::InputMethodHints>("numbers");

    QTest::newRow("no value below 0: digits only") << 0 << Qt::InputMethodHints(Qt::ImhDigitsOnly);
    QTest::newRow("negative values: a minus too")
        << -1 << Qt::InputMethodHints(Qt::ImhPreferNumbers);
}

void tst_TSpinEdit::inputMethodHints()
{
    QFETCH(int, minValue);
    QFETCH(Qt::InputMethodHints, numbers);

    Fixture fixture;
    QVERIFY(fixture.ready());
    // The minimum changes while the field is already shown and focused, so the hints have to
    // follow the range as it is now, not as it was when the field was set up.
    fixture.spin.setMinValue(minValue);
    // What an input method, a phone's keyboard among them, asks the focused field.
    QVERIFY(fixture.spin.inputMethodQuery(Qt::ImEnabled).toBool());
    const auto hints = Qt::InputMethodHints(fixture.spin.inputMethodQuery(Qt::ImHints).toInt());
    // Masking with all three number hints makes the comparison prove that the expected one is set
    // and the other two are not; other hints are left out of account.
    QCOMPARE(hints & (Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly | Qt::ImhPreferNumbers),
             numbers);
    QVERIFY(hints.testFlag(Qt::ImhNoPredictiveText));
}

// The expected texts come from reading the value, adding or taking 1, and clamping the result.
// From "20", up gives 21 and down gives 19, and both become 12. An empty text reads as -7, so up
// gives -6, while down from "-" gives -8, clamped to -7.
void tst_TSpinEdit::step_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("stepped");

    QTest::newRow("5 up") << "5" << true << "6";
    QTest::newRow("5 down") << "5" << false << "4";
    QTest::newRow("11 up to the maximum") << "11" << true << "12";
    QTest::newRow("-6 down to the minimum") << "-6" << false << "-7";
    QTest::newRow("up at the maximum") << "12" << true << "12";
    QTest::newRow("down at the minimum") << "-7" << false << "-7";
    QTest::newRow("up from typed 20") << "20" << true << "12";
    QTest::newRow("down from typed 20") << "20" << false << "12";
    QTest::newRow("down from typed -20") << "-20" << false << "-7";
    QTest::newRow("up from typed -20") << "-20" << true << "-7";
    QTest::newRow("up from empty") << "" << true << "-6";
    QTest::newRow("down from \"-\"") << "-" << false << "-7";
    // One more than this does not fit an int. Were the sum to wrap, it would turn negative and
    // clamp to -7 instead of 12; the row below is the mirror case at the other limit.
    QTest::newRow("up from 2147483647") << "2147483647" << true << "12";
    QTest::newRow("down from -2147483648") << "-2147483648" << false << "-7";
}

void tst_TSpinEdit::step()
{
    QFETCH(QString, text);
    QFETCH(bool, up);
    QFETCH(QString, stepped);

    // The arrow key and the button must give the same result. Each round builds a new fixture, so
    // the second starts from the row's text and not from what the first left behind.
    for (const bool byMouse : { false, true }) {
        Fixture fixture;
        QVERIFY(fixture.ready());
        TSpinEdit &spin = fixture.spin;
        spin.setText(text);
        // Created after setText(), so the change made by the setup is not counted. A step that
        // ends on the same text, such as up at "12", must emit nothing.
        QSignalSpy changes(&spin, &TSpinEdit::changed);
        if (byMouse) {
            QAbstractButton *button = up ? spin.upButton() : spin.downButton();
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QTest::keyClick(&spin, up ? Qt::Key_Up : Qt::Key_Down);
        }
        QVERIFY2(spin.text() == stepped, qPrintable(spin.text()));
        QCOMPARE(changes.count(), stepped == text ? 0 : 1);
        // A written value leaves the caret at its end, where the next digit goes on.
        if (stepped != text)
            QCOMPARE(spin.cursorPosition(), int(stepped.size()));
    }
}

void tst_TSpinEdit::readOnlyRefusesSteps()
{
    Fixture fixture;
    QVERIFY(fixture.ready());
    // Read-only does not disable the field: it still receives the key and the click, and answers
    // each with one beep and no change.
    fixture.spin.setReadOnly(true);
    const int before = beepCount();
    QTest::keyClick(&fixture.spin, Qt::Key_Up);
    QTest::mouseClick(fixture.spin.downButton(), Qt::LeftButton);
    QCOMPARE(fixture.spin.text(), QString("3"));
    QCOMPARE(beepCount() - before, 2);
}

void tst_TSpinEdit::changeEvents()
{
    Fixture fixture;
    QVERIFY(fixture.ready());
    TSpinEdit &spin = fixture.spin;
    QSignalSpy changes(&spin, &TSpinEdit::changed);

    spin.setValue(3);
    QCOMPARE(changes.count(), 0);
    spin.setValue(4);
    QCOMPARE(changes.count(), 1);
    // 40 is clamped to 12, which differs from 4 and so counts as a change. 41 is clamped to 12 as
    // well, the text stays the same, and nothing is emitted.
    spin.setValue(40);
    QCOMPARE(changes.count(), 2);
    spin.setValue(41);
    QCOMPARE(changes.count(), 2);

    spin.selectAll();
    // Two changes, one for each key: "12" becomes "1", then "13". The 13 is above the maximum and
    // stays, since typing does not clamp. The refused "x" after it changes nothing.
    QTest::keyClicks(&spin, "13");
    QCOMPARE(changes.count(), 4);
    QTest::keyClicks(&spin, "x");
    QCOMPARE(changes.count(), 4);
}

// The text is rewritten only when its read value lies outside the range. "007" reads as 7 and
// keeps its zeros; "0013" reads as 13 and becomes "12".
void tst_TSpinEdit::clampOnLeave_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left");

    QTest::newRow("in range") << "5" << "5";
    QTest::newRow("above") << "15" << "12";
    QTest::newRow("below") << "-20" << "-7";
    // No number, so it reads as -7, which is within the range, and there is nothing to clamp. The
    // empty text and the lone sign below stay for the same reason.
    QTest::newRow("too large for 32 bits reads as the minimum") << "99999999999" << "99999999999";
    QTest::newRow("empty stays empty") << "" << "";
    QTest::newRow("a lone sign stays") << "-" << "-";
    QTest::newRow("leading zeros stay") << "007" << "007";
    QTest::newRow("leading zeros above") << "0013" << "12";
}

void tst_TSpinEdit::clampOnLeave()
{
    QFETCH(QString, text);
    QFETCH(QString, left);

    Fixture fixture;
    QVERIFY(fixture.ready());
    fixture.spin.setText(text);
    QSignalSpy changes(&fixture.spin, &TSpinEdit::changed);
    // Tab moves the focus within the window, and that is the kind of leaving that clamps;
    // leavingTheWindowKeepsText() covers the other kind.
    QTest::keyClick(&fixture.spin, Qt::Key_Tab);
    QVERIFY(fixture.other.hasFocus());
    QCOMPARE(fixture.spin.text(), left);
    QCOMPARE(changes.count(), left == text ? 0 : 1);
    if (left != text)
        QCOMPARE(fixture.spin.cursorPosition(), int(left.size()));
}

void tst_TSpinEdit::leavingTheWindowKeepsText()
{
    Fixture fixture;
    QVERIFY(fixture.ready());
    fixture.spin.setText("15");
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QCOMPARE(fixture.spin.text(), QString("15"));

    fixture.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    // Back in the window, the field still has the focus and its 15. Tab now clamps it to 12, so
    // leaving the window only put the clamping off.
    QTest::keyClick(&fixture.spin, Qt::Key_Tab);
    QCOMPARE(fixture.spin.text(), QString("12"));
}

// A click on a spin button steps once and leaves the focus in the field; Tab passes the buttons
// by, both ways.
void tst_TSpinEdit::buttonsTakeNoFocus()
{
    Fixture fixture;
    QVERIFY(fixture.ready());
    TSpinEdit &spin = fixture.spin;
    // The focus starts in the other field, so the click itself has to bring it to the spin edit;
    // if it began there, the check after the click would prove nothing.
    fixture.other.setFocus();
    QSignalSpy changes(&spin, &TSpinEdit::changed);
    QTest::mouseClick(spin.downButton(), Qt::LeftButton);
    QCOMPARE(spin.text(), QString("2"));
    QCOMPARE(changes.count(), 1);
    QVERIFY(spin.hasFocus());
    QTest::keyClick(&spin, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &fixture.other);
    QTest::keyClick(&fixture.other, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), &spin);
}

// The repeat's timing is measured by the bench; here, that its timer is precise, waits the
// delay before the first repeat and the interval after it, and stops with the button.
void tst_TSpinEdit::holdingAButtonRepeats_data()
{
    // The first text comes from the press itself, the other two from the first two repeats.
    // Starting at the far end of the range, -7 going up or 12 going down, leaves 19 steps before a
    // limit could stop the repeat.
    QTest::addColumn<bool>("up");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("up") << true << QStringList { "-6", "-5", "-4" };
    QTest::newRow("down") << false << QStringList { "11", "10", "9" };
}

void tst_TSpinEdit::holdingAButtonRepeats()
{
    QFETCH(bool, up);
    QFETCH(QStringList, texts);

    Fixture fixture;
    QVERIFY(fixture.ready());
    fixture.other.setFocus();
    TSpinEdit &spin = fixture.spin;
    QAbstractButton *button = up ? spin.upButton() : spin.downButton();
    spin.setValue(up ? Fixture::minValue : Fixture::maxValue);
    // Found by type alone, so a second QTimer among the spin edit's children could be picked up
    // here instead of the one that repeats.
    const QTimer *repeat = spin.findChild<QTimer *>();
    QVERIFY(repeat);
    QVERIFY(!repeat->isActive());

    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(spin.text(), texts[0]);
    QVERIFY(spin.hasFocus());
    QVERIFY(repeat->isActive());
    QCOMPARE(repeat->timerType(), Qt::PreciseTimer);
    QCOMPARE(repeat->interval(), TSpinEdit::repeatDelayMs);
    QCOMPARE(TSpinEdit::repeatDelayMs, 400);

    QStringList stepped;
    // Connected after the press, whose own step is already checked, so the list holds only what
    // the repeats produce.
    connect(&spin, &TSpinEdit::changed, &spin, [&] { stepped << spin.text(); });
    // Waits for the first repeat, since only then does the timer go from the delay of 400 ms to
    // the interval of 100 ms.
    QTRY_VERIFY(!stepped.isEmpty());
    QCOMPARE(repeat->interval(), TSpinEdit::repeatIntervalMs);
    QCOMPARE(TSpinEdit::repeatIntervalMs, 100);
    QTRY_VERIFY(stepped.size() >= 2);

    QTest::mouseRelease(button, Qt::LeftButton);
    QVERIFY(!button->isDown());
    QVERIFY(!repeat->isActive());
    // More than two repeats may have come before the release, so only the first two are compared:
    // "-5" and "-4" going up.
    QCOMPARE(stepped.mid(0, 2), texts.mid(1, 2));
    stepped.clear();

    // Held again, the delay comes first again.
    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(repeat->interval(), TSpinEdit::repeatDelayMs);
    QTest::mouseRelease(button, Qt::LeftButton);
    QVERIFY(!repeat->isActive());
    // The list was cleared before this second press, so the one entry is the step of the press;
    // the release adds none.
    QCOMPARE(stepped.size(), 1);
}

void tst_TSpinEdit::buttonsInsideRightEdge()
{
    Fixture fixture;
    QVERIFY(fixture.ready());
    const QRect field = fixture.spin.rect();
    const QRect up = fixture.spin.upButton()->geometry();
    const QRect down = fixture.spin.downButton()->geometry();
    QVERIFY(field.contains(up) && field.contains(down));
    QCOMPARE(up.left(), down.left());
    // QRect::bottom() is the last row inside the rectangle, so the 1 added means that the buttons
    // meet with neither a gap nor an overlap.
    QCOMPARE(up.bottom() + 1, down.top());
    QVERIFY2(field.right() - up.right() <= 3, qPrintable(QString::number(up.right())));
    QVERIFY(up.height() >= 8 && down.height() >= 8);
    QVERIFY(fixture.spin.upButton()->isVisible());
}

void tst_TSpinEdit::spinButtonForAssistiveTechnology()
{
    Fixture fixture;
    QVERIFY(fixture.ready());
    TSpinEdit &spin = fixture.spin;
    spin.setAccessibleName("n");
    // The toolkit owns the interface and keeps it for the widget, so the test must not delete it.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&spin);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::SpinBox);
    QCOMPARE(accessible->text(QAccessible::Name), QString("n"));
    QVERIFY(accessible->state().editable && accessible->state().focused);
    QAccessibleValueInterface *value = accessible->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue(), QVariant(3));
    QCOMPARE(value->minimumValue(), QVariant(Fixture::minValue));
    QCOMPARE(value->maximumValue(), QVariant(Fixture::maxValue));
    QCOMPARE(value->minimumStepSize(), QVariant(1));

    // The value is the read value: typed and not clamped, or the minimum for what is no number.
    spin.selectAll();
    QTest::keyClicks(&spin, "15");
    QCOMPARE(value->currentValue(), QVariant(15));
    QCOMPARE(accessible->text(QAccessible::Value), QString("15"));
    QTest::keyClick(&spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&spin, "-");
    QCOMPARE(value->currentValue(), QVariant(Fixture::minValue));
    // Written, it is clamped.
    value->setCurrentValue(20);
    QCOMPARE(spin.text(), QString("12"));

    // The text still reads and edits as a line edit's.
    QAccessibleTextInterface *text = accessible->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 2);
    QCOMPARE(text->text(0, 2), QString("12"));
    QCOMPARE(text->cursorPosition(), spin.cursorPosition());
    // The end offset is exclusive: from 1 to 2 in "12" selects just the "2".
    text->setSelection(0, 1, 2);
    QCOMPARE(spin.selectedText(), QString("2"));
    // Starts at -1, which is no valid offset, so a call that left the two variables unset would
    // fail the comparison.
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(1, 2));
    QCOMPARE(text->selectionCount(), 1);
    QVERIFY(text->characterRect(0).isValid());
    QAccessibleEditableTextInterface *editable = accessible->editableTextInterface();
    QVERIFY(editable);
    editable->replaceText(0, 2, "7");
    QCOMPARE(value->currentValue(), QVariant(7));
}

void tst_TSpinEdit::valueChangesAreAnnounced()
{
    Fixture fixture;
    QVERIFY(fixture.ready());
    TSpinEdit &spin = fixture.spin;
    // Created once the fixture is ready, so the values set up there are not recorded, and
    // destroyed before it, so the handler is gone by the time the spin edit is.
    ValueListener listener(&spin);
    QVERIFY(QAccessible::isActive());

    // Stepped, typed (each key, the read value), clamped on leaving, written.
    QTest::keyClick(&spin, Qt::Key_Up);
    spin.selectAll();
    QTest::keyClicks(&spin, "15");
    QTest::keyClick(&spin, Qt::Key_Tab);
    QVERIFY(fixture.other.hasFocus());
    spin.setValue(-3);
    // From 3, Up gives 4. Typing "15" over the selection gives 1, then 15, Tab clamps that to 12,
    // and setValue() writes -3. The whole list is compared, so a value announced twice, or an
    // announcement for selecting the text, would fail it.
    QCOMPARE(listener.values, QList<int>({ 4, 1, 15, 12, -3 }));
}

FORMS_TEST_MAIN(tst_TSpinEdit)
#include "tst_tspinedit.moc"
