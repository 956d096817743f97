// SPDX-License-Identifier: MIT
#pragma once

#include "formfonts.h"

#include <QApplication>
#include <QTranslator>

#include <exception>
#include <memory>
#include <vector>

class QWidget;

// The application object: it owns the program's forms, runs the message loop, and is the default
// handler for exceptions: the message is shown, and the loop goes on. A form's handler hands its
// exceptions over through TForm::handle(), before they could unwind through the toolkit's frames,
// which are built without exception support; notify() catches whatever escapes anyway.
// The programs take no arguments, so the toolkit sees none either (its -style, -reverse and
// -platform would change the window); the environment still chooses the platform.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    // The running application object, or nullptr when the application is not a TApplication.
    static TApplication *instance();

    void Initialize();

    // Creates a form from its stored description and stores it in reference. The first form
    // created becomes the main window.
    template <class Form>
    void CreateForm(Form *&reference)
    {
        std::unique_ptr<Form> form;
        {
            const FormFonts::Building building;
            form = std::make_unique<Form>();
        }
        reference = form.get();
        adoptForm(std::move(form));
    }

    // Shows the main window and runs the message loop until Terminate() is called or the main
    // window is closed. Returns the program's exit status. On a page it never returns, and the
    // loop's frames must stay on the stack: main() calls it, and it calls the loop, without a
    // place an exception could be caught.
    int Run() noexcept;
    void Terminate();

    QWidget *mainForm() const;

    // Shows the message of the exception to the user. While Run() first shows the main window,
    // the program cannot start, and ends with the message on standard error.
    void handleException(const std::exception_ptr &exception);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void adoptForm(std::unique_ptr<QWidget> form);

    QTranslator m_toolkitTexts;
    std::vector<std::unique_ptr<QWidget>> m_forms;
    bool m_terminated = false;
};
