// SPDX-License-Identifier: MIT
// The yardstick for launching: a bare Qt window of a given client size with a dozen line edits.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int width = argc > 2 ? QString(argv[1]).toInt() : 366;
    const int height = argc > 2 ? QString(argv[2]).toInt() : 187;
    QWidget window;
    window.resize(width, height);
    for (int i = 0; i < 12; ++i) {
        auto *edit = new QLineEdit(QString::number(i), &window);
        edit->setGeometry(8 + (i % 3) * (width / 3), 8 + (i / 3) * (height / 4), width / 3 - 16, 21);
    }
    window.show();
    return application.exec();
}
