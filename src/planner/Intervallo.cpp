/*
 * Builds the date-range booking dialog. Two identical date boxes come from dateGroup; each has
 * editable day and month lists tied to their items, a year label and a hidden label that receives
 * a checked date. btnChiudiClick passes the six date parts and the text to planner::CheckRange,
 * then either shows the refusal and moves focus, or asks one confirming question. Only after a yes
 * does BookRangeCells parse the dates the check left in the hidden labels and write every day of
 * the range into the planner. OpenRange sets the years and the vehicle and empties the four lists
 * before the modal run.
 */
#include "planner/Intervallo.h"

#include "common/AccessibleLabels.h"
#include "common/Combos.h"
#include "common/Dialogs.h"
#include "common/FocusLook.h"
#include "common/Fonts.h"
#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/services/Messages.h"
#include "core/planner/PlannerYear.h"
#include "core/planner/Range.h"
#include "core/text/FieldItems.h"
#include "core/text/Text.h"
#include "planner/Planning.h"

#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Creates a 9-point Verdana label owned by parent. Callers pass an empty name and rename the label
// afterwards when they build its name at run time.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &where)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(where);
    l->setFont(forms::verdana(9, false));
    return l;
}

// The four widgets of one date box, copied into the dialog's members by build().
struct DateGroup {
    QComboBox *day;
    QComboBox *month;
    QLabel *year;
    QLabel *date;
};

// One of the two date boxes: day and month lists over their highlights, the year, the date.
DateGroup dateGroup(QWidget *panel, const QRect &where, const QString &title, const QString &end)
{
    // Every object name in a box ends with end, so the two boxes produce distinct names such as
    // "grpDataInizio" and "txtGiornoFine".
    auto *box = new QGroupBox(title, panel);
    box->setObjectName(QStringLiteral("grpData") + end);
    box->setGeometry(where);
    box->setFont(forms::verdana(9, false));
    // Builds one list with its caption and highlight. The lambda captures end by reference, which
    // is valid because it is called only inside dateGroup.
    const auto combo = [box, &end](const QString &what, const QRect &at, const QStringList &items,
                                   const QString &spoken) {
        // The yellow frame extends 3 pixels beyond the list on every side. It starts hidden and is
        // handed to installFocusHighlight together with the list.
        auto *eff = new QFrame(box);
        eff->setObjectName(QStringLiteral("eff") + what + end);
        eff->setGeometry(at.adjusted(-3, -3, 3, 3));
        eff->setStyleSheet(QStringLiteral("QFrame { background: yellow; border: 1px solid "
                                          "#FFF8C0; }"));
        eff->hide();
        // The caption sits 22 pixels above the list and is 18 pixels tall: for a list at y 50 the
        // caption spans y 28 to 46.
        auto *title = label(box, "", what + u':', QRect(at.x(), at.y() - 22, at.width(), 18));
        title->setObjectName(QStringLiteral("tit") + what + end);
        auto *c = new QComboBox(box);
        c->setObjectName(QStringLiteral("txt") + what + end);
        c->setGeometry(at);
        c->setEditable(true);
        c->setFont(forms::verdana(10, false));
        c->lineEdit()->setFont(c->font());
        c->addItems(items);
        // No item is current and the edit text is empty, so a box opens with nothing chosen.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
        c->setAccessibleName(spoken);
        // Qt would rewrite a month accepted in another case into the item's own text on
        // leaving; the text the user has stays as it is.
        if (c->completer())
            c->completer()->setCaseSensitivity(Qt::CaseSensitive);
        title->setBuddy(c);
        fields::installPickOnlyCombo(c, true);
        fields::installComboSelectionReset(c);
        fields::installFocusHighlight(c, eff);
        return c;
    };
    // Only the exact word "Inizio" selects the start-date spoken names; any other value of end
    // gets the end-date names.
    const bool start = end == u"Inizio";
    DateGroup g;
    g.day = combo(QStringLiteral("Giorno"), QRect(14, 50, 70, 26), fields::DayItems(),
                  start ? QStringLiteral("Giorno di inizio") : QStringLiteral("Giorno di fine"));
    g.month = combo(QStringLiteral("Mese"), QRect(100, 50, 140, 26), fields::MonthItems(),
                    start ? QStringLiteral("Mese di inizio") : QStringLiteral("Mese di fine"));
    g.year = label(box, "", QStringLiteral("ANNO"), QRect(255, 46, 90, 32));
    g.year->setObjectName(QStringLiteral("lblAnno") + end);
    g.year->setFont(forms::verdana(18, true));
    forms::setDataLabel(g.year,
                        start ? QStringLiteral("Anno di inizio") : QStringLiteral("Anno di fine"));
    // The hidden 90 x 10 label holds the date string from CheckRange's verdict, which
    // BookRangeCells parses later.
    g.date = label(box, "", QString(), QRect(255, 80, 90, 10));
    g.date->setObjectName(QStringLiteral("lblData") + end);
    g.date->hide();
    return g;
}

} // namespace

TfrmIntervallo::TfrmIntervallo(QWidget *parent) : TBookingDialog(parent) {}

void TfrmIntervallo::build()
{
    buildCommon({QSize(778, 366),
                 QStringLiteral(" Prenotazione noleggio veicolo per intervallo di tempo"),
                 QRect(12, 12, 754, 300), QRect(16, 18, 722, 34), QRect(16, 232, 722, 43), 324});
    setObjectName(QStringLiteral("TfrmIntervallo"));
    label(panContainer, "lblCampo03",
          QStringLiteral("Indicare l'intervallo di tempo relativo al periodo da prenotare."),
          QRect(16, 60, 722, 20));
    const DateGroup start =
        dateGroup(panContainer, QRect(16, 84, 355, 100),
                  QStringLiteral(" Data inizio intervallo: "), QStringLiteral("Inizio"));
    const DateGroup end =
        dateGroup(panContainer, QRect(383, 84, 355, 100), QStringLiteral(" Data fine intervallo: "),
                  QStringLiteral("Fine"));
    txtGiornoInizio = start.day;
    txtMeseInizio = start.month;
    lblAnnoInizio = start.year;
    lblDataInizio = start.date;
    txtGiornoFine = end.day;
    txtMeseFine = end.month;
    lblAnnoFine = end.year;
    lblDataFine = end.date;
    label(panContainer, "lblCampo02",
          QStringLiteral("Indicare il nome del cliente nel campo sottostante."),
          QRect(16, 200, 722, 20));

    // Seven widgets give six setTabOrder calls, each linking one widget to the next.
    const QList<QWidget *> order = {txtGiornoInizio, txtMeseInizio, txtGiornoFine, txtMeseFine,
                                    txtPrenotazione, btnChiudi,     btnAnnulla};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Enter walks the lists and the text, and from the text reaches "Applica e chiudi".
    fields::installEnterChain(order.mid(0, 5));
    fields::installEnterToButton(txtPrenotazione, btnChiudi);
}

void TfrmIntervallo::btnChiudiClick()
{
    // Both dates are cleared before each check and then set from the verdict, even when it
    // refuses. BookRangeCells runs only after an accepted verdict and a yes.
    lblDataInizio->clear();
    lblDataFine->clear();
    const planner::RangeVerdict v = planner::CheckRange(
        {txtGiornoInizio->currentText(), txtMeseInizio->currentText(), lblAnnoInizio->text(),
         txtGiornoFine->currentText(), txtMeseFine->currentText(), lblAnnoFine->text(),
         txtPrenotazione->text()});
    lblDataInizio->setText(v.start);
    lblDataFine->setText(v.end);
    if (!v.accepted()) {
        if (v.plainBox)
            msg::Plain(v.refusal);
        else
            msg::Warning(v.refusal);
        // v.focus converted to int selects an entry here, so it must stay between 0 and 5. Entry 0
        // leaves the focus where it is, and the rest follow the order of the fields.
        QWidget *const focus[] = {nullptr,       txtGiornoInizio, txtMeseInizio,
                                  txtGiornoFine, txtMeseFine,     txtPrenotazione};
        if (QWidget *w = focus[int(v.focus)])
            w->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Answering no leaves the dialog open with nothing written, ready for another attempt.
    if (!msg::Question(planner::RangeQuestion(v.start, v.end)))
        return;
    BookRangeCells();
    close();
}

// An unparsable date or a missing planner writes nothing. The day indices come from
// planner::RangeDays over the two parsed dates.
void TfrmIntervallo::BookRangeCells()
{
    // The whole day set is known before the first cell changes, from dates already checked:
    // the writes cannot stop half-way.
    const auto start = text::ParseDate(lblDataInizio->text());
    const auto end = text::ParseDate(lblDataFine->text());
    if (!start || !end || !frmPlanning)
        return;
    // The text is trimmed once and written to every day. An empty result would free each day,
    // because setDay treats empty text as free.
    const QString text = text::Trim(txtPrenotazione->text());
    for (int index : planner::RangeDays(*start, *end))
        frmPlanning->setDay(index, text);
}

namespace intervallo {

// The lambda holds range by reference. It sets both year labels, because the start and end years
// can differ.
void OpenRange(TfrmPlanning &owner, const planner::RangeOpening &range)
{
    openModal<TfrmIntervallo>(&owner, [&](TfrmIntervallo &d) {
        d.lblAnnoInizio->setText(range.startYear);
        d.lblAnnoFine->setText(range.endYear);
        d.infCamera->setText(range.vehicle);
        // Each list's edit text is emptied again, so it starts blank no matter what build() left
        // in it.
        for (QComboBox *c : {d.txtGiornoInizio, d.txtMeseInizio, d.txtGiornoFine, d.txtMeseFine})
            c->setEditText(QString());
    });
}

} // namespace intervallo
