/*
 * Configures the two contract list windows of a variant on top of TSearchWindow and TListWindow.
 * Both read the same source: the contract record layout and list line, with the path to the
 * variant's archive file resolved each time it is asked for. The search window places ten filters
 * in a five-by-two grid on its filter panel, then lays out the results panel. The unpaid list has
 * no filters; it refills from the archive through contracts::IsUnpaid on each non-spontaneous
 * show.
 */
#include "contracts/TrovaContratti_DID.h"

#include "common/Fonts.h"
#include "common/ListLook.h"
#include "core/env/Environment.h"
#include "core/records/RecordLayout.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

using Filter = TSearchWindow::Filter;

// clang-format off
constexpr Filter kFilters[] = {
    {"DataInizio", "Data inizio (gg/mm/aaaa):", "effCampo01", 0, 0, 1, "lblCampo01"},
    {"Data", "Data stipula (gg/mm/aaaa):", "effCampo02", 0, 1, 1, "lblCampo02"},
    {"Cliente", "Cliente:", "effCampo09", 1, 0, 1, "lblCampo09"},
    {"CodFisc", "Codice fiscale:", "effCampo10", 1, 1, 1, "lblCampo10"},
    {"Impianti", "Accessori forniti al cliente:", "effCampo05", 2, 0, 1, "lblCampo05"},
    {"Tariffa", "Tipologia tariffa:", "effCampo06", 2, 1, 1, "lblCampo06"},
    {"Marca", "Marca e modello veicolo:", "effCampo07", 3, 0, 1, "lblCampo07"},
    {"Targa", "Targa:", "effCampo08", 3, 1, 1, "lblCampo08"},
    {"Difetti", "Difetti veicolo al rientro:", "effCampo03", 4, 0, 1, "lblCampo03"},
    {"Note", "Note:", "effCampo04", 4, 1, 1, "lblCampo04"},
};
// clang-format on

TListWindow::Source contractSource(const contracts::Variant &variant)
{
    // The lambda captures the variant by reference and computes the archive path only when called,
    // so the variant must outlive the source.
    return {&records::TRecContratto(), contracts::ContractListLine(),
            [&variant] { return env::ProgramFile(QLatin1String(variant.archiveName)); }};
}

// Both windows' result panels share this instruction line.
const QString kFindLine =
    QStringLiteral("Digitare una o più parole consecutive presenti nel contratto cercato e premere "
                   "Trova; premere di nuovo Trova per passare alla voce successiva con le stesse "
                   "parole.");

// The filter panel of the contract search: what to do in a white box on top, the filters in
// two columns on their ground beside the variant's picture, the buttons at the foot.
void layOutFilterPanel(QWidget *pan)
{
    // The imgLogo child, if there is one, is deleted before the explanation box is added.
    if (QWidget *brand = pan->findChild<QWidget *>(QStringLiteral("imgLogo")))
        delete brand;
    listlook::addExplanation(
        pan, QRect(8, 8, 817, 78), QRect(18, 16, 771, 61), QStringLiteral(":/img/btn_trova.svg"),
        {QStringLiteral("Digitare nei campi prescelti una o più parole consecutive presenti nei "
                        "contratti cercati e premere Cerca."),
         QStringLiteral("Lasciare vuoti gli altri campi."),
         QStringLiteral("In una stessa ricerca è possibile utilizzare uno o più campi.")});
    listlook::addGround(pan, "shpSfondoCampi", QRect(8, 96, 817, 382), QStringLiteral("#97BAD7"));
    // Every lookup below is guarded, so a control the panel lacks is skipped and not an error.
    if (QWidget *picture = pan->findChild<QWidget *>(QStringLiteral("imgTrova01")))
        picture->setGeometry(24, 112, 98, 350);
    for (const Filter &f : kFilters) {
        // Columns are 344 pixels apart and rows 70. For example, Tariffa (row 2, column 1) gets
        // its edit at (488, 281), a 320x20 caption at (488, 260), and a 326x28 highlight at (485,
        // 278).
        const QRect edit(144 + f.column * 344, 141 + f.row * 70, 320, 22);
        if (auto *caption = pan->findChild<QLabel *>(QLatin1String(f.labelName))) {
            caption->setGeometry(edit.translated(0, -21).adjusted(0, 0, 0, -2));
            caption->setFont(forms::verdana(12, false));
        }
        if (QWidget *highlight = pan->findChild<QWidget *>(QLatin1String(f.highlight)))
            highlight->setGeometry(edit.adjusted(-3, -3, 3, 3));
        // Edits are found by "txt" followed by the field name, for example txtTariffa.
        if (QWidget *txt =
                pan->findChild<QWidget *>(QStringLiteral("txt") + QLatin1String(f.field)))
            txt->setGeometry(edit);
    }
    if (auto *wait = pan->findChild<QLabel *>(QStringLiteral("lblAttendere"))) {
        wait->setGeometry(168, 494, 497, 20);
        QPalette p = wait->palette();
        p.setColor(QPalette::WindowText, QColor(0x00, 0x8B, 0x8B)); // dark cyan
        wait->setPalette(p);
        // Clearing the style sheet lets the palette colour take effect.
        wait->setStyleSheet(QString());
    }
    if (QWidget *b = pan->findChild<QWidget *>(QStringLiteral("btnAnnulla")))
        b->setGeometry(8, 488, 150, 30);
    if (QWidget *b = pan->findChild<QWidget *>(QStringLiteral("btnCerca")))
        b->setGeometry(675, 488, 150, 30);
}

} // namespace

TfrmTrovaContratti_DID::TfrmTrovaContratti_DID(const contracts::Variant &variant, QWidget *parent)
    : TSearchWindow(parent), m_variant(variant)
{
}

TfrmTrovaContratti_DID::~TfrmTrovaContratti_DID() = default;

void TfrmTrovaContratti_DID::build()
{
    // Caption and title come from the variant, so the Moto and Scooter windows differ only in
    // data.
    setupList({.caption = QString::fromUtf8(m_variant.searchCaption),
               .title = QString::fromUtf8(m_variant.searchTitle),
               .hint = QStringLiteral(
                   "Per richiamare i dati di una scheda, selezionarla con un doppio clic.")});
    setSource(contractSource(m_variant));
    setupSearch({.filters = kFilters, .sidePicture = QString::fromUtf8(m_variant.sidePicture)});
    // The variant's callerKeyword is the only keyword set.
    setKeywords({QLatin1String(m_variant.callerKeyword)});
    layOutFilterPanel(panAvvio());
    listlook::layOutResultPanel(
        panContainer(),
        {.banner = listlook::Banner(QStringLiteral("RISULTATI DI RICERCA"), QSize(817, 53),
                                    QStringLiteral(":/img/btn_trova.svg")),
         .bannerName = QStringLiteral("Risultati di ricerca"),
         .instructions = kFindLine});
}

TfrmDaSaldare_DID::TfrmDaSaldare_DID(const contracts::Variant &variant, QWidget *parent)
    : TListWindow(parent), m_variant(variant)
{
}

TfrmDaSaldare_DID::~TfrmDaSaldare_DID() = default;

void TfrmDaSaldare_DID::build()
{
    setupList(
        {.caption = QString::fromUtf8(m_variant.unpaidCaption),
         .title = QString::fromUtf8(m_variant.unpaidTitle),
         .hint = QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"),
         .countLine = false});
    setSource(contractSource(m_variant));
    // The banner carries the variant's vehicle icon and the euro icon.
    listlook::layOutResultPanel(
        panContainer(),
        {.banner = listlook::Banner(QStringLiteral("CONTRATTI D.I.D. DA SALDARE"), QSize(817, 53),
                                    QString::fromUtf8(m_variant.vehicleIcon),
                                    QStringLiteral(":/img/btn_euro.svg")),
         .bannerName = QStringLiteral("Contratti D.I.D. da saldare"),
         .instructions = kFindLine,
         .instructionsName = QStringLiteral("icoIstruzioni"),
         .instructionsSize = QSize(642, 32)});
}

void TfrmDaSaldare_DID::showEvent(QShowEvent *e)
{
    TListWindow::showEvent(e);
    // Spontaneous shows, such as a restore from minimized, keep the list as it is. A show()
    // refills the list from the archive and puts focus on txtTrova.
    if (e->spontaneous())
        return;
    fillFromArchive(contracts::IsUnpaid);
    txtTrova()->setFocus(Qt::OtherFocusReason);
}
