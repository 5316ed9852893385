/*
 * Builds the print or preview dialog of a document on its first use. It fills in a default heading
 * and explanation, and lays out a white frame, an illustration label and two buttons. The
 * illustration is painted on every show, at the label's current size and pixel ratio. The action
 * button hands the member's buildDocument to the printing routines and then closes the dialog.
 * Annulla only closes it.
 */
#include "common/DocumentDialog.h"

#include "common/Dialogs.h"
#include "common/Fonts.h"
#include "common/Gradients.h"
#include "common/Placing.h"
#include "common/services/Printing.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QSvgRenderer>

TDocumentDialog::TDocumentDialog(QWidget *owner, Particulars particulars)
    : LazyForm<QDialog>(owner), m_particulars(std::move(particulars))
{
}

void TDocumentDialog::build()
{
    setWindowTitle(m_particulars.caption);
    // The size must be set before setFixedDialogFrame, which locks whatever size the window has at
    // that moment.
    resize(364, 287);
    forms::setFixedDialogFrame(this);

    forms::setVerticalGradient(this, forms::SteelBlue(), Qt::white);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("shpSfondo"));
    m_frame->setStyleSheet(QStringLiteral("#shpSfondo { background: white; border: 1px solid "
                                          "white; }"));
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("imgDecoro"));
    m_picture->setAlignment(Qt::AlignCenter);
    // An empty heading or explanation takes the plain print or preview wording, so a member that
    // sets neither still gets a matching illustration.
    const bool print = m_particulars.ending == Ending::Print;
    if (m_particulars.heading.isEmpty())
        m_particulars.heading =
            print ? QStringLiteral("Stampa documento") : QStringLiteral("Anteprima di stampa");
    if (m_particulars.explanation.isEmpty())
        m_particulars.explanation =
            (print ? QStringLiteral("Stampa su carta il documento con i dati inseriti. Premere "
                                    "%1 per avviare la stampa, Annulla per rinunciare.")
                   : QStringLiteral("Mostra sullo schermo il documento come sarà stampato, "
                                    "prima di stamparlo su carta. Premere %1 per vederlo, "
                                    "Annulla per rinunciare."))
                .arg(m_particulars.action);
    // What the illustration says, said to a screen reader too.
    m_picture->setAccessibleName(m_particulars.heading);
    m_picture->setAccessibleDescription(m_particulars.explanation);
    // These are the default places; a member's build may call placeIllustration again to move
    // them.
    placeIllustration(QRect(18, 18, 326, 215), QRect(22, 22, 318, 207));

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
        // Neither button can become the default through focus either, so Enter never triggers the
        // action.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Tab from Annulla leads on to the action button.
    setTabOrder(m_cancel, m_action);
}

void TDocumentDialog::placeIllustration(const QRect &frame, const QRect &picture,
                                        const QString &name)
{
    if (!name.isEmpty())
        m_picture->setObjectName(name);
    m_frame->setGeometry(frame);
    m_picture->setGeometry(picture);
    // The white frame is kept beneath its sibling widgets, so the picture and buttons are drawn
    // over it wherever it is placed.
    m_frame->lower();
}

namespace {

// The illustration: the dialog's picture on the left, its heading and explanation beside it,
// drawn for the picture's place at the screen's pixel ratio.
QPixmap illustration(const QSize &size, qreal ratio, bool print, const QString &heading,
                     const QString &explanation)
{
    // The pixmap is drawn at device resolution but painted in logical units: a 318×207 label at
    // ratio 2 gets 636×414 pixels.
    QPixmap pm(size * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The picture is square, at most 96 and 8 px inside the label's height: for a height of 207,
    // side is 96 and art starts at y = 55.
    const int side = qMin(96, size.height() - 16);
    const QRect art(8, (size.height() - side) / 2, side, side);
    QSvgRenderer(print ? QStringLiteral(":/img/btn_stampa.svg")
                       : QStringLiteral(":/img/btn_anteprima.svg"))
        .render(&p, art);
    // The text starts 12 px right of the picture and keeps an 8 px margin: art.right() = 103 gives
    // left 115 and width 195 for a width of 318.
    const QRect words(art.right() + 12, 8, size.width() - art.right() - 20, size.height() - 16);
    QFont title = forms::verdana(11, true);
    p.setFont(title);
    p.setPen(QColor(0x1F, 0x4E, 0x79));
    // Each block's wrapped height is measured in its own font before anything is drawn, so both
    // can be centred together.
    const QRect head = p.boundingRect(words, Qt::TextWordWrap | Qt::AlignLeft, heading);
    QFont body = forms::verdana(8, false);
    p.setFont(body);
    const QRect text = p.boundingRect(words, Qt::TextWordWrap | Qt::AlignLeft, explanation);
    // Heading and explanation together, centred in height beside the picture.
    const int top = words.top() + qMax(0, (words.height() - head.height() - 6 - text.height()) / 2);
    p.setFont(title);
    p.drawText(QRect(words.left(), top, words.width(), head.height()),
               Qt::TextWordWrap | Qt::AlignLeft, heading);
    p.setFont(body);
    p.setPen(Qt::black);
    p.drawText(QRect(words.left(), top + head.height() + 6, words.width(), text.height()),
               Qt::TextWordWrap | Qt::AlignLeft, explanation);
    return pm;
}

} // namespace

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
    // The pixmap is made here rather than in build, because the label's final size and pixel ratio
    // are known only once it is shown.
    m_picture->setPixmap(illustration(m_picture->size(), m_picture->devicePixelRatioF(),
                                      m_particulars.ending == Ending::Print, m_particulars.heading,
                                      m_particulars.explanation));
    forms::centreOnOwner(this);
}

void TDocumentDialog::btnStampaClick()
{
    // The button's own ending and failure text are used; finish lets members run other endings
    // with their own builders.
    finish(
        m_particulars.ending, [this] { return buildDocument(); }, m_particulars.failure);
}

void TDocumentDialog::finish(Ending ending, const std::function<report::Document()> &build,
                             const QString &failure)
{
    // A builder is passed rather than a document, so the printing routine decides when the
    // document is made.
    if (ending == Ending::Print)
        printing::printDocument(this, build, failure);
    else
        printing::previewDocument(this, build, failure);
    // The dialog closes after the call returns, whatever the outcome was.
    close();
}

void TDocumentDialog::btnAnnullaClick()
{
    close();
}
