/*
 * Runs the vehicle chooser that comes before the planner. Each showing requested by the program,
 * rather than by the window system, clears the vehicle labels, writes "avvio" into lblMemory, puts
 * the current year in the edit and refills the list from the fleet file; m_entries holds the
 * source entry of each row, position for position. A change of row finds that entry in the file
 * again and shows its fields. "Apri" checks the year, the list, the selection and the plate,
 * stores the year file path in lblFile, copies the year and vehicle into the planner, writes
 * "planning" and closes. windowAfterClose reads lblMemory to choose the next window.
 */
#include "planner/MenuCamere.h"

#include "ui_MenuCamere.h"
#include "ui_Planning.h"

#include "common/AccessibleLabels.h"
#include "common/Artwork.h"
#include "common/Card.h"
#include "common/FormatSettings.h"
#include "common/Globals.h"
#include "common/Gradients.h"
#include "common/Guida.h"
#include "common/KeyFilters.h"
#include "common/TypingLimit.h"
#include "common/services/Messages.h"
#include "core/env/Environment.h"
#include "core/env/Log.h"
#include "core/help/HelpTexts.h"
#include "core/lists/ListLine.h"
#include "core/lists/Search.h"
#include "core/planner/PlannerYear.h"
#include "core/records/Record.h"
#include "core/text/Text.h"
#include "planner/PlannerArt.h"
#include "planner/Planning.h"

#include <QListWidget>
#include <QShowEvent>
#include <QToolButton>

// m_ui is allocated here, but setupUi runs only in build(). Until then the form has only its
// maximized state and gradient.
TfrmMenuCamere::TfrmMenuCamere(QWidget *parent)
    : LazyForm<TAppWindow>(parent), m_ui(new Ui::TfrmMenuCamere)
{
    setWindowState(Qt::WindowMaximized);
    forms::setVerticalGradient(this, forms::SteelBlue(), Qt::white);
}

TfrmMenuCamere::~TfrmMenuCamere() = default;

void TfrmMenuCamere::build()
{
    m_ui->setupUi(this);
    forms::setKeywordLabel(m_ui->lblMemory);
    forms::applyFormatSettings();
    // The year edit takes at most four characters, digits only, and Enter moves from it to the
    // "Apri" button.
    fields::setTypingLimit(m_ui->txtAnnoFatture, 4);
    fields::installDigitsOnlyFilter(m_ui->txtAnnoFatture);
    fields::installEnterChain({m_ui->txtAnnoFatture, m_ui->btnApriFatture});
    m_ui->txtAnnoFatture->setAccessibleName(QStringLiteral("Anno"));
    m_ui->lstRecords->setAccessibleName(QStringLiteral("Elenco dei veicoli"));
    m_ui->btnApriFatture->setAccessibleName(QStringLiteral("Apri il planner"));
    m_ui->icoMano->setPixmap(plannerart::Hand());
    m_ui->icoMano->setAccessibleName(QStringLiteral("Veicolo selezionato"));
    forms::setPicture(m_ui->imgGuida, QStringLiteral(":/img/btn_guida.svg"),
                      QStringLiteral("Guida"));
    forms::setPicture(m_ui->imgEsci, QStringLiteral(":/img/btn_esci.svg"), QStringLiteral("Esci"));
    connect(m_ui->btnApriFatture, &QPushButton::clicked, this,
            &TfrmMenuCamere::btnApriFattureClick);
    connect(m_ui->lstRecords, &QListWidget::currentRowChanged, this,
            &TfrmMenuCamere::lstRecordsCurrentRowChanged);
    connect(m_ui->imgGuida, &QToolButton::clicked, this, &TfrmMenuCamere::imgGuidaClick);
    connect(m_ui->imgEsci, &QToolButton::clicked, this, &TfrmMenuCamere::imgEsciClick);
}

QString TfrmMenuCamere::FleetPath()
{
    // env::ProgramFile builds the fleet archive's path from its file name. Both fillList and
    // lstRecordsCurrentRowChanged read that archive.
    return env::ProgramFile(QStringLiteral("Parco_Veicoli.pro"));
}

QString TfrmMenuCamere::YearWarning()
{
    return QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
}

QString TfrmMenuCamere::EmptyListWarning()
{
    return QStringLiteral("Attenzione: l'elenco dei veicoli non contiene nessuna voce.\n\r\n\r"
                          "Per poter utilizzare il planner delle prenotazioni è necessario "
                          "registrare almeno un veicolo nel parco automezzi.");
}

QString TfrmMenuCamere::NoVehicleWarning()
{
    return QStringLiteral(
        "Attenzione: selezionare un veicolo dall'elenco prima di premere il pulsante Apri.");
}

QString TfrmMenuCamere::PlateWarning()
{
    return QStringLiteral("Attenzione: la targa del veicolo selezionato contiene caratteri non "
                          "ammessi nel nome di un file.");
}

void TfrmMenuCamere::showEvent(QShowEvent *e)
{
    LazyForm<TAppWindow>::showEvent(e);
    // A spontaneous show, such as restoring from minimized, comes from the window system and keeps
    // the year, the list and the chosen vehicle as they were.
    if (e->spontaneous())
        return;
    setVehicle(QString(), QString(), QString(), QString());
    // The way back is set before anything can fail, so a failed showing never reopens an
    // earlier planner.
    m_ui->lblMemory->setText(QStringLiteral("avvio"));
    // The year is padded to four digits with leading zeros: year 987 would give "0987".
    m_ui->txtAnnoFatture->setText(
        QStringLiteral("%1").arg(env::Today().year(), 4, 10, QLatin1Char('0')));
    m_ui->txtAnnoFatture->setFocus(Qt::OtherFocusReason);
    fillList();
}

void TfrmMenuCamere::fillList()
{
    QListWidget *list = m_ui->lstRecords;
    {
        // The blocker keeps currentRowChanged from reaching the slot while the list empties.
        // showEvent has already emptied the labels.
        const QSignalBlocker quiet(list);
        list->clear();
    }
    // m_entries is emptied before the read, so a failed read leaves both the list and the entries
    // empty and still in step.
    m_entries.clear();
    try {
        m_entries = planner::VehicleEntries(FleetPath());
    } catch (const std::exception &e) {
        logging::logFailure(QStringLiteral("frmMenuCamere: reading the fleet list"), e);
        // After this message the list stays empty, so a later "Apri" reports the empty-list
        // warning.
        msg::Plain(CardController::AccessErrorText());
        return;
    }
    QStringList lines;
    lines.reserve(m_entries.size());
    for (const lists::ListEntry &e : m_entries)
        lines << e.line;
    // Signals stay blocked while the lines are added and the current row is set to -1, so no
    // vehicle is shown until the clerk picks one.
    const QSignalBlocker quiet(list);
    list->setUpdatesEnabled(false);
    list->addItems(lines);
    // With uniform sizes the first item's width holds for every line.
    if (QListWidgetItem *first = list->item(0))
        first->setSizeHint(QSize(910, list->fontMetrics().height() + 2));
    list->setCurrentRow(-1);
    list->setUpdatesEnabled(true);
}

void TfrmMenuCamere::setVehicle(const QString &tipo, const QString &marca, const QString &modello,
                                const QString &targa)
{
    m_ui->lblVeicolo->setText(text::Trim(tipo));
    m_ui->lblMarca->setText(text::Trim(marca));
    m_ui->lblModello->setText(text::Trim(modello));
    m_ui->lblTarga->setText(text::Trim(targa));
    // The hand shows only when the trimmed plate is not empty, which means a vehicle was read.
    m_ui->icoMano->setVisible(!m_ui->lblTarga->text().isEmpty());
}

void TfrmMenuCamere::lstRecordsCurrentRowChanged(int row)
{
    // The labels never keep another line's vehicle: they are emptied first, and stay empty
    // when the record cannot be read again.
    setVehicle(QString(), QString(), QString(), QString());
    // A row of -1, which a cleared list reports, or any row beyond m_entries leaves the labels
    // empty.
    if (row < 0 || row >= m_entries.size())
        return;
    try {
        // The entry is looked up again in the archive; if it is no longer found, the labels stay
        // empty.
        const std::optional<lists::Picked> picked =
            lists::refind(FleetPath(), planner::VehicleLine(), m_entries.at(row));
        if (!picked)
            return;
        records::Record r(records::TRecVeicolo());
        r.setBytes(picked->bytes);
        setVehicle(r.get(u"Tipo"), r.get(u"Marca"), r.get(u"Modello"), r.get(u"Targa"));
    } catch (const std::exception &e) {
        logging::logFailure(QStringLiteral("frmMenuCamere: reading the chosen vehicle"), e);
    }
}

void TfrmMenuCamere::btnApriFattureClick()
{
    // The checks run in a fixed order: year, non-empty list, a selection with a readable plate,
    // and then a plate that fits a file name. Each failure warns and returns without touching the
    // planner.
    if (!planner::IsFourDigitYear(m_ui->txtAnnoFatture->text())) {
        msg::Warning(YearWarning());
        m_ui->txtAnnoFatture->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_ui->lstRecords->count() == 0) {
        msg::Warning(EmptyListWarning());
        return;
    }
    const QString plate = text::Trim(m_ui->lblTarga->text());
    // A selected row whose record could not be read leaves the plate empty, and it is refused as
    // if nothing were selected.
    if (m_ui->lstRecords->selectedItems().isEmpty() || plate.isEmpty()) {
        msg::Warning(NoVehicleWarning());
        return;
    }
    if (!planner::PlateFitsFileName(plate)) {
        msg::Warning(PlateWarning());
        return;
    }
    const QString year = text::Trim(m_ui->txtAnnoFatture->text());
    // The year file path is built from the plate and the trimmed year. TfrmPlanning::load and
    // saveYear later read it from lblFile.
    m_ui->lblFile->setText(planner::YearFilePath(plate, year));
    Ui::TfrmPlanning *planning = frmPlanning->ui();
    frmPlanning->setWindowTitle(QStringLiteral(" Velarion - Planner noleggi anno ") + year);
    planning->txtAnno->setText(year);
    planning->txtVeicolo->setText(text::Trim(m_ui->lblVeicolo->text()));
    planning->txtMarca->setText(text::Trim(m_ui->lblMarca->text()));
    planning->txtModello->setText(text::Trim(m_ui->lblModello->text()));
    planning->txtTarga->setText(plate);
    // "planning" is written only after every check has passed, right before close(), and
    // windowAfterClose reads it.
    m_ui->lblMemory->setText(QStringLiteral("planning"));
    close();
}

QWidget *TfrmMenuCamere::windowAfterClose() const
{
    // "avvio" hands the choice to TAppWindow, "planning" returns the planner, and any other word
    // returns nullptr.
    const QString word = text::Trim(m_ui->lblMemory->text());
    if (word == QLatin1String("avvio"))
        return TAppWindow::windowAfterClose();
    if (word == QLatin1String("planning"))
        return frmPlanning;
    return nullptr;
}

void TfrmMenuCamere::imgGuidaClick()
{
    help::OpenHelp(this, help::PlannerTitle(), help::PlannerParagraphs());
}

void TfrmMenuCamere::imgEsciClick()
{
    close();
}
