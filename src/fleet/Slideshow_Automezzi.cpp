/*
 * Runs the full-screen photo slideshow over the vehicle archive. build() prepares the hidden
 * position label, the card controller and a six-second timer. showEvent sizes the photo area to
 * the screen, shows the start picture and starts the timer. Each tick, or a press on cmdAvanti,
 * steps the card and shows the photo named by lblPosizione's text, and a mouse release on the
 * photo or its panel closes the form.
 */
#include "fleet/Slideshow_Automezzi.h"
#include "common/Artwork.h"
#include "common/FormatSettings.h"
#include "common/Gradients.h"
#include "ui_Slideshow_Automezzi.h"

#include "common/services/Messages.h"
#include "core/env/Environment.h"
#include "core/records/RecordLayout.h"
#include "fleet/Autoparco.h"
#include "fleet/FotoVeicolo.h"

#include <QEvent>
#include <QShowEvent>

TfrmSlideshow_Automezzi::TfrmSlideshow_Automezzi(QWidget *parent)
    : LazyForm<TAppWindow>(parent), m_ui(new Ui::TfrmSlideshow_Automezzi)
{
}

void TfrmSlideshow_Automezzi::build()
{
    m_ui->setupUi(this);
    forms::applyFormatSettings();
    setWindowState(Qt::WindowMaximized);
    forms::setVerticalGradient(this, forms::SteelBlue(), Qt::white);
    // Hidden but still used: its text is the key that each step reads to find the photo.
    m_ui->lblPosizione->hide();
    m_ui->lblPosizione->clear();
    m_ui->cmdAvanti->hide();
    forms::setPicture(m_ui->cmdAvanti, QStringLiteral(":/img/btn_avanti.svg"),
                      QStringLiteral("Veicolo successivo"));
    m_ui->imgBianco->hide();
    m_ui->imgBianco->setPixmap(QPixmap::fromImage(foto::SlideshowStart().image));
    m_ui->imgFoto->setCursor(Qt::PointingHandCursor);
    // Both are filtered, so a release anywhere in the photo area ends the show, even where the
    // fitted picture leaves the panel uncovered.
    m_ui->imgFoto->installEventFilter(this);
    m_ui->panContainer->installEventFilter(this);

    m_card = std::make_unique<CardController>(
        this, m_ui->lblPosizione, records::TRecVeicolo(),
        [] { return env::ProgramFile(TfrmAutoparco::ArchiveName()); }, MessageKind::Error);

    m_timer.setObjectName(QStringLiteral("Timer"));
    m_timer.setInterval(6000);
    connect(&m_timer, &QTimer::timeout, this, &TfrmSlideshow_Automezzi::TimerTimer);
    connect(m_ui->cmdAvanti, &QToolButton::clicked, this, &TfrmSlideshow_Automezzi::cmdAvantiClick);
}

TfrmSlideshow_Automezzi::~TfrmSlideshow_Automezzi() = default;

void TfrmSlideshow_Automezzi::showEvent(QShowEvent *e)
{
    TAppWindow::showEvent(e);
    // A spontaneous show does not restart the slideshow from the start picture.
    if (e->spontaneous())
        return;
    const QSize box = foto::ScreenBox(this);
    m_ui->panContainer->setFixedSize(box);
    m_ui->imgFoto->setGeometry(QRect(QPoint(0, 0), box));
    showPicture(foto::SlideshowStart().image);
    m_timer.start();
}

bool TfrmSlideshow_Automezzi::beforeBackToLauncher()
{
    m_timer.stop();
    return true;
}

bool TfrmSlideshow_Automezzi::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease &&
        (o == m_ui->imgFoto || o == m_ui->panContainer)) {
        close();
        return true;
    }
    return TAppWindow::eventFilter(o, e);
}

void TfrmSlideshow_Automezzi::TimerTimer()
{
    cmdAvantiClick();
}

void TfrmSlideshow_Automezzi::cmdAvantiClick()
{
    // The clock stands still while the step runs, so a message box left open does not get
    // another one stacked on it every six seconds; the period starts again once it is closed.
    const bool running = m_timer.isActive();
    m_timer.stop();
    switch (m_card->nextWrapping(MessageKind::Error)) {
    case CardController::Outcome::Empty:
        msg::Information(CardController::EmptyArchiveText());
        close();
        return;
    case CardController::Outcome::Done:
        // "0" means the last vehicle was shown: its photo stays one more period.
        if (m_ui->lblPosizione->text() != QLatin1String("0"))
            subApriFoto();
        break;
    default:
        break; // an access error was shown; the next tick tries again
    }
    // running is false when the step came from the button while the clock was already stopped, so
    // a manual step never starts the show on its own; isVisible() keeps the clock off if the form
    // was closed during the step.
    if (running && isVisible())
        m_timer.start();
}

void TfrmSlideshow_Automezzi::subApriFoto()
{
    foto::EnsureFolder();
    const auto picture = foto::ReadPicture(foto::PhotoPath(m_ui->lblPosizione->text()));
    // A vehicle without a readable photo shows the start picture instead of keeping the previous
    // photo.
    showPicture(picture ? picture->image : foto::SlideshowStart().image);
}

void TfrmSlideshow_Automezzi::showPicture(const QImage &image)
{
    m_photo = image;
    foto::ShowFitted(m_ui->imgFoto, m_photo);
}
