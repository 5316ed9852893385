#pragma once

#include "support/Recorders.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QWidget;

// A whole program in a temporary program folder: the window set created in its order, the
// recorders installed, and the login shown as at start-up.
class AppFixture {
public:
    AppFixture();
    ~AppFixture();

    QString folder() const;
    QString file(const QString &name) const;

    // Writes the password file holding this password (as the installation does).
    void writePassword(const QString &plain);
    // Logs in through the login window as the desk would.
    void login(const QString &plain = QStringLiteral("lanternapiombo"));

    MessageRecorder &messages() { return *m_services->messages; }
    ShellRecorder &shell() { return *m_services->shell; }
    FileDialogRecorder &files() { return *m_services->files; }
    PrintRecorder &prints() { return *m_services->prints; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<RecordedServices> m_services;
};

// Runs action once the next modal window is open, then closes it: for testing what a modal
// dialog shows. The callback gets the dialog.
void whenModalOpens(const std::function<void(QWidget *)> &action);

// A window's form is built on first use; tests that look controls up by name build it first.
template <class T>
T *built(T *window)
{
    window->ensureBuilt();
    return window;
}

class QAbstractButton;
// Logs in and opens a window from its launcher tile, as the desk does, then gives the window
// the size of a desk screen (the test screen is smaller), so all of it is in view.
void openFromLauncher(AppFixture &app, QAbstractButton *tile, QWidget *window);
