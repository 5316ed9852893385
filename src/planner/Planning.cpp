/*
 * Runs the year planner. Each day index has a free DayPicture, a booked DayPicture and a hidden
 * label that holds its text; those labels are the only store of the bookings, and setDay keeps all
 * three in step. load fills the grid from the year file named by the chooser on each showing
 * requested by the program. saveYear writes the grid back unless that load failed, and
 * beforeBackToLauncher calls it when leaving. Day clicks and the range button go through the
 * replaceable g_dayDialog and g_rangeDialog; by default these open the Giorno and Intervallo
 * dialogs, which write back through setDay.
 */
#include "planner/Planning.h"
#include "ui_MenuCamere.h"
#include "ui_Planning.h"

#include "common/Artwork.h"
#include "common/Card.h"
#include "common/Dialogs.h"
#include "common/FocusLook.h"
#include "common/FormatSettings.h"
#include "common/Globals.h"
#include "common/Gradients.h"
#include "common/Guida.h"
#include "common/Hints.h"
#include "common/TypingLimit.h"
#include "common/services/Messages.h"
#include "core/env/Log.h"
#include "core/help/HelpTexts.h"
#include "core/text/Text.h"
#include "planner/Giorno.h"
#include "planner/Intervallo.h"
#include "planner/MenuCamere.h"
#include "planner/PlannerArt.h"
#include "planner/RiepPrenotazioni.h"
#include "planner/StampaPlanning.h"

#include <QLabel>
#include <QShowEvent>
#include <QToolButton>

namespace {

// setDayDialog and setRangeDialog replace these defaults. An empty function makes the click do
// nothing.
TfrmPlanning::DayDialog g_dayDialog = giorno::OpenDay;
TfrmPlanning::RangeDialog g_rangeDialog = intervallo::OpenRange;

const QString kDayHint =
    QStringLiteral("Fai clic sul numero del giorno per inserire o cancellare una prenotazione.");

// A year file cut short by something outside the program: what is left of it is kept.
const QString kDamagedYear =
    QStringLiteral("Attenzione: il file delle prenotazioni del veicolo per l'anno selezionato "
                   "è danneggiato e non può essere letto.\n\r\n\rIl file non verrà "
                   "modificato: le prenotazioni inserite ora non saranno salvate.");

// What a screen reader says of a day: "5 marzo, libero" or "5 marzo, prenotato: Rossi".
QString dayName(int index, const QString &text)
{
    // DayAt converts an index into day and month. Empty text gives the free wording, and any other
    // text is appended after "prenotato:".
    const planner::Day d = planner::DayAt(index);
    const QString day = QStringLiteral("%1 %2").arg(d.day).arg(planner::MonthName(d.month));
    return text.isEmpty() ? day + QStringLiteral(", libero")
                          : day + QStringLiteral(", prenotato: ") + text;
}

} // namespace

TfrmPlanning::TfrmPlanning(QWidget *parent)
    : LazyForm<TAppWindow>(parent), m_ui(new Ui::TfrmPlanning)
{
    setWindowState(Qt::WindowMaximized);
    forms::setVerticalGradient(this, forms::SteelBlue(), Qt::white);
}

TfrmPlanning::~TfrmPlanning() = default;

void TfrmPlanning::build()
{
    m_ui->setupUi(this);
    forms::applyFormatSettings();

    // When word is not empty, a pill icon is drawn at the button's size; when hint is empty, no
    // hint is set. Every button passes through setPicture, and the pill buttons do so with an
    // empty icon path.
    const struct {
        QToolButton *button;
        const char *word; // drawn as a pill; empty for the pictures from the resources
        const char *icon;
        const char *name;
        const char *hint;
    } toolbar[] = {
        {m_ui->cmdIntervallo, "Intervallo", "", "Intervallo", "Prenota intervallo di tempo."},
        {m_ui->cmdRiepilogo, "Riepilogo", "", "Riepilogo",
         "Visualizza il riepilogo delle prenotazioni registrate."},
        {m_ui->cmdAnteprima, "Anteprima", "", "Anteprima",
         "Visualizza l'anteprima di stampa del planning corrente."},
        {m_ui->cmdStampa, "Stampa", "", "Stampa", "Stampa il planning corrente."},
        {m_ui->cmdGuida, "", ":/img/btn_guida.svg", "Guida", "Visualizza la guida in linea."},
        {m_ui->cmdEsci, "", ":/img/btn_esci.svg", "Esci", "Esci da questa schermata di lavoro."},
        {m_ui->cmdSalva, "", ":/img/btn_salva.svg", "Salva", ""},
        {m_ui->cmdNuovo, "", ":/img/btn_nuovo.svg", "Nuovo", ""},
    };
    for (const auto &t : toolbar) {
        forms::setPicture(t.button, QString::fromLatin1(t.icon), QString::fromUtf8(t.name));
        // Checking the first character tests for an empty C string.
        if (*t.word) {
            t.button->setIcon(plannerart::Pill(QString::fromUtf8(t.word)));
            t.button->setIconSize(t.button->size());
        }
        if (*t.hint)
            forms::setHint(m_ui->panInfo, t.button, QString::fromUtf8(t.hint));
    }
    m_ui->icoTitolo->setPixmap(plannerart::Title());
    m_ui->icoTitolo->setAccessibleName(QStringLiteral("Planner"));
    m_ui->icoAnno->setPixmap(plannerart::YearBox());
    m_ui->txtAnno->setAccessibleName(QStringLiteral("Anno"));
    m_ui->panInfo->setAccessibleName(QStringLiteral("Barra di stato"));

    // Each edit is paired by position with its typing limit and with the caption below, so both
    // arrays must stay in the same order.
    const std::pair<QLineEdit *, int> edits[] = {
        {m_ui->txtVeicolo, 50}, {m_ui->txtMarca, 50}, {m_ui->txtModello, 50}, {m_ui->txtTarga, 30}};
    const QLabel *captions[] = {m_ui->lblCampo001, m_ui->lblCampo002, m_ui->lblCampo003,
                                m_ui->lblCampo004};
    for (int i = 0; i < 4; ++i) {
        auto [edit, width] = edits[i];
        fields::setTypingLimit(edit, width);
        fields::installStyledBackground(edit);
        // chopped(1) drops the caption's last character: a caption "Marca:" would give the spoken
        // name "Marca".
        edit->setAccessibleName(captions[i]->text().chopped(1));
    }

    forms::clearsHint(m_ui->panInfo,
                      {this, m_ui->panContainer, m_ui->shpContainer, m_ui->shpSezione01,
                       m_ui->shpTitolo, m_ui->icoTitolo, m_ui->shpIntervallo, m_ui->shpRiepilogo,
                       m_ui->shpAnteprima, m_ui->shpStampa, m_ui->shpControlli06, m_ui->bkgCamera});

    // The cells are built before the toolbar is connected.
    buildCells();

    connect(m_ui->cmdNuovo, &QToolButton::clicked, this, &TfrmPlanning::cmdNuovoClick);
    connect(m_ui->cmdSalva, &QToolButton::clicked, this, &TfrmPlanning::cmdSalvaClick);
    connect(m_ui->cmdIntervallo, &QToolButton::clicked, this, &TfrmPlanning::cmdIntervalloClick);
    connect(m_ui->cmdRiepilogo, &QToolButton::clicked, this, &TfrmPlanning::cmdRiepilogoClick);
    connect(m_ui->cmdAnteprima, &QToolButton::clicked, this, &TfrmPlanning::cmdAnteprimaClick);
    connect(m_ui->cmdStampa, &QToolButton::clicked, this, &TfrmPlanning::cmdStampaClick);
    connect(m_ui->cmdGuida, &QToolButton::clicked, this, &TfrmPlanning::cmdGuidaClick);
    connect(m_ui->cmdEsci, &QToolButton::clicked, this, &TfrmPlanning::cmdEsciClick);
}

void TfrmPlanning::buildCells()
{
    QWidget *grid = m_ui->panContainer;
    for (int m = 1; m <= 12; ++m) {
        auto *title = new QLabel(grid);
        title->setObjectName(QStringLiteral("tit") + planner::MonthAbbreviation(m));
        // Month m goes on row y = 152 + 40(m - 1); March is at y 232.
        title->setGeometry(24, 152 + 40 * (m - 1), 136, 33);
        title->setPixmap(plannerart::MonthTitle(m));
        title->setAccessibleName(planner::MonthName(m));
    }
    for (int i = 0; i < planner::kDays; ++i) {
        const planner::Day d = planner::DayAt(i);
        // Day d sits at x = 166 + 26(d - 1), so day 5 of March is at (270, 232). Cells are 24 wide
        // on a pitch of 26, which leaves 2-pixel gaps.
        const QRect place(166 + 26 * (d.day - 1), 152 + 40 * (d.month - 1), 24, 33);
        const QString part = planner::ControlPart(i);
        // Both buttons of a day refer to pixmaps cached by plannerart::Day, and they overlap
        // exactly, so showing one and hiding the other switches the day's state.
        auto *free = new DayPicture(plannerart::Day(d.day, false), grid);
        auto *booked = new DayPicture(plannerart::Day(d.day, true), grid);
        free->setObjectName(QStringLiteral("lib") + part);
        booked->setObjectName(QStringLiteral("occ") + part);
        for (QAbstractButton *picture : {free, booked}) {
            picture->setGeometry(place);
            forms::setHint(m_ui->panInfo, picture, kDayHint);
            // i is captured by value, so each button reports its own day to dayClick.
            connect(picture, &QAbstractButton::clicked, this, [this, i] { dayClick(i); });
        }
        // The text label lives hidden in panMemGiorni; dayText and saveYear read from it.
        auto *text = new QLabel(m_ui->panMemGiorni);
        text->setObjectName(QStringLiteral("mem") + part);
        text->hide();
        m_free[std::size_t(i)] = free;
        m_booked[std::size_t(i)] = booked;
        m_text[std::size_t(i)] = text;
        // Every day starts free, with its spoken name set by setDay.
        setDay(i, QString());
    }
}

void TfrmPlanning::setDay(int index, const QString &text)
{
    ensureBuilt();
    // Whitespace-only text counts as free, and only the trimmed text is stored.
    const QString kept = text::Trim(text);
    const bool booked = !kept.isEmpty();
    const std::size_t i = std::size_t(index);
    m_text.at(i)->setText(kept);
    m_free.at(i)->setVisible(!booked);
    m_booked.at(i)->setVisible(booked);
    const QString name = dayName(index, kept);
    m_free[i]->setAccessibleName(name);
    m_booked[i]->setAccessibleName(name);
}

bool TfrmPlanning::setDay(const QString &key, const QString &text)
{
    // A key that IndexOfKey does not know returns false and changes nothing.
    const int index = planner::IndexOfKey(key);
    if (index < 0)
        return false;
    setDay(index, text);
    return true;
}

QString TfrmPlanning::dayText(int index) const
{
    ensureBuilt();
    return m_text.at(std::size_t(index))->text();
}

bool TfrmPlanning::dayBooked(int index) const
{
    ensureBuilt();
    // isHidden reflects only this button's own hide, so the answer holds even while the planner
    // form itself is not shown.
    return !m_booked.at(std::size_t(index))->isHidden();
}

QStringList TfrmPlanning::dayTexts() const
{
    // One entry per day in index order, which is the order saveYear writes.
    QStringList out;
    out.reserve(planner::kDays);
    for (int i = 0; i < planner::kDays; ++i)
        out << dayText(i);
    return out;
}

QAbstractButton *TfrmPlanning::freePicture(int index) const
{
    ensureBuilt();
    return m_free.at(std::size_t(index));
}

QAbstractButton *TfrmPlanning::bookedPicture(int index) const
{
    ensureBuilt();
    return m_booked.at(std::size_t(index));
}

void TfrmPlanning::setDayDialog(DayDialog open)
{
    g_dayDialog = std::move(open);
}

void TfrmPlanning::setRangeDialog(RangeDialog open)
{
    g_rangeDialog = std::move(open);
}

void TfrmPlanning::cmdNuovoClick()
{
    // Frees every day through setDay, so each spoken name is updated too. load calls this first,
    // so one vehicle's bookings never carry over to another.
    for (int i = 0; i < planner::kDays; ++i)
        setDay(i, QString());
    m_ui->lblPosizione->clear();
    m_ui->txtVeicolo->setFocus(Qt::OtherFocusReason);
}

void TfrmPlanning::showEvent(QShowEvent *e)
{
    LazyForm<TAppWindow>::showEvent(e);
    // Restoring a minimized planner is no new showing: the cells keep the bookings made.
    if (!e->spontaneous())
        load();
}

void TfrmPlanning::load()
{
    cmdNuovoClick();
    // Without a chooser the path stays empty, and the vehicle edits keep what cmdNuovoClick left.
    const Ui::TfrmMenuCamere *chooser = frmMenuCamere ? frmMenuCamere->ui() : nullptr;
    const QString path = chooser ? text::Trim(chooser->lblFile->text()) : QString();
    if (chooser) {
        m_ui->txtVeicolo->setText(text::Trim(chooser->lblVeicolo->text()));
        m_ui->txtMarca->setText(text::Trim(chooser->lblMarca->text()));
        m_ui->txtModello->setText(text::Trim(chooser->lblModello->text()));
        m_ui->txtTarga->setText(text::Trim(chooser->lblTarga->text()));
    }
    m_ui->lblPosizione->setText(QStringLiteral("1"));
    // The year label takes the width of the year the chooser wrote.
    m_ui->txtAnno->adjustSize();
    // No year was chosen: there is no file to read or to write.
    m_loadFailed = path.isEmpty();
    if (path.isEmpty())
        return;
    const planner::LoadResult year = planner::LoadYear(path);
    if (year.outcome == planner::LoadOutcome::Failed ||
        year.outcome == planner::LoadOutcome::Damaged) {
        // The grid stays free and the close leaves the file alone: saving this empty grid
        // would wipe the bookings the file holds.
        m_loadFailed = true;
        msg::Warning(year.outcome == planner::LoadOutcome::Damaged
                         ? kDamagedYear
                         : CardController::AccessErrorText());
        return;
    }
    // The grid is filled only after a load that neither failed nor found damage.
    for (int i = 0; i < planner::kDays; ++i)
        setDay(i, year.days.at(i));
}

bool TfrmPlanning::saveYear()
{
    // After a failed or pathless load, saving is skipped and reported as success, so leaving is
    // never blocked. Because load sets this flag whenever there is no chooser, the frmMenuCamere
    // call below runs only after a load that found one.
    if (m_loadFailed)
        return true;
    try {
        // The vehicle is taken from the edits as they stand, so changes made in the planner are
        // saved as well.
        const planner::Vehicle vehicle{m_ui->txtVeicolo->text(), m_ui->txtMarca->text(),
                                       m_ui->txtModello->text(), m_ui->txtTarga->text()};
        planner::SaveYear(text::Trim(frmMenuCamere->ui()->lblFile->text()), vehicle, dayTexts());
        m_ui->lblPosizione->setText(QStringLiteral("1"));
        return true;
    } catch (const std::exception &e) {
        logging::logFailure(QStringLiteral("frmPlanning: saving the year"), e);
        // A write failure is logged and reported as false; the callers decide whether to warn or
        // to ask.
        return false;
    }
}

void TfrmPlanning::cmdSalvaClick()
{
    if (!saveYear())
        msg::Warning(CardController::AccessErrorText());
}

// The cells are the only copy of the bookings made since the showing: when they cannot be
// written, Annulla keeps the planner open so the desk can free the folder and close again; OK
// leaves without them, as the desk chose.
bool TfrmPlanning::beforeBackToLauncher()
{
    // The question appears only when saveYear returns false, and the answer decides whether the
    // planner closes.
    return saveYear() || msg::WarningConfirmed(CardController::AccessErrorText());
}

void TfrmPlanning::dayClick(int index)
{
    const QString year = m_ui->txtAnno->text();
    // DayRefusal checks the index against the year in txtAnno; a non-empty answer shows a warning
    // and opens no dialog.
    const QString refusal = planner::DayRefusal(index, year);
    if (!refusal.isEmpty()) {
        msg::Warning(refusal);
        return;
    }
    if (g_dayDialog)
        g_dayDialog(*this, planner::OpenDay(index, year, m_ui->txtMarca->text(),
                                            m_ui->txtModello->text(), dayText(index)));
}

void TfrmPlanning::cmdIntervalloClick()
{
    if (g_rangeDialog)
        g_rangeDialog(*this, planner::OpenRange(m_ui->txtAnno->text(), m_ui->txtMarca->text(),
                                                m_ui->txtModello->text()));
}

void TfrmPlanning::cmdRiepilogoClick()
{
    openModal<TfrmRiepPrenotazioni>(this);
}

void TfrmPlanning::cmdAnteprimaClick()
{
    openModal<TfrmAnteprimaPlanning>(this);
}

void TfrmPlanning::cmdStampaClick()
{
    openModal<TfrmStampaPlanning>(this);
}

void TfrmPlanning::cmdGuidaClick()
{
    help::OpenHelp(this, help::PlannerTitle(), help::PlannerParagraphs());
}

void TfrmPlanning::cmdEsciClick()
{
    // close() goes through beforeBackToLauncher, which tries to save first.
    close();
}
