/*
 * Lets the user choose the firm's logo: a JPEG or bitmap file, the built-in default, or a blank
 * logo. Each choice only replaces m_picture and the preview through showPicture. Nothing is
 * written until Applica stores m_picture's image as the logo file and accepts the dialog. Each
 * non-spontaneous showing centres the dialog over its owner's window and starts again from the
 * stored logo. Annulla rejects without writing.
 */
#include "contracts/Logo.h"
#include "ui_Logo.h"

#include "common/Artwork.h"
#include "common/Dialogs.h"
#include "common/FormatSettings.h"
#include "common/Gradients.h"
#include "common/services/FileDialogs.h"
#include "common/services/Messages.h"
#include "core/env/Environment.h"
#include "core/env/Log.h"
#include "fleet/FotoVeicolo.h"

#include <QShowEvent>

#include <exception>

TfrmLogo::TfrmLogo(QWidget *parent) : LazyForm<QDialog>(parent), m_ui(new Ui::TfrmLogo) {}

TfrmLogo::~TfrmLogo() = default;

QString TfrmLogo::DialogTitle()
{
    return QStringLiteral("Selezionare il logo della Ditta in formato Jpeg o Bitmap.");
}

QString TfrmLogo::DialogFilter()
{
    return QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)");
}

QString TfrmLogo::CannotLoadText()
{
    return QStringLiteral("Attenzione: impossibile caricare l'immagine selezionata.");
}

QString TfrmLogo::CannotSaveText()
{
    return QStringLiteral("Attenzione: il sistema non permette di salvare il logo.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                          "installazione del programma.");
}

void TfrmLogo::build()
{
    m_ui->setupUi(this);
    forms::applyFormatSettings();
    forms::setFixedDialogFrame(this);
    forms::setVerticalGradient(this, forms::SteelBlue(), Qt::white);
    forms::setPixmapOnShow(m_ui->imgTitolo, QStringLiteral(":/img/logo_titolo.svg"));
    m_ui->imgTitolo->setAccessibleName(QStringLiteral("Impostazione logo ditta"));
    m_ui->imgLogo->setAccessibleName(QStringLiteral("Logo della ditta"));
    forms::setPicture(m_ui->imgEuro, QStringLiteral(":/img/btn_euro.svg"),
                      QStringLiteral("Logo predefinito"));
    forms::setPicture(m_ui->btnCancLogo, QStringLiteral(":/img/btn_gomma.svg"),
                      QStringLiteral("Logo vuoto"));
    connect(m_ui->btnSfoglia, &QPushButton::clicked, this, &TfrmLogo::btnSfogliaClick);
    connect(m_ui->btnCancLogo, &QToolButton::clicked, this, &TfrmLogo::btnCancLogoClick);
    connect(m_ui->imgEuro, &QToolButton::clicked, this, &TfrmLogo::imgEuroClick);
    connect(m_ui->btnApplica, &QPushButton::clicked, this, &TfrmLogo::btnApplicaClick);
    connect(m_ui->btnAnnulla, &QPushButton::clicked, this, &TfrmLogo::btnAnnullaClick);
    // m_picture holds the default until the first showing replaces it with the stored logo.
    m_picture = logo::DefaultLogo();
}

void TfrmLogo::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    if (QWidget *owner = parentWidget()) {
        const QRect area = owner->window()->frameGeometry();
        // Centres the frame on the owner window's frame. With the owner's centre at (500,400) and
        // a 300x200 dialog, the top-left corner goes to (350,300).
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    // Each showing discards choices that were not applied earlier and shows the stored logo.
    showPicture(logo::Current());
    m_ui->btnApplica->setFocus(Qt::OtherFocusReason);
}

void TfrmLogo::showPicture(const foto::Picture &picture)
{
    m_picture = picture;
    foto::ShowFitted(m_ui->imgLogo, m_picture.image);
}

void TfrmLogo::btnSfogliaClick()
{
    const QString path = filedialogs::service().openFile(this, DialogTitle(), DialogFilter());
    // An empty path leaves the preview and m_picture unchanged.
    if (path.isEmpty())
        return;
    // A file that is not a picture keeps the logo shown: applying must never put the built-in
    // logo over the firm's own by accident.
    const auto picked = foto::ReadPicture(path);
    if (!picked) {
        msg::Warning(CannotLoadText());
        return;
    }
    showPicture(*picked);
}

void TfrmLogo::btnCancLogoClick()
{
    // Previews the blank logo; the file changes only if Applica then succeeds.
    showPicture(logo::BlankLogo());
}

void TfrmLogo::imgEuroClick()
{
    // Previews the built-in default logo; the file changes only if Applica then succeeds.
    showPicture(logo::DefaultLogo());
}

void TfrmLogo::btnApplicaClick()
{
    try {
        // Stored as a bitmap at the picture's own size, whatever it was picked as.
        foto::WritePicture(env::ProgramFile(logo::FileName()), foto::Picture{m_picture.image, {}});
    } catch (const std::exception &e) {
        logging::logFailure(QStringLiteral("frmLogo: saving the logo"), e);
        // The old logo stays whole; the window stays open with the picture, to retry or cancel.
        msg::Warning(CannotSaveText());
        return;
    }
    // The dialog is accepted only after the write succeeded.
    accept();
}

void TfrmLogo::btnAnnullaClick()
{
    // Closes without writing, so the stored logo stays as it was.
    reject();
}
