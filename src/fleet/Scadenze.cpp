/*
 * Builds and fills the deadline list window for one of four kinds. The kind chosen at construction
 * selects a row of kMembers. That row's texts go to the list setup, and its due-date field feeds
 * both the line format and the filter. build() lays out the list and its two header pictures, and
 * each non-spontaneous show reloads the rows from the vehicle archive through a DueAccept filter
 * on that field and today's date.
 */
#include "fleet/Scadenze.h"

#include "common/Artwork.h"
#include "core/env/Environment.h"
#include "core/lists/Deadlines.h"
#include "core/records/RecordLayout.h"
#include "fleet/Autoparco.h"

#include <QLabel>
#include <QListView>
#include <QShowEvent>

namespace {

// The titles of the revision and insurance lists say "scadute" where their captions say
// "scaduta": both as the desk has always read them.
const TfrmScadenze::Member kMembers[] = {
    {" Veicoli con revisione in scadenza o scaduta", "ScadRevisione",
     "Veicoli con revisione in scadenza o scadute",
     "Il presente riepilogo visualizza le revisioni scadute o in scadenza nei prossimi 7 "
     "giorni"},
    {" Veicoli con tagliando in scadenza o scaduto", "ScadTagliando",
     "Veicoli con tagliando in scadenza o scaduto",
     "Il presente riepilogo visualizza i tagliandi scaduti o in scadenza nei prossimi 7 giorni"},
    {" Veicoli con assicurazione in scadenza o scaduta", "ScadAssicurazione",
     "Veicoli con assicurazione in scadenza o scadute",
     "Il presente riepilogo visualizza le assicurazioni scadute o in scadenza nei prossimi 7 "
     "giorni"},
    {" Veicoli con bollo in scadenza o scaduto", "ScadBollo",
     "Veicoli con bollo in scadenza o scaduto",
     "Il presente riepilogo visualizza i bolli scaduti o in scadenza nei prossimi 7 giorni"},
};

} // namespace

// kind indexes kMembers directly, so the table order must match the enum order Revisione,
// Tagliando, Assicurazione, Bollo, and kind must be one of those four.
const TfrmScadenze::Member &TfrmScadenze::member(Kind kind)
{
    return kMembers[kind];
}

TfrmScadenze::TfrmScadenze(Kind kind, QWidget *parent) : TListWindow(parent), m_kind(kind) {}

TfrmScadenze::~TfrmScadenze() = default;

void TfrmScadenze::build()
{
    const Member &m = member(m_kind);
    // All four kinds share the same size and switches; only caption, title and hint differ.
    setupList({.caption = QString::fromUtf8(m.caption),
               .title = QString::fromUtf8(m.title),
               .hint = QString::fromUtf8(m.hint),
               .findBox = false,
               .pick = false,
               .countLine = false,
               .selectFirst = false,
               .width = 930,
               .height = 632,
               .header = 90});
    // The archive path is a lambda, so it is worked out each time the source calls it rather than
    // once at build.
    setSource({&records::TRecVeicolo(), lists::DeadlineLine(QString::fromLatin1(m.field)),
               [] { return env::ProgramFile(TfrmAutoparco::ArchiveName()); }});
    // A motorbike and a scooter above the list.
    const QRect head = headerArea();
    const std::pair<const char *, const char *> pictures[] = {
        {"imgMoto", ":/img/scad_moto.svg"}, {"imgScooter", ":/img/scad_scooter.svg"}};
    // The first picture goes at the header's left edge; the loop then moves x so the second one
    // starts at head.right() - 120.
    int x = head.left();
    for (const auto &[name, resource] : pictures) {
        auto *picture = new QLabel(panContainer());
        picture->setObjectName(QLatin1String(name));
        picture->setGeometry(x, head.top(), 120, head.height());
        picture->setScaledContents(true);
        forms::setPixmapOnShow(picture, QLatin1String(resource));
        x = head.right() - 120;
    }
    // The orange frame around the list.
    lstRecords()->setStyleSheet(QStringLiteral("QListView { border: 3px solid #F39C12; }"));
}

void TfrmScadenze::showEvent(QShowEvent *e)
{
    TListWindow::showEvent(e);
    // Spontaneous shows, such as a window coming back from minimised, keep the rows already
    // listed; only a show requested by the program reloads them with today's date.
    if (e->spontaneous())
        return;
    fillFromArchive(lists::DueAccept(QString::fromLatin1(member(m_kind).field), env::Today()));
}
