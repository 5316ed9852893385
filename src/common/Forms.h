#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QLabel;
class QToolButton;
class QLineEdit;

// The behaviours every window shares: gradient background, status hints, close buttons,
// the return to the launcher, buttons that enable themselves on text, modal openers.
class QApplication;

namespace forms {

// Window without title-bar buttons and with a fixed size, as the small dialogs are.
void setFixedDialogFrame(QWidget *w);
void centreOnScreen(QWidget *w);
// A card's picture buttons join the Tab ring after its last field, in the order given, so the
// desk can reach Salva and Esci without the mouse; a click still leaves the focus where it was.
void appendToTabRing(QWidget *lastField, const QList<QWidget *> &buttons);
// Installed once on the application: the picture button with the keyboard focus is ringed, as
// a picture shows no focus of its own.
void installPictureFocusRing(QApplication *application);
// Centred on the window that owns it, or on the screen when nobody does.
void centreOnOwner(QWidget *w);

// The status line `panInfo` shows hint while the mouse is over control; the hint is also the
// control's accessible description, so screen readers announce it.
void setHint(QLabel *panInfo, QWidget *control, const QString &hint);
// Moving the mouse over these empties the status line.
void clearsHint(QLabel *panInfo, std::initializer_list<QWidget *> areas);

// A picture button: its icon, the hand cursor, and an accessible name saying what it does.
void setPicture(QAbstractButton *button, const QString &resource, const QString &accessibleName);

// A decorative picture, drawn when the label is first shown.
void setPixmapOnShow(QLabel *label, const QString &resource);

// A style sheet set when the control is first shown: a control that may never be shown (the
// highlight of a field never entered) costs no style of its own.
void setStyleSheetOnShow(QWidget *w, const QString &sheet);

// The button is enabled exactly when every edit's trimmed text is not empty.
void enableOnText(QAbstractButton *button, std::initializer_list<QLineEdit *> edits);

// The windows' Verdana (DejaVu Sans where Verdana is missing).
QFont verdana(int points, bool bold);

// A picture button built in code: its place, and the picture and name of setPicture().
QToolButton *makePictureButton(QWidget *parent, const char *name, const QRect &where,
                               const QString &resource, const QString &accessibleName);

// The program's steel blue, where its windows' gradients begin.
inline QColor SteelBlue()
{
    return QColor(0x46, 0x82, 0xB4);
}

// Paints a vertical gradient behind a window or panel.
class GradientFilter;
void setVerticalGradient(QWidget *w, const QColor &top, const QColor &bottom);

// Qt's raster painting hands the long runs of a large fill (the edges of a list's scroll bars,
// a wide gradient) to the global thread pool and waits for them. The pool starts its threads at
// their first use and ends them after half a minute idle, so the first list drawn after a pause
// waited for new threads before it showed. keepPaintHelpers(), once before the first window,
// keeps every thread the pool starts; startPaintHelpers() starts them all, once in the process.
void keepPaintHelpers();
void startPaintHelpers();

// Process-wide formats: dates "dd/mm/yyyy" and the decimal comma for every Qt widget that
// formats by locale (calendars, spin boxes). Our own routines never read the locale.
void applyFormatSettings();

} // namespace forms

// A secondary window opened for one use: created with its opener as owner, run modally, freed.
template <class T>
void openModal(QWidget *owner, const std::function<void(T &)> &setup = {})
{
    auto *dlg = new T(owner);
    dlg->setAttribute(Qt::WA_DeleteOnClose, false);
    if constexpr (requires { dlg->ensureBuilt(); })
        dlg->ensureBuilt();
    if (setup)
        setup(*dlg);
    dlg->exec();
    delete dlg;
}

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
// The launcher: shown after the login and whenever an application window closes. It is
// defined with the launcher, which the shared windows do not include.
QWidget *launcher();
// Ends the run (the launcher's close, its exit picture, the login's "Esci").
void terminateApplication();
// How many times the run was asked to end: tests read it, since they run no event loop.
int terminationRequests();
} // namespace forms

namespace forms {
// A link text and its icon: dark blue at rest, orange while the mouse button is held down on
// either, and a click runs onClick.
void makeLink(QLabel *link, QAbstractButton *icon, const QString &accessibleName,
              const std::function<void()> &onClick);
QColor linkRestColour();
QColor linkPressedColour();
} // namespace forms

// A window whose form is built on first use: when it is first shown or its controls are first
// reached through ui(). Every window exists from start-up, so building every form then would
// make start-up grow with each window the program gains.
template <class Base>
class LazyForm : public Base {
public:
    using Base::Base;

    void ensureBuilt() const
    {
        if (m_built)
            return;
        m_built = true;
        auto *self = const_cast<LazyForm *>(this);
        // A form sets its designed size, which would drop a maximized state asked for before.
        const Qt::WindowStates kept =
            self->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
        self->build();
        if (kept)
            self->setWindowState(self->windowState() | kept);
    }
    bool isBuilt() const { return m_built; }
    // A control the form holds in `member`, built first: control(&TfrmX::m_txtNome).
    template <class Window, class Control>
    Control *control(Control *Window::*member) const
    {
        ensureBuilt();
        return static_cast<const Window *>(this)->*member;
    }
    void setVisible(bool visible) override
    {
        if (visible)
            ensureBuilt();
        Base::setVisible(visible);
    }

protected:
    // Sets up the form and wires the window; runs once.
    virtual void build() = 0;

private:
    mutable bool m_built = false;
};

namespace forms {
// A label that shows data (record number, count, total): screen readers hear its name with its
// current value, "Numero della scheda: 12", and are told when the value changes. Its plain
// accessible name is replaced by that reading.
void setDataLabel(QLabel *label, const QString &name);
// Installs the reading of data labels; setDataLabel() does it on first use as well.
void installDataLabelReading();
// Installed once on the application: every label shows its text as plain text, never markup.
void installPlainTextLabels(QObject *application);
// A hidden label that holds a word for the program (who asked, where to go back): hidden, and
// kept out of what screen readers are given.
void setKeywordLabel(QLabel *label);
} // namespace forms
