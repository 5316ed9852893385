/*
 * Closing an application window first asks beforeBackToLauncher, and a refusal ignores the close;
 * otherwise the window that follows is shown before this one hides. The forms namespace keeps the
 * launcher and counts the requests to end the run.
 */
#include "common/AppWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>

TAppWindow::TAppWindow(QWidget *parent) : QWidget(parent) {}

QWidget *TAppWindow::windowAfterClose() const
{
    return forms::launcher();
}

void TAppWindow::closeEvent(QCloseEvent *e)
{
    if (!beforeBackToLauncher()) {
        e->ignore();
        return;
    }
    if (QWidget *next = windowAfterClose())
        next->show();
    hide();
    e->accept();
}

namespace forms {

namespace {
// A QPointer, so launcher() returns null once the launcher has been destroyed, not a dangling
// pointer.
QPointer<QWidget> g_launcher;
}

void setLauncher(QWidget *launcher)
{
    g_launcher = launcher;
}

QWidget *launcher()
{
    return g_launcher;
}

namespace {
int g_terminations = 0;
}

void terminateApplication()
{
    ++g_terminations;
    QCoreApplication::quit();
}

int terminationRequests()
{
    return g_terminations;
}

} // namespace forms
