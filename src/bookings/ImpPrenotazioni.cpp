/*
 * Builds the booking import search: a year panel laid over the criteria, then the booking search
 * over the archive of the accepted year. build() adds the year panel and points the search source
 * at the hidden lblFile label, which btnApriClick fills with the archive path once a four-digit
 * year is accepted. The accessors call ensureBuilt() first, so any of them may trigger the build.
 */
#include "bookings/ImpPrenotazioni.h"

#include "bookings/TrovaPrenotazioni.h"
#include "common/KeyFilters.h"
#include "common/Pickers.h"
#include "common/TypingLimit.h"
#include "common/services/Messages.h"
#include "core/env/Environment.h"
#include "core/records/RecordLayout.h"
#include "core/text/Text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

// Bold, centred, word-wrapped label with the given point size, placed at an absolute rectangle
// inside the panel.
QLabel *note(QWidget *panel, const char *name, const QString &text, const QRect &where, int points)
{
    auto *l = new QLabel(text, panel);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(where);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    f.setPointSize(points);
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TfrmImpPrenotazioni::TfrmImpPrenotazioni(QWidget *parent) : TSearchWindow(parent) {}

TfrmImpPrenotazioni::~TfrmImpPrenotazioni() = default;

QString TfrmImpPrenotazioni::YearWarning()
{
    return QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
}

// Each accessor builds the form on first use, so callers get a widget rather than the null the
// member holds before build().
QWidget *TfrmImpPrenotazioni::panAnno() const
{
    ensureBuilt();
    return m_panAnno;
}
QLineEdit *TfrmImpPrenotazioni::txtAnno() const
{
    ensureBuilt();
    return m_txtAnno;
}
QPushButton *TfrmImpPrenotazioni::btnApri() const
{
    ensureBuilt();
    return m_btnApri;
}
QPushButton *TfrmImpPrenotazioni::btnClose() const
{
    ensureBuilt();
    return m_btnClose;
}
QLabel *TfrmImpPrenotazioni::lblFile() const
{
    ensureBuilt();
    return m_lblFile;
}

void TfrmImpPrenotazioni::build()
{
    setupList({.caption = QStringLiteral(" Importa dati da archivio annuale prenotazioni"),
               .title = QStringLiteral("Riepilogo prenotazione veicoli"),
               .hint = QStringLiteral(
                   "Per richiamare i dati di una scheda, selezionarla con un doppio clic.")});
    // The source path is read from m_lblFile each time it is asked for, so searches use the
    // archive of the last accepted year.
    setSource({&records::TRecPrenotazione(), lists::BookingLine(),
               [this] { return text::Trim(m_lblFile->text()); }});
    setupSearch({TfrmTrovaPrenotazioni::Criteria()});
    setKeywords({QStringLiteral("contratti_did_moto"), QStringLiteral("contratti_did_scooter")});

    // The year step lies over the criteria, in the same place, until a year is opened.
    m_panAnno = new QWidget(this);
    m_panAnno->setObjectName(QStringLiteral("panAnno"));
    // The year panel takes panAvvio's geometry and hides it; btnApriClick shows panAvvio again.
    m_panAnno->setGeometry(panAvvio()->geometry());
    panAvvio()->hide();
    const int w = m_panAnno->width();
    note(m_panAnno, "lblTitolo", QStringLiteral("Importa dati da archivio annuale prenotazioni"),
         QRect(20, 30, w - 40, 40), 16);
    note(m_panAnno, "lblNota01",
         QStringLiteral("Utilizzare questo ambiente per compilare il documento attingendo i dati "
                        "da una prenotazione."),
         QRect(40, 90, w - 80, 50), 11);
    note(m_panAnno, "lblNota02",
         QStringLiteral("N.B. Ciascun documento può importare i dati da una sola prenotazione."),
         QRect(40, 145, w - 80, 30), 11);
    auto *prompt =
        note(m_panAnno, "lblAnno", QStringLiteral("Indicare l'anno solare e premere Apri."),
             QRect(40, 200, w - 80, 30), 11);
    m_txtAnno = new QLineEdit(m_panAnno);
    m_txtAnno->setObjectName(QStringLiteral("txtAnno"));
    // Centres the 180-wide edit: on a panel 600 wide, x = 300 - 90 = 210, so it spans 210 to 390.
    m_txtAnno->setGeometry(w / 2 - 90, 245, 180, 60);
    m_txtAnno->setAlignment(Qt::AlignCenter);
    QFont big = m_txtAnno->font();
    big.setPointSize(28);
    big.setBold(true);
    m_txtAnno->setFont(big);
    m_txtAnno->setAccessibleName(QStringLiteral("Anno solare"));
    prompt->setBuddy(m_txtAnno);
    // These shape what is typed; btnApriClick still checks the text, since pasted input reaches it
    // too.
    fields::setTypingLimit(m_txtAnno, 4);
    fields::installDigitsOnlyFilter(m_txtAnno);

    auto button = [this](const char *name, const QString &text, const QRect &where) {
        auto *b = new QPushButton(text, m_panAnno);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(where);
        b->setFont(btnCerca()->font());
        return b;
    };
    m_btnApri = button("btnApri", QStringLiteral("Apri"), QRect(w / 2 - 75, 325, 150, 36));
    m_btnApri->setAccessibleName(QStringLiteral("Apri l'anno"));
    fields::installEnterToButton(m_txtAnno, m_btnApri);
    // A disabled Cerca at btnCerca's geometry does nothing during the year step; Chiudi takes
    // btnAnnulla's geometry and closes the window.
    auto *noCerca = button("btnNoCerca", QStringLiteral("Cerca"), btnCerca()->geometry());
    noCerca->setEnabled(false);
    m_btnClose = button("btnClose", QStringLiteral("Chiudi"), btnAnnulla()->geometry());
    // Hidden holder of the archive path read by the source lambda; its initial text is only a
    // placeholder.
    m_lblFile = new QLabel(QStringLiteral("lblFile"), m_panAnno);
    m_lblFile->setObjectName(QStringLiteral("lblFile"));
    m_lblFile->hide();
    setTabOrder(m_txtAnno, m_btnApri);
    setTabOrder(m_btnApri, m_btnClose);

    connect(m_btnApri, &QPushButton::clicked, this, &TfrmImpPrenotazioni::btnApriClick);
    connect(m_btnClose, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmImpPrenotazioni::showEvent(QShowEvent *e)
{
    TSearchWindow::showEvent(e);
    if (e->spontaneous())
        return;
    // Only shows the program asks for reset the year; a spontaneous one, such as a restore by the
    // window system, keeps what was typed. The year is zero-padded to four digits.
    m_txtAnno->setText(QStringLiteral("%1").arg(env::Today().year(), 4, 10, QLatin1Char('0')));
    m_txtAnno->setFocus(Qt::OtherFocusReason);
}

void TfrmImpPrenotazioni::btnApriClick()
{
    // The year becomes part of a file name: only four ASCII digits, typed or pasted.
    const QString year = m_txtAnno->text();
    // E.g. "24" fails on size and "20a4" on digits; either way only the warning shows.
    if (year.size() != 4 || !text::IsAllDigits(year)) {
        msg::Warning(YearWarning());
        m_txtAnno->setFocus(Qt::OtherFocusReason);
        return;
    }
    // For "2024" this is env::ProgramFile("2024.car"); then the criteria show, panContainer and
    // the year panel hide.
    m_lblFile->setText(env::ProgramFile(year + QStringLiteral(".car")));
    panAvvio()->show();
    panContainer()->hide();
    m_panAnno->hide();
    filterEdit(0)->setFocus(Qt::OtherFocusReason);
}

namespace pickers {

void OpenBookingImport(QWidget *owner, const QString &keyword, Target target)
{
    openWithKeyword<TfrmImpPrenotazioni>(owner, keyword, std::move(target));
}

} // namespace pickers
