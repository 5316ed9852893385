/*
 * Builds the privacy notice dialog in code from the kEdits table. Each row yields a caption label
 * and a line edit at the row's coordinates; the edit is registered by object name in m_edits and
 * chained for Enter and Tab in table order. presetFrom copies the contract window's control texts
 * into the edits. btnStampaClick prints a notice built from this dialog's own current texts, so
 * corrections made here reach the print. The accessors and presetFrom call ensureBuilt first, so
 * they work before the dialog has ever been shown.
 */
#include "contracts/Privacy.h"

#include "common/Artwork.h"
#include "common/Dialogs.h"
#include "common/FocusLook.h"
#include "common/Fonts.h"
#include "common/Gradients.h"
#include "common/KeyFilters.h"
#include "common/Placing.h"
#include "common/TypingLimit.h"
#include "common/TypingRules.h"
#include "common/services/Printing.h"
#include "core/contracts/ContractPrints.h"
#include "core/text/Text.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

// One row per edit: the object names of the edit and its caption, the caption text, the geometry,
// whether the text is centred, the typing limit and the contract control the preset reads.
struct Edit {
    const char *name;
    const char *label;
    const char *caption;
    // left and top place the 22-pixel-high edit, and width is shared by the edit and its caption.
    int left, top, width;
    bool centred;
    // Handed to setTypingLimit; for example, 16 for the fiscal code and 2 for the province.
    int maxLength;
    const char *source; // the contract window's control it starts from
};

// In tab and Enter order.
const Edit kEdits[] = {
    {"txtData", "lblCampo002", "Data stipula contratto:", 94, 110, 172, true, 10, "txtData"},
    {"txtDitta", "lblCampo003", "Locatore (rigo 1):", 284, 110, 300, false, 250, "txtDitta"},
    {"txtNumContratto", "lblCampo001", "Locatore (rigo 2):", 34, 166, 550, false, 250,
     "txtNumContratto"},
    {"txtCliente", "lblCampo004", "Cliente:", 34, 222, 350, false, 120, "txtCliente"},
    {"txtCodFisc", "lblCampo005", "Codice fiscale:", 400, 222, 184, false, 16, "txtCodFisc"},
    {"txtDataNasc", "lblCampo006", "Data di nascita:", 34, 278, 130, true, 30, "txtDataNasc"},
    {"txtComuneNasc", "lblCampo007", "Comune di nascita:", 182, 278, 322, false, 50,
     "txtComuneNasc"},
    {"txtProvNasc", "lblCampo008", "Prov.", 522, 278, 62, false, 2, "txtProvNasc"},
    {"txtPrivacy", "lblCampo009", "Titolare privacy:", 34, 334, 550, false, 120, "txtPrivacy"},
    {"txtLuogoFirma", "lblCampo010", "Luogo:", 34, 390, 220, false, 120, "txtLuogo"},
    {"txtDataFirma", "lblCampo011", "Data:", 268, 390, 172, true, 10, "txtData"},
};

} // namespace

// The constructor only stores the owner; every widget is created later in build().
TfrmPrivacy::TfrmPrivacy(QWidget *owner) : LazyForm<QDialog>(owner) {}

void TfrmPrivacy::build()
{
    setWindowTitle(QStringLiteral(" Informativa sulla Privacy"));
    setFixedSize(647, 523);
    forms::setFixedDialogFrame(this);
    forms::setVerticalGradient(this, forms::SteelBlue(), Qt::white);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("panContainer"));
    panel->setGeometry(14, 14, 618, 448);
    auto *body = new QFrame(panel);
    body->setObjectName(QStringLiteral("shpCorpo"));
    body->setGeometry(14, 14, 590, 420);
    // The ID selector keeps the white fill on this frame alone and not on other frames.
    body->setStyleSheet(QStringLiteral("QFrame#shpCorpo { background: white; }"));

    auto *heading =
        new QLabel(QStringLiteral("INFORMATIVA PER IL TRATTAMENTO DEI DATI PERSONALI"), panel);
    heading->setObjectName(QStringLiteral("icoTitolo"));
    heading->setGeometry(24, 24, 570, 30);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(forms::verdana(12, true));
    auto *subheading = new QLabel(QStringLiteral("CON NOTIFICAZIONE RIGUARDANTE L'UTILIZZO DI "
                                                 "SISTEMI DI GEOLOCALIZZAZIONE (GPS)"),
                                  panel);
    subheading->setObjectName(QStringLiteral("icoSottotitolo"));
    subheading->setGeometry(24, 56, 570, 20);
    subheading->setAlignment(Qt::AlignCenter);
    subheading->setFont(forms::verdana(8, false));
    auto *icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("icoContratto"));
    icon->setGeometry(34, 92, 43, 46);
    forms::setPixmapOnShow(icon, QStringLiteral(":/img/btn_privacy.svg"));

    // Collects the edits in table order; the same list later drives both the Enter chain and the
    // tab order.
    QList<QWidget *> chain;
    for (const Edit &e : kEdits) {
        auto *label = new QLabel(QString::fromUtf8(e.caption), panel);
        label->setObjectName(QString::fromLatin1(e.label));
        // The caption sits 18 pixels above its edit and is 16 high. For example, the txtCliente
        // row at top 222 puts its caption at 204.
        label->setGeometry(e.left, e.top - 18, e.width, 16);
        label->setFont(forms::verdana(8, false));
        label->setStyleSheet(QStringLiteral("color: #00008B;"));
        auto *edit = new QLineEdit(panel);
        edit->setObjectName(QString::fromLatin1(e.name));
        edit->setGeometry(e.left, e.top, e.width, 22);
        edit->setFont(forms::verdana(12, true));
        // Rows flagged as centred, the three date fields, are centred; every other row is
        // left-aligned and vertically centred.
        edit->setAlignment(e.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        label->setBuddy(edit);
        // The accessible name is the caption without its colon, for example "Cliente" or "Prov.".
        edit->setAccessibleName(QString::fromUtf8(e.caption).remove(u':'));
        fields::setTypingLimit(edit, e.maxLength);
        fields::installStyledBackground(edit);
        // The key is the object name, which edit() and presetFrom look up later.
        m_edits.insert(edit->objectName(), edit);
        chain << edit;
    }
    fields::installEnterChain(chain);
    // Only the fiscal code and the province get upper-case, trimmed typing.
    fields::installUpperTrimmedTyping(m_edits.value(QStringLiteral("txtCodFisc")));
    fields::installUpperTrimmedTyping(m_edits.value(QStringLiteral("txtProvNasc")));

    m_close = new QPushButton(QStringLiteral("Chiudi"), this);
    m_close->setObjectName(QStringLiteral("btnChiudi"));
    m_close->setGeometry(14, 472, 161, 33);
    // With autoDefault off, a focused button does not become the dialog's default for Enter, which
    // leaves Enter to the edits' chain.
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &TfrmPrivacy::btnChiudiClick);
    m_print = new QPushButton(QStringLiteral("Stampa"), this);
    m_print->setObjectName(QStringLiteral("btnStampa"));
    m_print->setGeometry(471, 472, 161, 33);
    m_print->setAutoDefault(false);
    connect(m_print, &QPushButton::clicked, this, &TfrmPrivacy::btnStampaClick);

    // Tab moves through the edits in table order, then to Chiudi, then to Stampa. chain.last()
    // needs kEdits to be non-empty.
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    setTabOrder(chain.last(), m_close);
    setTabOrder(m_close, m_print);
}

QLineEdit *TfrmPrivacy::edit(const QString &name) const
{
    ensureBuilt();
    // QHash::value gives null for a name that was never inserted.
    return m_edits.value(name);
}

QPushButton *TfrmPrivacy::btnStampa() const
{
    ensureBuilt();
    return m_print;
}

QPushButton *TfrmPrivacy::btnChiudi() const
{
    ensureBuilt();
    return m_close;
}

void TfrmPrivacy::presetFrom(const QWidget *contract)
{
    ensureBuilt();
    // The texts are read once from the contract window. Each edit takes the trimmed text of its
    // source control, so txtLuogoFirma reads txtLuogo, and both txtData and txtDataFirma read
    // txtData.
    const report::ControlText texts = printing::ControlTexts(contract);
    for (const Edit &e : kEdits)
        m_edits.value(QString::fromLatin1(e.name))
            ->setText(text::Trim(texts(QString::fromLatin1(e.source))));
}

void TfrmPrivacy::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous shows skip centring and refocusing, so a restored dialog keeps its place and
    // focus.
    if (e->spontaneous())
        return;
    forms::centreOnScreen(this);
    // Focus starts on Stampa, not on an edit.
    m_print->setFocus(Qt::OtherFocusReason);
}

void TfrmPrivacy::btnStampaClick()
{
    // The document is built from ControlTexts(this), that is from these edits, not from the
    // contract. close() runs once printDocument returns, whatever the outcome.
    printing::printDocument(
        this, [this] { return contracts::PrivacyNotice(printing::ControlTexts(this)); },
        printing::PrintFailed());
    close();
}

void TfrmPrivacy::btnChiudiClick()
{
    close();
}
