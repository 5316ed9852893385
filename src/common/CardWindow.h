#pragma once

#include "common/AppWindow.h"
#include "common/Card.h"
#include "common/LazyForm.h"

#include <QString>

#include <initializer_list>
#include <memory>

class QLabel;

// What every archive card window shares: maximized with its gradient, the status line, the
// picture buttons with their hints, the focus highlights, and the seven card operations wired
// to their buttons (cmdPrimo, cmdIndietro, cmdAvanti, cmdUltimo, cmdNuovo, cmdDuplica,
// cmdSalva) plus cmdEsci. A card states its particulars in its constructor.
class TCardWindow : public LazyForm<TAppWindow> {
    Q_OBJECT
public:
    struct Button {
        const char *name;           // object name, e.g. "cmdSalva"
        const char *icon;           // resource, e.g. ":/img/btn_salva.svg"; empty keeps the design
        const char *accessibleName; // what it does, in Italian: "Salva"
        const char *hint;           // the status line's sentence
    };

    explicit TCardWindow(QWidget *parent = nullptr);

    CardController &card()
    {
        ensureBuilt();
        return *m_card;
    }

public slots:
    virtual void cmdPrimoClick();
    virtual void cmdIndietroClick();
    virtual void cmdAvantiClick();
    virtual void cmdUltimoClick();
    virtual void cmdNuovoClick();
    virtual void cmdDuplicaClick();
    virtual void cmdSalvaClick();
    virtual void cmdEsciClick();

protected:
    // Call once the form is set up: panInfo and lblPosizione are found by name; the buttons of
    // the seven operations and cmdEsci that exist on the form are connected.
    void setupCard(const records::RecordLayout &layout, std::function<QString()> path,
                   MessageKind accessErrorKind = MessageKind::Error);
    // Icons, hand cursor, accessible names and status hints of the window's picture buttons.
    void setupButtons(std::initializer_list<Button> buttons);
    // Every control named txtX with a sibling named effX gets the focus highlight.
    void installHighlights();
    // These areas empty the status line when the mouse moves over them.
    void clearHintOver(std::initializer_list<QWidget *> areas);
    QLabel *panInfo() const { return m_panInfo; }

private:
    std::unique_ptr<CardController> m_card;
    QLabel *m_panInfo = nullptr;
};
