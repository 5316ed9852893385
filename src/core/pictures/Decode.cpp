#include "core/pictures/Decode.h"

#include <QBuffer>
#include <QImageReader>

#include <array>

namespace foto {
namespace {

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";

bool isPng(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArray::fromRawData(kPngSignature, 8));
}

quint32 bigEndian32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | quint32(u[3]);
}

// The decoders known to read within their limits; others (icons that embed other formats,
// vector drawings) are not pictures the desk keeps.
bool isKnownFormat(const QByteArray &format)
{
    static const std::array<QByteArray, 5> known = {"jpeg", "jpg", "bmp", "png", "gif"};
    for (const QByteArray &k : known)
        if (format == k)
            return true;
    return false;
}

} // namespace

bool PngChunksFit(const QByteArray &bytes)
{
    if (!isPng(bytes))
        return false;
    qint64 at = 8;
    const qint64 end = bytes.size();
    while (end - at >= 12) {
        const quint32 length = bigEndian32(bytes.constData() + at);
        const QByteArray type = bytes.mid(at + 4, 4);
        if (length > 0x7FFFFFFFu || qint64(length) > end - at - 12)
            return false;
        at += 12 + qint64(length);
        if (type == "IEND")
            return true;
    }
    return false;
}

std::optional<Picture> DecodePicture(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > kMaxPictureFileBytes)
        return std::nullopt;
    if (isPng(bytes) && !PngChunksFit(bytes))
        return std::nullopt;
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kMaxPictureMegabytes);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    if (!isKnownFormat(format))
        return std::nullopt;
    // Refused before decoding when the picture alone would pass the limit. A camera's photo
    // (24 megapixels and more) is a JPEG, which decodes directly at a half, a quarter or an
    // eighth of its size: it is read at the largest of these that fits, far more than a card
    // or a printed page shows; its file keeps every pixel.
    const QSize size = reader.size();
    const auto fits = [](qint64 w, qint64 h) {
        return w * h * 4 <= qint64(kMaxPictureMegabytes) * 1024 * 1024;
    };
    if (size.isValid() && !fits(size.width(), size.height())) {
        int k = 2;
        while (k <= 8 && !fits((size.width() + k - 1) / k, (size.height() + k - 1) / k))
            k *= 2;
        if (!(format == "jpeg" || format == "jpg") || k > 8)
            return std::nullopt;
        reader.setScaledSize(QSize((size.width() + k - 1) / k, (size.height() + k - 1) / k));
    }
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    Picture p{image, {}};
    if (format == "jpeg" || format == "jpg")
        p.jpeg = bytes;
    return p;
}

} // namespace foto
