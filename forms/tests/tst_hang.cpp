// SPDX-License-Identifier: MIT
#include "formstest.h"

#include <QMessageBox>
#include <QTest>

// Hangs on purpose, as a test with a modal box that nobody closes would; CTest expects the time
// limit to end it with the function's name in the report.
class tst_Hang : public QObject {
    Q_OBJECT

private slots:
    void modalBoxLeftOpen();
};

void tst_Hang::modalBoxLeftOpen()
{
    QMessageBox box(QMessageBox::Information, "Zpráva", "Nikdo ji nezavře.");
    box.exec();
}

FORMS_TEST_MAIN(tst_Hang)
#include "tst_hang.moc"
