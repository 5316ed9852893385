#include "core/pictures/Pictures.h"

#include "core/env/Environment.h"
#include "core/env/FileSystem.h"
#include "core/pictures/Decode.h"

#include "core/env/FileIo.h"
#include <QBuffer>

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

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

foto::Picture DefaultLogo()
{
    static const foto::Picture picture = [] {
        QImage img(297, 184, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor blue(0x1E, 0x50, 0xB4);
        // Drawn from lines, not from a font, so it looks the same on every machine.
        const QPointF c(158, 92);
        const qreal r = 70;
        QPen pen(blue, 22, Qt::SolidLine, Qt::FlatCap);
        p.setPen(pen);
        p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 45 * 16, 270 * 16);
        p.setPen(QPen(blue, 14, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(62, 78), QPointF(178, 78));
        p.drawLine(QPointF(62, 106), QPointF(170, 106));
        return foto::Picture{img, {}};
    }();
    return picture;
}

foto::Picture BlankLogo()
{
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::white);
    return foto::Picture{img, {}};
}

} // namespace logo
