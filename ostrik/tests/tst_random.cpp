// SPDX-License-Identifier: MIT
#include "formstest.h"
#include "randominput.h"
#include "reference.h"

#include "tform1.h"

#include <QSignalSpy>

// Five thousand random events through the real window. After each one, every field that the
// events did not type into shows n! for what the spin edit reads at that moment.
class tst_OstrikRandom : public QObject {
    Q_OBJECT

private slots:
    void randomInput();
};

void tst_OstrikRandom::randomInput()
{
    // The seed, the events and the index of the current one go into each failure message, so a
    // failing run can be told from its output.
    const quint32 seed = RandomInput::seed(20261222);
    TForm1 form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    const QStringList holds { "SpinEdit1/up", "SpinEdit1/down" };
    const QStringList clicks = FormsTest::controlNames(form) + holds;
    const std::vector<RandomInput::Event> events = RandomInput::events(seed, 5000, clicks, holds);
    RandomInput::Watchdog watchdog(seed, events, std::chrono::seconds(2));

    const QList<QLineEdit *> fields { form.Edit_For_To_Do, form.Edit_For_Downto_do,
                                      form.Edit_While_Do, form.Edit_Repeat_Until,
                                      form.Edit_Rekurze };
    // No field counts as typed into yet, because the activation just waited for has filled all
    // five. The spies come after it and so do not record it.
    QList<bool> typedInto(fields.size(), false);
    QSignalSpy changes(form.SpinEdit1, &TSpinEdit::changed);
    QSignalSpy activations(&form, &TForm::activated);

    // The texts are taken before the event, since a changed text without a recomputation is the
    // only sign that the event typed into a field.
    for (int i = 0; i < int(events.size()); ++i) {
        QStringList before;
        for (const QLineEdit *field : fields)
            before << field->text();
        changes.clear();
        activations.clear();

        // Called before the event is played, so that the watchdog knows which one is in progress
        // if it does not come back.
        watchdog.starting(i);
        RandomInput::play(events[i], form);

        // Either signal means the handler has written all five fields, so text typed into them
        // earlier is gone and they must show n! again.
        const bool recomputed = !changes.isEmpty() || !activations.isEmpty();
        // Taken from value(), not from the text: an empty spin edit reads as -1, for which 1 is
        // expected.
        const QString expected = QString::fromStdString(Reference::factorialText(form.SpinEdit1->value()));
        for (int f = 0; f < fields.size(); ++f) {
            if (recomputed)
                typedInto[f] = false;
            else if (fields[f]->text() != before[f])
                typedInto[f] = true;
            // A field once typed into stays exempt over later events, until a recomputation
            // overwrites it.
            if (!typedInto[f] && fields[f]->text() != expected) {
                const QString what = QString("%1 shows \"%2\", not \"%3\" for n read from \"%4\"")
                                         .arg(fields[f]->objectName(), fields[f]->text(), expected,
                                              form.SpinEdit1->text());
                QFAIL(RandomInput::failure(seed, events, i, what).constData());
            }
        }
        if (QApplication::activeModalWidget())
            QFAIL(RandomInput::failure(seed, events, i, "a message box appeared").constData());
    }
}

FORMS_TEST_MAIN(tst_OstrikRandom)
#include "tst_random.moc"
