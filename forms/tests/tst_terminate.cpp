// SPDX-License-Identifier: MIT
// Terminate() ends the message loop for the rest of the process, so it is tested in a process
// of its own: any test of the loop after it would find the loop ended already.
#include "formstest.h"

#include "tapplication.h"
#include "tform.h"

#include <QTest>
#include <QTimer>

class tst_Terminate : public QObject {
    Q_OBJECT

private slots:
    void runEndsOnTerminate();
};

void tst_Terminate::runEndsOnTerminate()
{
    FORMS_SKIP_WHERE_THE_LOOP_NEVER_ENDS();
    TApplication *application = TApplication::instance();
    QVERIFY(application);
    TForm *form = nullptr;
    application->CreateForm(form);
    bool terminatedWhileShown = false;
    QTimer::singleShot(0, application, [application, form, &terminatedWhileShown] {
        terminatedWhileShown = form->isVisible();
        application->Terminate();
    });
    QCOMPARE(application->Run(), 0);
    QVERIFY(terminatedWhileShown);
    // The main window is still open, and yet the loop does not start again.
    QVERIFY(form->isVisible());
    bool ranAgain = false;
    QTimer::singleShot(0, application, [&ranAgain] {
        ranAgain = true;
        QCoreApplication::exit(1);
    });
    QCOMPARE(application->Run(), 0);
    QVERIFY(!ranAgain);
}

FORMS_TEST_MAIN(tst_Terminate)
#include "tst_terminate.moc"
