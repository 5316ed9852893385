/*
 * Shows one vehicle photo fitted to the screen in a maximised dialog. setPhoto keeps a copy and
 * fits it, and each show resizes the panel to the screen box and fits the photo again. A mouse
 * release on the photo or the panel closes the dialog.
 */
#include "fleet/Zoom.h"
#include "ui_Zoom.h"

#include "common/FormatSettings.h"
#include "common/Gradients.h"
#include "fleet/FotoVeicolo.h"

#include <QEvent>

TfrmZoom::TfrmZoom(QWidget *parent) : LazyForm<QDialog>(parent), m_ui(new Ui::TfrmZoom) {}

void TfrmZoom::build()
{
    m_ui->setupUi(this);
    forms::applyFormatSettings();
    setWindowState(Qt::WindowMaximized);
    forms::setVerticalGradient(this, forms::SteelBlue(), Qt::white);
    m_ui->imgFoto->setCursor(Qt::PointingHandCursor);
    m_ui->imgFoto->installEventFilter(this);
    m_ui->panContainer->installEventFilter(this);
}

TfrmZoom::~TfrmZoom() = default;

// Uses widgets made in build(), so the dialog must be built before this is called.
void TfrmZoom::setPhoto(const QImage &image)
{
    m_photo = image.copy();
    foto::ShowFitted(m_ui->imgFoto, m_photo);
}

void TfrmZoom::showEvent(QShowEvent *e)
{
    // Unlike the slideshow there is no spontaneous check, so every show, restores included,
    // recomputes the box.
    QDialog::showEvent(e);
    const QSize box = foto::ScreenBox(this);
    m_ui->panContainer->setFixedSize(box);
    m_ui->imgFoto->setGeometry(QRect(QPoint(0, 0), box));
    foto::ShowFitted(m_ui->imgFoto, m_photo);
}

bool TfrmZoom::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease &&
        (o == m_ui->imgFoto || o == m_ui->panContainer)) {
        close();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
