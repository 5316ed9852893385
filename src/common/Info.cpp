/*
 * Shows the information box, whose form is built on first use. build() sets a steel-blue-to-white
 * gradient, two decorative pictures and an e-mail link showing maker::Email(). Clicking the
 * address or its picture opens a mailto link to the same address.
 */
#include "common/Info.h"
#include "ui_Info.h"

#include "common/Artwork.h"
#include "common/Dialogs.h"
#include "common/Gradients.h"
#include "common/LinkLabels.h"
#include "common/Maker.h"
#include "common/Placing.h"
#include "common/services/Shell.h"

TfrmInfo::TfrmInfo(QWidget *parent) : LazyForm<QDialog>(parent), m_ui(new Ui::TfrmInfo) {}

void TfrmInfo::build()
{
    m_ui->setupUi(this);
    forms::setFixedDialogFrame(this);
    forms::setVerticalGradient(this, forms::SteelBlue(), Qt::white);
    forms::setPixmapOnShow(m_ui->imgLogo, QStringLiteral(":/img/logo_info.svg"));
    forms::setPixmapOnShow(m_ui->icoInfo, QStringLiteral(":/img/info_picture.svg"));
    m_ui->lnkWeb->setText(maker::Email());
    forms::setPicture(m_ui->imgEmail, QStringLiteral(":/img/email.svg"),
                      QStringLiteral("Scrivi una e-mail all'assistenza"));
    forms::makeLink(m_ui->lnkWeb, m_ui->imgEmail,
                    QStringLiteral("Scrivi una e-mail all'assistenza"), [this] { lnkWebClick(); });
    connect(m_ui->btnChiudi, &QPushButton::clicked, this, &QDialog::close);
    // Centring runs last, after setupUi and the fixed frame have set the window's size.
    forms::centreOnScreen(this);
}

TfrmInfo::~TfrmInfo() = default;

void TfrmInfo::lnkWebClick()
{
    TMisc::Open(QStringLiteral("\"mailto:") + maker::Email() + u'"');
}
