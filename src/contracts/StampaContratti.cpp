/*
 * Supplies the contract print dialogs built on TDocumentDialog. TContractDocumentDialog holds the
 * variant, reads texts from that variant's contract window at call time, and caches the logo: each
 * non-spontaneous show reloads it, and the built-in logo is drawn only if a print asks before any
 * show. TfrmStampa_Contratti_DID adds a conditions button and a preview button around the
 * front-page print. TfrmStampa_Scheda_Danni builds the condition sheet from the current time and
 * the variant's two side drawings. Each build() calls the base build first, then resizes the
 * window and places its own controls.
 */
#include "contracts/StampaContratti.h"

#include "common/Globals.h"
#include "common/services/Printing.h"
#include "contracts/Contratti_DID.h"
#include "core/contracts/ContractPrints.h"
#include "core/env/Environment.h"
#include "core/pictures/Pictures.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSvgRenderer>

namespace {

// The light steel blue fill of the bands behind the buttons.
const QColor kBand(0xB0, 0xC4, 0xDE);

// Any kind other than Moto maps to the scooter window.
QWidget *contractWindow(const contracts::Variant &variant)
{
    if (variant.kind == contracts::Kind::Moto)
        return frmContratti_DID_Moto;
    return frmContratti_DID_Scooter;
}

void place(QWidget *w, const char *name, const QRect &where)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(where);
}

// The SVG of a condition sheet's drawing, from the resources.
QByteArray SideDrawing(const char *resource)
{
    QFile file(QString::fromLatin1(resource));
    // A missing or unreadable resource yields an empty array, not an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QImage VehiclePicture(const contracts::Variant &variant, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The white fill covers the margins the scaled drawing leaves, and it is the whole image when
    // the SVG is invalid.
    image.fill(Qt::white);
    QSvgRenderer svg(QString::fromLatin1(variant.vehicleIcon));
    if (svg.isValid()) {
        QPainter painter(&image);
        // The drawing keeps its aspect ratio and is centred. For example, a 400x200 SVG in a
        // 230x100 target scales to 200x100 and is drawn from x=15, y=0.
        QSizeF drawn = svg.defaultSize().scaled(size, Qt::KeepAspectRatio);
        const QRectF target((size.width() - drawn.width()) / 2,
                            (size.height() - drawn.height()) / 2, drawn.width(), drawn.height());
        svg.render(&painter, target);
    }
    return image;
}

TContractDocumentDialog::TContractDocumentDialog(QWidget *owner, const contracts::Variant &variant,
                                                 Particulars particulars)
    : TDocumentDialog(owner, std::move(particulars)), m_variant(variant)
{
}

const QImage &TContractDocumentDialog::logo() const
{
    // Reached only when a print asks before the first show has set m_logo.
    if (!m_logo)
        m_logo = logo::DefaultLogo().image;
    return *m_logo;
}

void TContractDocumentDialog::showEvent(QShowEvent *e)
{
    TDocumentDialog::showEvent(e);
    // Every show() replaces the cached logo with logo::PrintedLogo(), so the next print uses the
    // logo read at that show.
    if (!e->spontaneous())
        m_logo = logo::PrintedLogo();
}

report::ControlText TContractDocumentDialog::contractTexts() const
{
    // The texts are fetched on every call and not cached.
    return printing::ControlTexts(contractWindow(m_variant));
}

void TContractDocumentDialog::band(const char *name, const QRect &where)
{
    auto *frame = new QFrame(this);
    place(frame, name, where);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, kBand);
    frame->setPalette(palette);
    // lower() puts the band beneath the buttons placed over it.
    frame->lower();
}

TfrmStampa_Contratti_DID::TfrmStampa_Contratti_DID(const contracts::Variant &variant,
                                                   QWidget *owner)
    : TContractDocumentDialog(owner, variant,
                              {Ending::Print, QString::fromUtf8(variant.printCaption),
                               QString::fromUtf8(variant.frontButton),
                               printing::DocumentPrintFailed(), QStringLiteral("Stampa contratto"),
                               QStringLiteral("I pulsanti qui sotto stampano il fronte e il retro "
                                              "del contratto.")})
{
}

void TfrmStampa_Contratti_DID::build()
{
    // The base build creates btnStampa and btnAnnulla, which must exist before the lines below
    // move them.
    TDocumentDialog::build();
    setFixedSize(363, 410);
    placeIllustration(QRect(18, 18, 326, 194), QRect(21, 26, 319, 178));
    band("Rectangle2", QRect(18, 224, 326, 50));
    band("shpCondizioni", QRect(18, 280, 326, 50));
    band("recSepara", QRect(18, 344, 326, 6));
    // The print button sits 10 pixels inside the first band (224 to 234); the conditions button
    // sits the same way inside the second band.
    btnStampa()->setGeometry(28, 234, 306, 30);

    m_conditions = new QPushButton(QStringLiteral("Stampa Condizioni contrattuali (retro)"), this);
    place(m_conditions, "btnCondizioni", QRect(28, 290, 306, 30));
    connect(m_conditions, &QPushButton::clicked, this,
            &TfrmStampa_Contratti_DID::btnCondizioniClick);
    m_preview = new QPushButton(QStringLiteral("Anteprima"), this);
    place(m_preview, "btnAnteprima", QRect(21, 362, 130, 30));
    connect(m_preview, &QPushButton::clicked, this, &TfrmStampa_Contratti_DID::btnAnteprimaClick);
    btnAnnulla()->setText(QStringLiteral("Chiudi"));
    btnAnnulla()->setGeometry(213, 362, 130, 30);

    // Tab order is preview, print, conditions, close, rather than the top-to-bottom layout.
    setTabOrder(m_preview, btnStampa());
    setTabOrder(btnStampa(), m_conditions);
    setTabOrder(m_conditions, btnAnnulla());
}

QPushButton *TfrmStampa_Contratti_DID::btnCondizioni() const
{
    ensureBuilt();
    return m_conditions;
}

QPushButton *TfrmStampa_Contratti_DID::btnAnteprima() const
{
    ensureBuilt();
    return m_preview;
}

report::Document TfrmStampa_Contratti_DID::buildDocument()
{
    // The front page combines the variant, the window's texts, the cached logo and a 230x100
    // vehicle picture.
    return contracts::ContractFront(variant(), contractTexts(), logo(),
                                    VehiclePicture(variant(), QSize(230, 100)));
}

void TfrmStampa_Contratti_DID::btnCondizioniClick()
{
    // The conditions page takes no contract data, so its lambda captures nothing.
    finish(
        Ending::Print, [] { return contracts::ContractConditions(); }, printing::PrintFailed());
}

void TfrmStampa_Contratti_DID::btnAnteprimaClick()
{
    // Preview builds the same front-page document that the print button prints.
    finish(
        Ending::Preview, [this] { return buildDocument(); }, printing::DocumentPreviewFailed());
}

TfrmStampa_Scheda_Danni::TfrmStampa_Scheda_Danni(const contracts::Variant &variant, QWidget *owner)
    : TContractDocumentDialog(owner, variant,
                              {Ending::Print,
                               QStringLiteral(" Stampa scheda verifica stato veicolo"),
                               QStringLiteral("Stampa"), printing::DocumentPrintFailed()})
{
}

void TfrmStampa_Scheda_Danni::build()
{
    TDocumentDialog::build();
    setFixedSize(363, 300);
    placeIllustration(QRect(18, 18, 326, 207), QRect(22, 24, 317, 198));
    band("recSepara", QRect(18, 232, 326, 6));
    // Renamed here, so this dialog's print button carries its own object name.
    btnStampa()->setObjectName(QStringLiteral("btnSchedaVerifica"));
    btnStampa()->setGeometry(18, 250, 130, 30);
    btnAnnulla()->setGeometry(216, 250, 130, 30);
    setTabOrder(btnStampa(), btnAnnulla());
}

report::Document TfrmStampa_Scheda_Danni::buildDocument()
{
    // env::Now() stamps the sheet at build time; a side drawing that cannot be read arrives as an
    // empty array.
    return contracts::ConditionSheet(variant(), contractTexts(), env::Now(), logo(),
                                     SideDrawing(variant().rightSide),
                                     SideDrawing(variant().leftSide));
}
