#pragma once

#include <QApplication>

#include <memory>
#include <vector>

class QWidget;

// The application object: it owns the program's forms, runs the message loop, and is the default
// handler for an exception that escapes an event handler: the message is shown, the loop goes on.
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
        auto form = std::make_unique<Form>();
        reference = form.get();
        adoptForm(std::move(form));
    }

    // Shows the main window and runs the message loop until Terminate() is called or the main
    // window is closed. Returns the program's exit status.
    int Run();
    void Terminate();

    QWidget *mainForm() const;

    bool notify(QObject *receiver, QEvent *event) override;

protected:
    virtual void showException(const QString &message);

private:
    void adoptForm(std::unique_ptr<QWidget> form);

    std::vector<std::unique_ptr<QWidget>> m_forms;
    bool m_terminated = false;
};
