// SPDX-License-Identifier: MIT
// The yardstick for launching: a bare Qt window of a given client size with a dozen line edits.
//   bare_window WIDTH HEIGHT
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLineEdit>
#include <QWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bare_window WIDTH HEIGHT\n");
        return 2;
    }
    QApplication application(argc, argv);
    // The fonts a program carries, where it carries any (on a web page), as the programs add them.
    const QDir embedded(QStringLiteral(":/kalkulacky/fonts"));
    for (const QString &file : embedded.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(embedded.filePath(file));
    const int width = QString(argv[1]).toInt();
    const int height = QString(argv[2]).toInt();
    QWidget window;
    window.resize(width, height);
    for (int i = 0; i < 12; ++i) {
        auto *edit = new QLineEdit(QString::number(i), &window);
        edit->setGeometry(8 + (i % 3) * (width / 3), 8 + (i / 3) * (height / 4), width / 3 - 16, 21);
    }
    window.show();
    return application.exec();
}
