#include "common/DocumentDialog.h"

#include "common/services/Printing.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

TDocumentDialog::TDocumentDialog(QWidget *owner, Particulars particulars)
    : LazyForm<QDialog>(owner), m_particulars(std::move(particulars))
{
}

void TDocumentDialog::build()
{
    setWindowTitle(m_particulars.caption);
    resize(364, 287);
    forms::setFixedDialogFrame(this);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("imgDecoro"));
    m_picture->setGeometry(24, 20, 316, 180);
    m_picture->setAlignment(Qt::AlignCenter);
    forms::setPixmapOnShow(m_picture, m_particulars.ending == Ending::Print
                                          ? QStringLiteral(":/img/btn_stampa.svg")
                                          : QStringLiteral(":/img/btn_anteprima.svg"));

    // The action on the left, Annulla on the right; the member's own buttons keep this order.
    // Neither is a default button: Enter on the dialog prints nothing by itself.
    m_action = new QPushButton(m_particulars.action, this);
    m_action->setObjectName(QStringLiteral("btnStampa"));
    m_action->setGeometry(18, 243, 137, 28);
    connect(m_action, &QPushButton::clicked, this, &TDocumentDialog::btnStampaClick);

    m_cancel = new QPushButton(QStringLiteral("Annulla"), this);
    m_cancel->setObjectName(QStringLiteral("btnAnnulla"));
    m_cancel->setGeometry(208, 243, 137, 28);
    connect(m_cancel, &QPushButton::clicked, this, &TDocumentDialog::btnAnnullaClick);

    for (QPushButton *b : {m_action, m_cancel}) {
        b->setFont(forms::verdana(9, false));
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    setTabOrder(m_cancel, m_action);
}

QPushButton *TDocumentDialog::btnStampa() const
{
    ensureBuilt();
    return m_action;
}

QPushButton *TDocumentDialog::btnAnnulla() const
{
    ensureBuilt();
    return m_cancel;
}

void TDocumentDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    forms::centreOnOwner(this);
}

void TDocumentDialog::btnStampaClick()
{
    finish(
        m_particulars.ending, [this] { return buildDocument(); }, m_particulars.failure);
}

void TDocumentDialog::finish(Ending ending, const std::function<report::Document()> &build,
                             const QString &failure)
{
    if (ending == Ending::Print)
        printing::printDocument(this, build, failure);
    else
        printing::previewDocument(this, build, failure);
    close();
}

void TDocumentDialog::btnAnnullaClick()
{
    close();
}
