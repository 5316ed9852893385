/*
 * Builds the four number-check dialogs from one layout, each set apart by a constant Particulars
 * table. The constructor only names the dialog. build() creates the panel, the grey area, the
 * logo, the instruction, the edit and the two buttons from the table's sizes, and each accessor
 * calls ensureBuilt before returning its control. Controlla passes the edit's text to the table's
 * verdict function and shows the answer in a message box. The dialog closes afterwards unless the
 * verdict asks to stay open. The checkdialogs openers choose the dialog and prefill its edit.
 */
#include "common/CheckDialog.h"

#include "common/Artwork.h"
#include "common/ControlText.h"
#include "common/FormatSettings.h"
#include "common/Gradients.h"
#include "common/KeyFilters.h"
#include "common/Placing.h"
#include "common/StartOfValue.h"
#include "common/TypingLimit.h"
#include "common/TypingRules.h"
#include "common/services/Messages.h"
#include "core/text/Text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace {

// The dialog keeps only a reference to its table (m_p), so these tables must live at namespace
// scope for as long as any dialog does. The codice fiscale table allows 16 characters, typed
// upper-case and trimmed, with no digit filter.
const TCheckDialog::Particulars kCodFisc = {
    "frmCodFisc",
    " Controllo codice fiscale",
    {478, 254},
    {453, 222},
    {437, 169},
    73,
    "Immettere il codice fiscale e premere il pulsante di controllo.",
    "txtCodFisc",
    "Codice fiscale",
    233,
    16,
    true,
    false,
    &checks::CodiceFiscaleVerdict,
};

// The partita IVA table uses the digits-only filter without upper-casing, and allows 11
// characters.
const TCheckDialog::Particulars kPartitaIva = {
    "frmPartitaIva",
    " Controllo partita IVA",
    {480, 254},
    {453, 222},
    {437, 169},
    73,
    "Immettere il numero di partita IVA e premere il pulsante di controllo.",
    "txtPartitaIva",
    "Partita IVA",
    233,
    11,
    false,
    true,
    &checks::PartitaIvaVerdict,
};

const TCheckDialog::Particulars kCarta = {
    "frmCarta",
    " Controllo carta di credito",
    {519, 254},
    {490, 222},
    {473, 169},
    73,
    "Immettere il numero di carta di credito e premere il pulsante di controllo.",
    "txtNumero",
    "Numero della carta di credito",
    271,
    30,
    true,
    true,
    &checks::CreditCardVerdict,
};

// The IBAN table needs the widest layout: a 359-pixel edit, an 85-pixel logo and a taller client
// area.
const TCheckDialog::Particulars kIban = {
    "frmIban",
    " Controllo IBAN",
    {608, 270},
    {577, 238},
    {561, 185},
    85,
    "Immettere l'IBAN e premere il pulsante di controllo.",
    "txtIban",
    "IBAN",
    359,
    27,
    true,
    false,
    &checks::IbanVerdict,
};

// Margin between the panel, the grey area and what they hold.
constexpr int kMargin = 8;

QFont faceOf(const char *family, int points, bool bold = false)
{
    QFont f{QString::fromLatin1(family)};
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// The designed faces need more room here than the dialogs leave them: a 16-character code in
// Courier New 20 is wider than its 233-pixel edit, and the longer instructions than their line.
// A text that does not fit is drawn a little smaller instead, never below half its size, so
// the desk reads the whole instruction and sees the whole code it checks.
void fitToRoom(QWidget *w, const QString &text, int room, int designedPoints)
{
    QFont f = w->font();
    // Every call starts again from the designed size, so a text that gets shorter grows back to
    // full size.
    qreal points = designedPoints;
    f.setPointSizeF(points);
    // The loop stops once the text fits or the size reaches half. For 20 points it steps 19.5, 19,
    // … down to 10 at the smallest, and stops there because 10 is not greater than 10.
    while (points > designedPoints / 2.0 && QFontMetricsF(f).horizontalAdvance(text) > room) {
        points -= 0.5;
        f.setPointSizeF(points);
    }
    w->setFont(f);
}

} // namespace

TCheckDialog::TCheckDialog(const Particulars &particulars, QWidget *parent)
    : LazyForm<QDialog>(parent), m_p(particulars)
{
    // Only the object name is set here; every control is created later, in build().
    setObjectName(QLatin1String(m_p.formName));
}

void TCheckDialog::build()
{
    setWindowTitle(QString::fromUtf8(m_p.caption));
    resize(m_p.client);
    forms::applyFormatSettings();
    forms::setFixedDialogFrame(this);
    forms::setVerticalGradient(this, forms::SteelBlue(), Qt::white);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("panContainer"));
    // The panel is centred in the client area. For the codice fiscale it sits at ((478-453)/2,
    // (254-222)/2) = (12, 16).
    panel->setGeometry((m_p.client.width() - m_p.panel.width()) / 2,
                       (m_p.client.height() - m_p.panel.height()) / 2, m_p.panel.width(),
                       m_p.panel.height());

    auto *area = new QFrame(panel);
    area->setObjectName(QStringLiteral("shpSfondo"));
    area->setGeometry(kMargin, kMargin, m_p.area.width(), m_p.area.height());
    area->setStyleSheet(QStringLiteral("#shpSfondo { background: #F3F1F1; }"));

    // inner is the usable width of the grey area. For the codice fiscale it is 437 - 16 = 421.
    const int inner = m_p.area.width() - 2 * kMargin;
    auto *logo = new QLabel(area);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setGeometry(kMargin, kMargin, inner, m_p.logoHeight);
    logo->setAlignment(Qt::AlignCenter);
    forms::setPixmapOnShow(logo, QStringLiteral(":/img/logo_wide.svg"));

    m_title = new QLabel(QString::fromUtf8(m_p.instruction), area);
    m_title->setObjectName(QStringLiteral("lblTitolo"));
    m_title->setFont(faceOf("Arial", 12));
    // The instruction line sits 4 pixels below the logo and is 22 pixels high.
    m_title->setGeometry(kMargin, kMargin + m_p.logoHeight + 4, inner, 22);
    fitToRoom(m_title, m_title->text(), inner, 12);

    constexpr int kStripHeight = 50;
    auto *strip = new QFrame(area);
    strip->setObjectName(QStringLiteral("shpStriscia"));
    strip->setFrameShape(QFrame::Box);
    // The strip sits at the bottom of the grey area. For the codice fiscale its top is 169 - 8 -
    // 50 = 111.
    strip->setGeometry(kMargin, m_p.area.height() - kMargin - kStripHeight, inner, kStripHeight);

    m_edit = new QLineEdit(strip);
    m_edit->setObjectName(QLatin1String(m_p.editName));
    m_edit->setFont(faceOf("Courier New", 20, true));
    // The 36-pixel edit inside the 50-pixel strip leaves 7 pixels above and below it.
    m_edit->setGeometry(kMargin, 7, m_p.editWidth, 36);
    m_edit->setAccessibleName(QString::fromUtf8(m_p.editAccessibleName));
    m_title->setBuddy(m_edit);
    // Every change of the text refits the edit's font, from 20 points, to the room inside the
    // edit.
    connect(m_edit, &QLineEdit::textChanged, m_edit, [this](const QString &text) {
        fitToRoom(m_edit, text, fields::textRoomOf(m_edit), 20);
    });

    m_check = new QPushButton(QStringLiteral("Controlla"), strip);
    m_check->setObjectName(QStringLiteral("btnControlla"));
    // Controlla is right-aligned in the strip. For the codice fiscale x = 421 - 8 - 160 = 253,
    // just past the edit, which ends at 8 + 233 = 241.
    m_check->setGeometry(inner - kMargin - 160, 11, 160, 28);

    m_close = new QPushButton(QStringLiteral("Chiudi"), panel);
    m_close->setObjectName(QStringLiteral("btnChiudi"));
    // Chiudi sits below the grey area, right-aligned in the panel. For the codice fiscale it is at
    // (453 - 8 - 116, 8 + 169 + 8) = (329, 185) and ends at 213, inside the panel's 222.
    m_close->setGeometry(m_p.panel.width() - kMargin - 116, kMargin + m_p.area.height() + kMargin,
                         116, 28);
    // Enter in the edit only moves to "Controlla"; it must not press a default button.
    m_close->setAutoDefault(false);

    fields::setTypingLimit(m_edit, m_p.typingLimit);
    if (m_p.digitsOnly)
        fields::installDigitsOnlyFilter(m_edit);
    if (m_p.upperTrimmed)
        fields::installUpperTrimmedTyping(m_edit);
    fields::installEnterToButton(m_edit, m_check);
    // Tab runs edit, Controlla, Chiudi.
    setTabOrder(m_edit, m_check);
    setTabOrder(m_check, m_close);

    connect(m_check, &QPushButton::clicked, this, &TCheckDialog::btnControllaClick);
    connect(m_close, &QPushButton::clicked, this, &TCheckDialog::btnChiudiClick);
}

QLineEdit *TCheckDialog::edit() const
{
    ensureBuilt();
    return m_edit;
}

QLabel *TCheckDialog::lblTitolo() const
{
    ensureBuilt();
    return m_title;
}

QPushButton *TCheckDialog::btnControlla() const
{
    ensureBuilt();
    return m_check;
}

QPushButton *TCheckDialog::btnChiudi() const
{
    ensureBuilt();
    return m_close;
}

void TCheckDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The dialog is centred after the base class has shown it. Focus then goes to the edit so the
    // desk can type straight away.
    forms::centreOnScreen(this);
    m_edit->setFocus(Qt::OtherFocusReason);
}

void TCheckDialog::btnControllaClick()
{
    const checks::Verdict v = m_p.verdict(m_edit->text());
    // Only an Information verdict gets an information box; every other kind gets a warning.
    if (v.kind == checks::Verdict::Information)
        msg::Information(v.text);
    else
        msg::Warning(v.text);
    // A verdict that keeps the dialog open puts the focus back in the edit for a correction.
    if (v.keepOpen) {
        m_edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    close();
}

void TCheckDialog::btnChiudiClick()
{
    close();
}

// Each concrete dialog only binds its table; layout and behaviour come from TCheckDialog.
TfrmCodFisc::TfrmCodFisc(QWidget *parent) : TCheckDialog(kCodFisc, parent) {}
TfrmPartitaIva::TfrmPartitaIva(QWidget *parent) : TCheckDialog(kPartitaIva, parent) {}
TfrmCarta::TfrmCarta(QWidget *parent) : TCheckDialog(kCarta, parent) {}
TfrmIban::TfrmIban(QWidget *parent) : TCheckDialog(kIban, parent) {}

namespace checkdialogs {

QString trimmedTextOf(const QWidget *field)
{
    // fields::textOf reads an edit, an editable combo or a label alike.
    return text::Trim(fields::textOf(field));
}

void openTaxCodeCheck(QWidget *owner, const QWidget *txtCodFisc)
{
    const QString t = trimmedTextOf(txtCodFisc);
    // The emptiness test comes first, so an empty text opens the codice fiscale dialog whatever
    // IsAllDigits says of it. Both dialogs receive the trimmed text.
    if (!t.isEmpty() && text::IsAllDigits(t))
        openCheckWith<TfrmPartitaIva>(owner, t);
    else
        openCheckWith<TfrmCodFisc>(owner, t);
}

} // namespace checkdialogs
