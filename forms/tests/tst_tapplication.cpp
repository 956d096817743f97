// SPDX-License-Identifier: MIT
#include "formstest.h"

#include "tapplication.h"
#include "tform.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

// A form with one button whose handler throws on its first click only.
class ThrowingForm : public TForm {
public:
    ThrowingForm()
    {
        button.setGeometry(10, 10, 80, 25);
        connect(&button, &QPushButton::clicked, this, [this] {
            handle([this] {
                if (++clicks == 1)
                    throw std::runtime_error("Hodnota mimo rozsah");
            });
        });
    }

    QPushButton button { QStringLiteral("Spustit"), this };
    int clicks = 0;
};

// An object whose event handler throws, with no handle() around it.
class ThrowingObject : public QObject {
public:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw 42;
        return QObject::event(event);
    }
};

// Closes the message box that the application object is about to show, and keeps its text.
class MessageReader {
public:
    MessageReader()
    {
        QTimer::singleShot(0, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                text = box->text();
                box->accept();
            }
        });
    }

    QString text;
};

} // namespace

class tst_TApplication : public QObject {
    Q_OBJECT

private slots:
    void init();

    void exceptionIsShownAndLoopGoesOn();
    void exceptionOutsideAHandlerIsShown();
    void toolkitTextsAreCzech();
    void pageHasOnlyTheFormsFace();
    void laterFormsAreNotTheMainWindow();
    void runEndsWhenMainWindowCloses();
};

// Every function finds the main window made: the first form created, as in a program.
void tst_TApplication::init()
{
    TApplication *application = TApplication::instance();
    QVERIFY(application);
    if (!application->mainForm()) {
        TForm *form = nullptr;
        application->CreateForm(form);
        QCOMPARE(application->mainForm(), form);
    }
}

void tst_TApplication::exceptionIsShownAndLoopGoesOn()
{
    ThrowingForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The message box is read and closed from the loop: on a desktop from its own loop inside
    // the click, on a page from the program's after the click.
    MessageReader message;
    QTest::mouseClick(&form.button, Qt::LeftButton);
    QTRY_COMPARE(message.text, QString("Hodnota mimo rozsah"));
    QCOMPARE(form.clicks, 1);

    QTest::mouseClick(&form.button, Qt::LeftButton);
    QCOMPARE(form.clicks, 2);
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_TApplication::exceptionOutsideAHandlerIsShown()
{
    ThrowingObject object;
    MessageReader message;
    QEvent event(QEvent::User);
    QCOMPARE(QCoreApplication::sendEvent(&object, &event), false);
    QTRY_COMPARE(message.text, QString("Neznámá chyba."));
}

void tst_TApplication::toolkitTextsAreCzech()
{
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text().section('\t', 0, 0);
    QVERIFY2(texts.contains("&Vložit"), qPrintable(texts.join(", ")));
}

void tst_TApplication::pageHasOnlyTheFormsFace()
{
    // The toolkit's web platform carries faces of its own, which no form draws with and the
    // build leaves out; a desktop has the system's.
    if (QGuiApplication::platformName() != QLatin1String("wasm"))
        QSKIP("the system's faces are there besides the forms'");
    const QStringList families = QFontDatabase::families();
    QVERIFY2(families == QStringList { FormsTest::formsFace() }, qPrintable(families.join(", ")));
}

void tst_TApplication::laterFormsAreNotTheMainWindow()
{
    TApplication *application = TApplication::instance();
    QWidget *main = application->mainForm();
    TForm *later = nullptr;
    application->CreateForm(later);
    QVERIFY(later);
    QVERIFY(later != main);
    QCOMPARE(application->mainForm(), main);
}

void tst_TApplication::runEndsWhenMainWindowCloses()
{
    FORMS_SKIP_WHERE_THE_LOOP_NEVER_ENDS();
    TApplication *application = TApplication::instance();
    QWidget *form = application->mainForm();
    // The loop shows the main window; closing it from inside the loop is what ends the loop.
    bool closedWhileShown = false;
    QTimer::singleShot(0, form, [form, &closedWhileShown] {
        closedWhileShown = form->isVisible();
        form->close();
    });
    QCOMPARE(application->Run(), 0);
    QVERIFY(closedWhileShown);
    QVERIFY(!form->isVisible());
}

FORMS_TEST_MAIN(tst_TApplication)
#include "tst_tapplication.moc"
