// SPDX-License-Identifier: MIT
#include "formstest.h"
#include "randominput.h"
#include "reference.h"

#include "tform1.h"

#include <QSignalSpy>

// Five thousand random events through the real window. After each one, every field that the
// events did not type into shows what the last press of "Výpočet" computed from what the spin
// edits read then, and the result field the value of the radio button then checked; "????"
// before the first press. "Konec" is left out: pressing it ends the program.
class tst_VelnarRandom : public QObject {
    Q_OBJECT

private slots:
    void randomInput();
};

void tst_VelnarRandom::randomInput()
{
    const quint32 seed = RandomInput::seed(20261222);
    TForm1 form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    const QStringList holds { "SpinEditN/up", "SpinEditN/down", "SpinEditK/up", "SpinEditK/down" };
    const QStringList clicks = FormsTest::controlNames(form) + holds;
    const std::vector<RandomInput::Event> events = RandomInput::events(seed, 5000, clicks, holds);
    RandomInput::Watchdog watchdog(seed, events, std::chrono::seconds(2));

    const QList<QLineEdit *> fields { form.EditPerm, form.EditVar, form.EditKomb, form.EditVysl };
    QStringList expected(fields.size(), "????");
    QList<bool> typedInto(fields.size(), false);
    QSignalSpy presses(form.Button1, &QPushButton::clicked);
    int computations = 0;

    for (int i = 0; i < int(events.size()); ++i) {
        QStringList before;
        for (const QLineEdit *field : fields)
            before << field->text();
        presses.clear();

        watchdog.starting(i);
        if (!RandomInput::play(events[i], form, { form.Button2 }))
            continue;

        if (!presses.isEmpty()) {
            ++computations;
            const int n = form.SpinEditN->value();
            const int k = form.SpinEditK->value();
            expected = QStringList { QString::fromStdString(Reference::permutations(n)),
                                     QString::fromStdString(Reference::variations(n, k)),
                                     QString::fromStdString(Reference::combinations(n, k)) };
            expected << expected[form.RadioPerm->isChecked() ? 0 : form.RadioVar->isChecked() ? 1 : 2];
        }
        for (int f = 0; f < fields.size(); ++f) {
            if (!presses.isEmpty())
                typedInto[f] = false;
            else if (fields[f]->text() != before[f])
                typedInto[f] = true;
            if (!typedInto[f] && fields[f]->text() != expected[f]) {
                const QString what = QString("%1 shows \"%2\", not \"%3\"")
                                         .arg(fields[f]->objectName(), fields[f]->text(), expected[f]);
                QFAIL(RandomInput::failure(seed, events, i, what).constData());
            }
        }
        if (QApplication::activeModalWidget())
            QFAIL(RandomInput::failure(seed, events, i, "a message box appeared").constData());
    }
    // A run that never computed would prove little.
    QVERIFY2(computations > 20, qPrintable(QString::number(computations)));
}

FORMS_TEST_MAIN(tst_VelnarRandom)
#include "tst_random.moc"
