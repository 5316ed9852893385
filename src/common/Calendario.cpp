#include "common/Calendario.h"
#include "ui_Calendario.h"

#include "app/WindowSet.h"
#include "common/CallerKeywords.h"
#include "common/Forms.h"
#include "common/Globals.h"
#include "common/InputFields.h"
#include "core/env/Environment.h"
#include "core/text/Text.h"
#include "fleet/Autoparco.h"
#include "ui_Autoparco.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPointer>

#include <utility>

namespace {

// Places of the two contract windows in the window set. Their edits are reached by name, so
// the picker serves them as soon as they are part of the program.
constexpr int kContrattoMoto = 49;
constexpr int kContrattoScooter = 57;

struct Target {
    const char *keyword;
    QLineEdit *(*edit)();
};

QLineEdit *fleetEdit(QLineEdit *Ui::TfrmAutoparco::*member)
{
    return frmAutoparco ? frmAutoparco->ui()->*member : nullptr;
}

QLineEdit *contractEdit(int place, const char *name)
{
    QWidget *w = windowset::at(place);
    return w ? w->findChild<QLineEdit *>(QLatin1String(name)) : nullptr;
}

const Target kTargets[] = {
    {"autoparco_lettura", [] { return fleetEdit(&Ui::TfrmAutoparco::txtLettura); }},
    {"autoparco_scadrevisione", [] { return fleetEdit(&Ui::TfrmAutoparco::txtScadRevisione); }},
    {"autoparco_scadtagliando", [] { return fleetEdit(&Ui::TfrmAutoparco::txtScadTagliando); }},
    {"autoparco_scadassicurazione",
     [] { return fleetEdit(&Ui::TfrmAutoparco::txtScadAssicurazione); }},
    {"autoparco_scadbollo", [] { return fleetEdit(&Ui::TfrmAutoparco::txtScadBollo); }},
    {"did_moto_datainizio", [] { return contractEdit(kContrattoMoto, "txtDataInizio"); }},
    {"did_moto_datafine", [] { return contractEdit(kContrattoMoto, "txtDataFine"); }},
    {"did_moto_data", [] { return contractEdit(kContrattoMoto, "txtData"); }},
    {"did_scooter_datainizio", [] { return contractEdit(kContrattoScooter, "txtDataInizio"); }},
    {"did_scooter_datafine", [] { return contractEdit(kContrattoScooter, "txtDataFine"); }},
    {"did_scooter_data", [] { return contractEdit(kContrattoScooter, "txtData"); }},
};

} // namespace

TfrmCalendario::TfrmCalendario(QWidget *parent)
    : LazyForm<QDialog>(parent), m_ui(new Ui::TfrmCalendario)
{
}

void TfrmCalendario::build()
{
    m_ui->setupUi(this);
    forms::applyFormatSettings();
    forms::setFixedDialogFrame(this);
    forms::setVerticalGradient(this, forms::SteelBlue(), Qt::white);
    forms::setKeywordLabel(m_ui->lblMemory);
    m_ui->calAppuntamenti->setSelectedDate(env::Today());
    m_ui->btnImportaData->setAccessibleName(QStringLiteral("Importa la data scelta"));
    m_ui->btnAnnulla->setAccessibleName(QStringLiteral("Annulla"));
    // The calendar's own arrows show only a picture; a screen reader would read them as
    // nameless buttons.
    const std::pair<const char *, const char *> arrows[] = {
        {"qt_calendar_prevmonth", "Mese precedente"}, {"qt_calendar_nextmonth", "Mese successivo"}};
    for (const auto &[name, said] : arrows)
        if (auto *arrow = m_ui->calAppuntamenti->findChild<QAbstractButton *>(QLatin1String(name)))
            arrow->setAccessibleName(QString::fromUtf8(said));
    connect(m_ui->btnImportaData, &QPushButton::clicked, this,
            &TfrmCalendario::btnImportaDataClick);
    // Return on the calendar is taken by the calendar itself: it stands for "Importa", the
    // dialog's default button, as it would anywhere else in the dialog.
    connect(m_ui->calAppuntamenti, &QCalendarWidget::activated, this,
            &TfrmCalendario::btnImportaDataClick);
    connect(m_ui->btnAnnulla, &QPushButton::clicked, this, &TfrmCalendario::btnAnnullaClick);
}

TfrmCalendario::~TfrmCalendario() = default;

QStringList TfrmCalendario::Keywords()
{
    return keywords::all(kTargets);
}

void TfrmCalendario::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Centred on the window that asked, or on the screen when nobody owns it.
    if (QWidget *owner = parentWidget()) {
        const QRect area = owner->window()->frameGeometry();
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    } else {
        forms::centreOnScreen(this);
    }
    m_ui->calAppuntamenti->setFocus(Qt::OtherFocusReason);
}

void TfrmCalendario::btnImportaDataClick()
{
    // Compared whole and exactly: "did_moto_data" must not reach the start or end date, and a
    // keyword with stray blanks is nobody's.
    const Target *t = keywords::find(kTargets, m_ui->lblMemory->text());
    // Nobody's keyword: the picker stays open and only "Annulla" closes it.
    if (!t)
        return;
    // A contract window that is not part of the program yet cannot have asked; nothing is
    // written, and the picker closes as for any caller it knows.
    if (QLineEdit *edit = t->edit())
        edit->setText(text::FormatDate(m_ui->calAppuntamenti->selectedDate()));
    close();
}

void TfrmCalendario::btnAnnullaClick()
{
    close();
}

namespace calendario {

void OpenDatePicker(QWidget *owner, const QString &keyword)
{
    openModal<TfrmCalendario>(owner,
                              [&](TfrmCalendario &d) { d.ui()->lblMemory->setText(keyword); });
}

void installDatePicker(QLineEdit *edit, QWidget *owner, const QString &keyword)
{
    QPointer<QWidget> asking(owner);
    fields::installDateField(edit, [asking, keyword] {
        if (asking)
            OpenDatePicker(asking, keyword);
    });
}

} // namespace calendario
