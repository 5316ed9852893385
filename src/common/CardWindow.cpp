/*
 * Gives each archive card its shared window frame and its record-card buttons. The constructor
 * maximizes the window and paints its gradient. setupCard, called by the card once its form
 * exists, finds the status line and the number label and creates the CardController. It then
 * connects the operation buttons found on the form to the virtual slots and dresses the navigation
 * bar. Each slot only forwards to the controller, so a card that overrides one can add steps
 * around an operation.
 */
#include "common/CardWindow.h"

#include "common/AccessibleLabels.h"
#include "common/Artwork.h"
#include "common/FocusLook.h"
#include "common/FormatSettings.h"
#include "common/Gradients.h"
#include "common/Hints.h"

#include <QAbstractButton>
#include <QFont>
#include <QLabel>

TCardWindow::TCardWindow(QWidget *parent) : LazyForm<TAppWindow>(parent)
{
    setWindowState(Qt::WindowMaximized);
    forms::setVerticalGradient(this, forms::SteelBlue(), Qt::white);
}

void TCardWindow::setupCard(const records::RecordLayout &layout, std::function<QString()> path,
                            MessageKind accessErrorKind)
{
    forms::applyFormatSettings();
    m_panInfo = findChild<QLabel *>(QStringLiteral("panInfo"));
    if (m_panInfo && m_panInfo->font().family() == QLatin1String("Tahoma")) {
        // Tahoma where it exists; elsewhere a face of the same narrow build, so the longest
        // hint still fits the status line.
        QFont info = m_panInfo->font();
        info.setFamilies(
            {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
        m_panInfo->setFont(info);
    }
    // lblPosizione must exist on every card (asserted). It gets a default accessible name when the
    // form leaves it empty.
    auto *number = findChild<QLabel *>(QStringLiteral("lblPosizione"));
    Q_ASSERT(number);
    forms::setDataLabel(number, number->accessibleName().isEmpty()
                                    ? QStringLiteral("Numero della scheda")
                                    : number->accessibleName());
    // The controller is created before any button is connected, so no slot can run while m_card is
    // still empty.
    m_card =
        std::make_unique<CardController>(this, number, layout, std::move(path), accessErrorKind);
    // Each entry pairs an object name with a member-function pointer. Connecting to a virtual slot
    // calls the card's override, if it has one.
    const std::pair<const char *, void (TCardWindow::*)()> ops[] = {
        {"cmdPrimo", &TCardWindow::cmdPrimoClick},
        {"cmdIndietro", &TCardWindow::cmdIndietroClick},
        {"cmdAvanti", &TCardWindow::cmdAvantiClick},
        {"cmdUltimo", &TCardWindow::cmdUltimoClick},
        {"cmdNuovo", &TCardWindow::cmdNuovoClick},
        {"cmdDuplica", &TCardWindow::cmdDuplicaClick},
        {"cmdSalva", &TCardWindow::cmdSalvaClick},
        {"cmdEsci", &TCardWindow::cmdEsciClick}};
    // A button missing from the form is skipped, so a card without, say, cmdDuplica simply has no
    // duplicate.
    for (const auto &[name, slot] : ops)
        if (auto *b = findChild<QAbstractButton *>(QLatin1String(name)))
            connect(b, &QAbstractButton::clicked, this, slot);
    // The navigation bar reads the same on every card.
    setupButtons({
        {"cmdPrimo", ":/img/btn_primo.svg", "Prima scheda",
         "Visualizza la prima scheda in archivio."},
        {"cmdIndietro", ":/img/btn_indietro.svg", "Scheda precedente",
         "Visualizza la scheda precedente in archivio."},
        {"cmdAvanti", ":/img/btn_avanti.svg", "Scheda successiva",
         "Visualizza la scheda successiva in archivio."},
        {"cmdUltimo", ":/img/btn_ultimo.svg", "Ultima scheda",
         "Visualizza l'ultima scheda in archivio."},
    });
}

void TCardWindow::setupButtons(std::initializer_list<Button> buttons)
{
    for (const Button &b : buttons) {
        auto *w = findChild<QAbstractButton *>(QLatin1String(b.name));
        if (!w)
            continue;
        forms::setPicture(w, QString::fromUtf8(b.icon), QString::fromUtf8(b.accessibleName));
        // A null or empty hint, or a window without panInfo, leaves the button with no status
        // sentence.
        if (m_panInfo && b.hint && *b.hint)
            forms::setHint(m_panInfo, w, QString::fromUtf8(b.hint));
    }
}

void TCardWindow::installHighlights()
{
    // findChildren searches the whole window tree, nested frames included.
    for (QWidget *w : findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (!name.startsWith(QLatin1String("txt")))
            continue;
        // The partner name swaps the three-letter prefix: "txtTarga" looks for "effTarga". A txt
        // control with no eff partner gets no highlight.
        if (auto *eff = findChild<QWidget *>(QStringLiteral("eff") + name.mid(3)))
            fields::installFocusHighlight(w, eff);
    }
}

void TCardWindow::clearHintOver(std::initializer_list<QWidget *> areas)
{
    // Without a status line this does nothing.
    if (m_panInfo)
        forms::clearsHint(m_panInfo, areas);
}

void TCardWindow::cmdPrimoClick()
{
    // The Outcome is dropped here. A card that needs it overrides the slot and calls card()
    // itself.
    m_card->first();
}
void TCardWindow::cmdIndietroClick()
{
    m_card->previous();
}
void TCardWindow::cmdAvantiClick()
{
    m_card->next();
}
void TCardWindow::cmdUltimoClick()
{
    m_card->last();
}
void TCardWindow::cmdNuovoClick()
{
    m_card->newRecord();
}
void TCardWindow::cmdDuplicaClick()
{
    m_card->duplicate();
}
void TCardWindow::cmdSalvaClick()
{
    m_card->save();
}
void TCardWindow::cmdEsciClick()
{
    // Exit only closes the window; nothing is saved on the way out.
    close();
}
