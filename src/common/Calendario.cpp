#include "common/Calendario.h"
#include "ui_Calendario.h"

#include "common/AccessibleLabels.h"
#include "common/DateField.h"
#include "common/Dialogs.h"
#include "common/FormatSettings.h"
#include "common/Gradients.h"
#include "common/Placing.h"
#include "core/env/Environment.h"
#include "core/text/Text.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPointer>

#include <utility>

namespace {

// The keywords of the asking date edits, in the order "Importa" compares them.
const char *const kKeywords[] = {
    "autoparco_lettura",           "autoparco_scadrevisione", "autoparco_scadtagliando",
    "autoparco_scadassicurazione", "autoparco_scadbollo",     "did_moto_datainizio",
    "did_moto_datafine",           "did_moto_data",           "did_scooter_datainizio",
    "did_scooter_datafine",        "did_scooter_data",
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
    QStringList out;
    for (const char *k : kKeywords)
        out << QLatin1String(k);
    return out;
}

void TfrmCalendario::setTarget(QLineEdit *edit)
{
    m_target = edit;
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
    // Compared whole and exactly: a keyword with stray blanks or another case is nobody's, and
    // the picker stays open; only "Annulla" closes it then.
    if (!Keywords().contains(m_ui->lblMemory->text()))
        return;
    if (m_target)
        m_target->setText(text::FormatDate(m_ui->calAppuntamenti->selectedDate()));
    close();
}

void TfrmCalendario::btnAnnullaClick()
{
    close();
}

namespace calendario {

void OpenDatePicker(QWidget *owner, const QString &keyword, QLineEdit *target)
{
    openModal<TfrmCalendario>(owner, [&](TfrmCalendario &d) {
        d.ui()->lblMemory->setText(keyword);
        d.setTarget(target);
    });
}

void installDatePicker(QLineEdit *edit, QWidget *owner, const QString &keyword)
{
    QPointer<QWidget> asking(owner);
    QPointer<QLineEdit> target(edit);
    fields::installDateField(edit, [asking, target, keyword] {
        if (asking && target)
            OpenDatePicker(asking, keyword, target);
    });
}

} // namespace calendario
