#pragma once

#include <QWidget>

// Base of the application windows that return to the launcher when closed.
class TAppWindow : public QWidget {
    Q_OBJECT
public:
    explicit TAppWindow(QWidget *parent = nullptr);

protected:
    // Runs before the launcher is shown again; the planner and contracts save here. False
    // keeps the window open (the desk chose to stay after a save that failed).
    virtual bool beforeBackToLauncher() { return true; }
    // The window shown when this one closes: the launcher, or what a menu's choice names
    // (nothing at all for a choice it does not know).
    virtual QWidget *windowAfterClose() const;
    void closeEvent(QCloseEvent *e) override;
};

namespace forms {

// The launcher: shown after the login and whenever an application window closes. Whoever
// creates it hands it over here (the shared windows do not include it); null before that and
// once it is gone.
void setLauncher(QWidget *launcher);
QWidget *launcher();
// Ends the run (the launcher's close, its exit picture, the login's "Esci").
void terminateApplication();
// How many times the run was asked to end: tests read it, since they run no event loop.
int terminationRequests();

} // namespace forms
