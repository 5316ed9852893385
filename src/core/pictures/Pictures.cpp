#include "core/pictures/Pictures.h"

#include "core/env/Environment.h"
#include "core/env/WholeFileWrite.h"
#include "core/pictures/Decode.h"

#include "core/env/FileIo.h"
#include <QBuffer>

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace foto {
namespace {

// JPEG has no transparency: a picture with an alpha channel is laid on white first, so its
// transparent parts do not turn black.
QImage opaque(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    return out;
}

} // namespace

std::optional<Picture> ReadPicture(const QString &path)
{
    // A file longer than any picture the desk keeps is not read at all, and anything but a
    // file (a pipe, a device) is no picture.
    const fileio::WholeFile file = fileio::readWholeFile(path, kMaxPictureFileBytes);
    if (!file.ok())
        return std::nullopt;
    return DecodePicture(file.bytes);
}

void WritePicture(const QString &path, const Picture &picture)
{
    if (picture.isNull())
        throw FileError(QStringLiteral("no picture to write to %1").arg(path));
    QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (format.isEmpty() || format == "jpeg")
        format = "jpg";
    QByteArray bytes;
    if (format == "jpg" && !picture.jpeg.isEmpty()) {
        bytes = picture.jpeg;
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        if (format == "jpg")
            writer.setQuality(90);
        // Bitmaps and JPEGs carry no transparency worth keeping: both are laid on white.
        const QImage image =
            format == "jpg" || format == "bmp" ? opaque(picture.image) : picture.image;
        if (!writer.write(image))
            throw FileError(QStringLiteral("cannot encode %1: %2").arg(path, writer.errorString()));
    }
    fs::writeFileAtomically(path, bytes);
}

} // namespace foto

namespace logo {

QString FileName()
{
    return QStringLiteral("Logo.bmp");
}

foto::Picture Current()
{
    const auto file = foto::ReadPicture(env::ProgramFile(FileName()));
    return file ? *file : DefaultLogo();
}

namespace {

const QColor kNavy(0x1F, 0x4E, 0x79);
const QColor kOrange(0xF3, 0x9C, 0x12);

// The program's motorbike, as the launcher and the login draw it, in units of its artwork.
void DrawMotorbike(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kNavy, 5));
    p.drawEllipse(QPointF(20, 47), 14, 14);
    p.drawEllipse(QPointF(81, 47), 14, 14);
    p.setPen(QPen(kNavy, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(20, 47), QPointF(44, 41));
    p.drawPolyline(QPolygonF{QPointF(81, 47), QPointF(70, 17), QPointF(63, 15)});
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawPolygon(QPolygonF{QPointF(9, 27), QPointF(27, 29), QPointF(40, 25), QPointF(47, 19),
                            QPointF(62, 19), QPointF(68, 24), QPointF(66, 30), QPointF(56, 33),
                            QPointF(58, 44), QPointF(44, 47), QPointF(38, 37), QPointF(26, 35)});
    p.setBrush(kOrange);
    p.drawPolygon(QPolygonF{QPointF(71, 23), QPointF(80, 20), QPointF(78, 28), QPointF(73, 29)});
    p.setBrush(kNavy);
    p.drawEllipse(QPointF(20, 47), 4, 4);
    p.drawEllipse(QPointF(81, 47), 4, 4);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kNavy, 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath bar(QPointF(70, 36));
    bar.quadTo(QPointF(81, 29), QPointF(92, 36));
    p.drawPath(bar);
}

// The name as one line of even strokes on a baseline at 0, x-height 28: letters built from
// lines and arcs, so the mark is the same on every machine, whatever fonts it has.
QPainterPath Wordmark(QPointF *dot)
{
    constexpr qreal h = 28, ascender = 40, gap = 13;
    QPainterPath path;
    qreal x = 0;
    const auto bowl = [&](qreal left) { path.addEllipse(QRectF(left, -h, h, h)); };
    // V
    path.moveTo(x, -ascender);
    path.lineTo(x + 15, 0);
    path.lineTo(x + 30, -ascender);
    x += 30 + gap;
    // e: the bar, then the bowl open at its lower right
    path.moveTo(x, -h / 2);
    path.lineTo(x + h, -h / 2);
    path.arcTo(QRectF(x, -h, h, h), 0, 300);
    x += h + gap;
    // l
    path.moveTo(x, -ascender);
    path.lineTo(x, 0);
    x += gap;
    // a
    bowl(x);
    path.moveTo(x + h, -h);
    path.lineTo(x + h, 0);
    x += h + gap;
    // r
    path.moveTo(x, -h);
    path.lineTo(x, 0);
    path.moveTo(x, -h / 2);
    path.arcTo(QRectF(x, -h, h, h), 180, -75);
    x += h * 0.4 + gap;
    // i, its dot drawn by the caller as a full disc
    path.moveTo(x, -h);
    path.lineTo(x, 0);
    *dot = QPointF(x, -ascender + 1);
    x += gap;
    // o
    bowl(x);
    x += h + gap;
    // n
    path.moveTo(x, 0);
    path.lineTo(x, -h);
    path.moveTo(x, -h / 2);
    path.arcTo(QRectF(x, -h, h, h), 180, -180);
    path.lineTo(x + h, 0);
    return path;
}

// The built-in logo, `scale` times its 297 x 184.
QImage DrawDefaultLogo(int scale)
{
    QImage img(297 * scale, 184 * scale, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);

    // The motorbike with its speed lines, centred above the name.
    p.save();
    p.translate(64, 12);
    p.scale(1.2, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(kOrange);
    p.drawRoundedRect(QRectF(10, 18, 26, 4), 2, 2);
    p.drawRoundedRect(QRectF(0, 28, 36, 4), 2, 2);
    p.drawRoundedRect(QRectF(16, 38, 20, 4), 2, 2);
    p.translate(42, 0);
    DrawMotorbike(p);
    p.restore();

    QPointF dot;
    const QPainterPath name = Wordmark(&dot);
    const qreal stroke = 7.5;
    const QRectF bounds = name.boundingRect();
    p.save();
    p.translate((297 - bounds.width()) / 2 - bounds.left(), 136);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kNavy, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(name);
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawEllipse(dot, stroke * 0.7, stroke * 0.7);
    p.restore();

    p.setPen(Qt::NoPen);
    p.setBrush(kOrange);
    p.drawRoundedRect(QRectF(78, 154, 141, 4), 2, 2);
    return img;
}

} // namespace

foto::Picture DefaultLogo()
{
    static const foto::Picture picture{DrawDefaultLogo(1), {}};
    return picture;
}

QImage PrintedLogo()
{
    if (const auto file = foto::ReadPicture(env::ProgramFile(FileName())))
        return file->image;
    static const QImage drawn = DrawDefaultLogo(4);
    return drawn;
}

foto::Picture BlankLogo()
{
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::white);
    return foto::Picture{img, {}};
}

} // namespace logo
