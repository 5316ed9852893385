/*
 * Builds the one-day booking dialog on top of the shared TBookingDialog frame and maps its caller
 * keyword back to a planner cell. build() lays out the heading, the instructions and two pairs of
 * pictures that sit on the same spots, one pair for a free day and one for a booked day;
 * txtPrenotazioneChange shows one pair or the other as the text changes. OpenDay presets the cell
 * key, the heading, the vehicle and the current text before the modal run. btnChiudiClick finds
 * the key in the table from cells() and writes the text into that planner cell before closing.
 */
#include "planner/Giorno.h"

#include "common/AccessibleLabels.h"
#include "common/CallerKeywords.h"
#include "common/Dialogs.h"
#include "common/Fonts.h"
#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "core/planner/PlannerYear.h"
#include "core/text/Text.h"
#include "planner/Planning.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace {

// One entry of the keyword table: keyword points into bytes owned by the static table in cells(),
// and index is the planner day index that the key names.
struct Cell {
    const char *keyword;
    int index;
};

// The 366 cell keys as a caller-keyword table, built once.
const Cell (&cells())[planner::kDays]
{
    // The keys array owns the Latin-1 bytes, and each entry takes constData() from the key filled
    // just before it in the same loop. Each pointer therefore refers to a buffer that lives as
    // long as the static table.
    struct Table {
        std::array<QByteArray, planner::kDays> keys;
        Cell entries[planner::kDays];
        Table()
        {
            for (int i = 0; i < planner::kDays; ++i) {
                keys[std::size_t(i)] = planner::Key(i).toLatin1();
                entries[i] = {keys[std::size_t(i)].constData(), i};
            }
        }
    };
    // A function-local static is built once, on the first call, and every later call returns the
    // same array of planner::kDays entries.
    static const Table table;
    return table.entries;
}

// Makes a label drawn at the size of its rectangle, owned by parent. The returned pointer is kept
// only where the caller must later show or hide it.
QLabel *picture(QWidget *parent, const char *name, const char *kind, const QRect &where,
                const QString &spoken)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(where);
    l->setPixmap(bookingart::Picture(kind, where.size()));
    l->setAccessibleName(spoken);
    return l;
}

} // namespace

TfrmGiorno::TfrmGiorno(QWidget *parent) : TBookingDialog(parent) {}

QStringList TfrmGiorno::Keywords()
{
    // The strings come from the same table that btnChiudiClick searches, in index order from day
    // 0.
    return keywords::all(cells());
}

void TfrmGiorno::build()
{
    buildCommon({QSize(660, 425), QStringLiteral(" Prenotazione noleggio veicolo"),
                 QRect(12, 12, 634, 358), QRect(16, 18, 600, 34), QRect(16, 148, 600, 43), 382});
    setObjectName(QStringLiteral("TfrmGiorno"));
    auto *title = new QFrame(panContainer);
    title->setObjectName(QStringLiteral("recTitolo"));
    title->setGeometry(16, 58, 600, 34);
    title->setStyleSheet(
        QStringLiteral("QFrame#recTitolo { background: #B7CFE4; border: 1px solid white; }"));
    infGiorno = new QLabel(QStringLiteral("Data prenotazione"), panContainer);
    infGiorno->setObjectName(QStringLiteral("infGiorno"));
    infGiorno->setGeometry(22, 64, 586, 20);
    infGiorno->setFont(forms::verdana(14, false));
    infGiorno->setAlignment(Qt::AlignCenter);
    infGiorno->setStyleSheet(QStringLiteral("color: #8B4513;"));
    forms::setDataLabel(infGiorno, QStringLiteral("Giorno"));
    picture(panContainer, "icoIstruzioni", "istruzioni", QRect(16, 106, 444, 32),
            QStringLiteral("Per prenotare digitare il nome del cliente nel campo sottostante; "
                           "per annullare la prenotazione svuotare il campo."));
    auto *frame = new QFrame(panContainer);
    frame->setObjectName(QStringLiteral("Rectangle1"));
    frame->setGeometry(16, 210, 600, 119);
    frame->setStyleSheet(
        QStringLiteral("QFrame#Rectangle1 { background: white; border: 1px solid #8EB4D3; }"));
    // Each free picture shares its rectangle with the booked picture two lines below it, so
    // exactly one of each pair can be seen at a time.
    icnLibera = picture(panContainer, "icnLibera", "calendario", QRect(166, 234, 71, 72),
                        QStringLiteral("Calendario libero"));
    icnOccupata = picture(panContainer, "icnOccupata", "calendario_occupato",
                          QRect(166, 234, 71, 72), QStringLiteral("Calendario prenotato"));
    icoLibera = picture(panContainer, "icoLibera", "libera", QRect(256, 241, 223, 59),
                        QStringLiteral("Disponibile"));
    icoOccupata = picture(panContainer, "icoOccupata", "occupata", QRect(256, 241, 223, 59),
                          QStringLiteral("Prenotato"));
    // The dialog starts with the free pictures. From the connection at the end of build() onward,
    // every text change chooses between the two pairs.
    icnOccupata->hide();
    icoOccupata->hide();

    // lblMemory sits on the dialog itself rather than on panContainer. It shows its own name until
    // OpenDay writes the cell key into it.
    lblMemory = new QLabel(QStringLiteral("lblMemory"), this);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->move(185, 391);
    forms::setKeywordLabel(lblMemory);

    // Enter in the edit applies nothing: only the buttons do.
    fields::installEnterIgnored(txtPrenotazione);
    // Tab runs from the text field to "Applica e chiudi" and then to Annulla.
    setTabOrder(txtPrenotazione, btnChiudi);
    setTabOrder(btnChiudi, btnAnnulla);
    connect(txtPrenotazione, &QLineEdit::textChanged, this, &TfrmGiorno::txtPrenotazioneChange);
}

void TfrmGiorno::txtPrenotazioneChange()
{
    // The four visibilities depend on a single flag, so the free and booked pairs can never show
    // at the same time.
    const bool booked = planner::IsBooked(txtPrenotazione->text());
    icoLibera->setVisible(!booked);
    icnLibera->setVisible(!booked);
    icoOccupata->setVisible(booked);
    icnOccupata->setVisible(booked);
}

// An unknown key or a missing planner writes nothing, but the dialog still closes. The text is
// passed untrimmed because TfrmPlanning::setDay trims it, and an empty result frees the day.
void TfrmGiorno::btnChiudiClick()
{
    // The key is trimmed, then compared exactly: a key in another case is nobody's.
    if (const Cell *c = keywords::find(cells(), text::Trim(lblMemory->text())))
        if (frmPlanning)
            frmPlanning->setDay(c->index, txtPrenotazione->text());
    close();
}

namespace giorno {

// The lambda holds day by reference and fills the four fields of the new dialog before openModal
// runs it.
void OpenDay(TfrmPlanning &owner, const planner::DayOpening &day)
{
    openModal<TfrmGiorno>(&owner, [&](TfrmGiorno &d) {
        d.lblMemory->setText(day.key);
        d.infGiorno->setText(day.heading);
        d.infCamera->setText(day.vehicle);
        d.txtPrenotazione->setText(day.text);
    });
}

} // namespace giorno
