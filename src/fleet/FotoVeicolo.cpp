/*
 * Finds, loads and shows vehicle photos, and renders the built-in SVG pictures. Photo files sit in
 * the Autoparco subfolder of the program folder, named by record number. LoadPhoto falls back to
 * the rendered placeholder when a file is missing or unreadable. Placeholder and SlideshowStart
 * each render once into a function-local static and return it by value. ScreenBox and ShowFitted
 * size pictures for display.
 */
#include "fleet/FotoVeicolo.h"

#include "core/env/Environment.h"
#include "core/env/FileSystem.h"
#include "core/text/Text.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSvgRenderer>
#include <QWidget>

namespace foto {
namespace {

const QString kFolder = QStringLiteral("Autoparco");

// The artwork fills the whole picture: scaled to cover it, centred, its overflow cut.
Picture render(const QString &resource, QSize size)
{
    // The white fill is all that shows when the resource is invalid or has no size, because
    // nothing is painted then.
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QSvgRenderer svg(resource);
    const QSizeF art = svg.defaultSize();
    if (svg.isValid() && !art.isEmpty()) {
        // The larger ratio makes the art cover the whole picture. For example, 100x50 art in
        // 308x173 gives max(3.08, 3.46) = 3.46, drawn as 346x173 at origin (-19, 0), so 19 pixels
        // are cut at each side.
        const qreal scale = qMax(size.width() / art.width(), size.height() / art.height());
        const QSizeF drawn = art * scale;
        const QPointF origin((size.width() - drawn.width()) / 2,
                             (size.height() - drawn.height()) / 2);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p, QRectF(origin, drawn));
    }
    return {img, {}};
}

} // namespace

QString PhotoPath(const QString &number)
{
    return env::ProgramFile(kFolder + QStringLiteral("/Scheda_Veicolo_") + text::Trim(number) +
                            QStringLiteral(".jpg"));
}

bool EnsureFolder()
{
    return QDir().mkpath(env::ProgramFile(kFolder));
}

Picture LoadPhoto(const QString &number)
{
    // The folder is made once for each program folder: a card moving from vehicle to vehicle
    // would otherwise ask the system to make it at every step. A save still makes it whenever
    // it is missing.
    static QString made;
    // When mkpath fails, made stays unchanged, so the next call tries again. Only a success is
    // remembered, and only for the current folder.
    if (const QString folder = env::ProgramFile(kFolder); folder != made && EnsureFolder())
        made = folder;
    const auto picture = ReadPicture(PhotoPath(number));
    return picture ? *picture : Placeholder();
}

QString WithDefaultExtension(const QString &path)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".jpg") : path;
}

Picture Placeholder()
{
    static const Picture p = render(QStringLiteral(":/img/moto_placeholder.svg"), QSize(308, 173));
    return p;
}

Picture SlideshowStart()
{
    static const Picture p = render(QStringLiteral(":/img/slideshow_start.svg"), QSize(703, 448));
    return p;
}

QSize ScreenBox(const QWidget *w)
{
    QScreen *s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const QSize screen = s ? s->size() : QSize(1024, 768);
    // qMax(1, ...) keeps both sides positive even on tiny screens. With no screen at all, the
    // 1024x768 fallback gives 964x678.
    return QSize(qMax(1, screen.width() - 60), qMax(1, screen.height() - 90));
}

void ShowFitted(QLabel *box, const QImage &image)
{
    box->setAlignment(Qt::AlignCenter);
    // A null image or a label with no size clears the box instead of scaling to an empty size.
    if (image.isNull() || box->width() <= 0 || box->height() <= 0) {
        box->clear();
        return;
    }
    box->setPixmap(QPixmap::fromImage(
        image.scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace foto
