/*
 * Shows the help window, whose form is built on first use. build() gives it a fixed frame, a
 * white-to-pale-blue gradient, a logo and a PDF link, and is centred on the screen. setTopic()
 * fills the title and text. OpenHelp() opens a new window modally through openModal, which builds
 * the form before its setup calls setTopic().
 */
#include "common/Guida.h"
#include "ui_Guida.h"

#include "common/Artwork.h"
#include "common/Dialogs.h"
#include "common/Gradients.h"
#include "common/LinkLabels.h"
#include "common/Placing.h"
#include "common/services/Messages.h"
#include "common/services/Shell.h"
#include "core/env/Environment.h"
#include "core/help/HelpTexts.h"

TfrmGuida::TfrmGuida(QWidget *parent) : LazyForm<QDialog>(parent), m_ui(new Ui::TfrmGuida) {}

void TfrmGuida::build()
{
    m_ui->setupUi(this);
    forms::setFixedDialogFrame(this);
    // In the middle of the screen, wherever the window that asked for help lies.
    forms::centreOnScreen(this);
    forms::setVerticalGradient(this, Qt::white, QColor(0xBF, 0xD8, 0xEF));
    forms::setPixmapOnShow(m_ui->imgLogo, QStringLiteral(":/img/logo_wide.svg"));
    forms::setPicture(m_ui->imgPDF, QStringLiteral(":/img/pdf.svg"),
                      QStringLiteral("Visualizza guida in formato PDF"));
    // The link text and the PDF picture both run lnkWebClick().
    forms::makeLink(m_ui->lnkWeb, m_ui->imgPDF, QStringLiteral("Visualizza guida in formato PDF"),
                    [this] { lnkWebClick(); });
    m_ui->txtGuida->setAccessibleName(QStringLiteral("Testo della guida"));
    connect(m_ui->btnChiudi, &QPushButton::clicked, this, &QDialog::close);
}

TfrmGuida::~TfrmGuida() = default;

// Reaches m_ui directly without building, so the form must already be built, as openModal ensures.
void TfrmGuida::setTopic(const QString &title, const QString &text)
{
    // The opener's text is kept unchanged for helpText(), while the memo shows msg::displayText's
    // rendering of it.
    m_text = text;
    m_ui->lblTitolo->setText(title);
    m_ui->txtGuida->setPlainText(msg::displayText(text));
}

void TfrmGuida::lnkWebClick()
{
    TMisc::Open(u'"' + env::ProgramFile(QStringLiteral("Guida.pdf")) + u'"');
}

namespace help {
void OpenHelp(QWidget *owner, const QString &title, const QStringList &paragraphs)
{
    openModal<TfrmGuida>(owner,
                         [&](TfrmGuida &g) { g.setTopic(title, JoinParagraphs(paragraphs)); });
}
} // namespace help
