/*
 * Builds the splash box on first use. build sets up the designed form with a fixed frame, a
 * white-to-dark vertical gradient and the logo. It also makes a web link whose text and picture
 * both open the maker's web site through lnkWebClick.
 */
#include "common/Splash.h"
#include "ui_Splash.h"

#include "common/Artwork.h"
#include "common/Dialogs.h"
#include "common/Gradients.h"
#include "common/LinkLabels.h"
#include "common/Maker.h"
#include "common/services/Shell.h"

TfrmSplash::TfrmSplash(QWidget *parent) : LazyForm<QDialog>(parent), m_ui(new Ui::TfrmSplash) {}

void TfrmSplash::build()
{
    m_ui->setupUi(this);
    forms::setFixedDialogFrame(this);
    forms::setVerticalGradient(this, Qt::white, QColor(0x35, 0x25, 0x25));
    forms::setPixmapOnShow(m_ui->imgLogo, QStringLiteral(":/img/splash.svg"));
    m_ui->lnkWeb->setText(maker::WebSite());
    forms::setPicture(m_ui->imgWeb, QStringLiteral(":/img/web.svg"),
                      QStringLiteral("Visita il sito web di Velarion"));
    forms::makeLink(m_ui->lnkWeb, m_ui->imgWeb, QStringLiteral("Visita il sito web di Velarion"),
                    [this] { lnkWebClick(); });
    connect(m_ui->btnChiudi, &QPushButton::clicked, this, &QDialog::close);
    // Centred on the window that opens it.
    if (QWidget *owner = parentWidget())
        move(owner->geometry().center() - rect().center());
}

TfrmSplash::~TfrmSplash() = default;

void TfrmSplash::lnkWebClick()
{
    TMisc::Open(maker::WebSite());
}
