#include "FuzzInput.h"
#include "support/PictureCases.h"

#include "core/pictures/Decode.h"

// Any bytes are refused or decoded within the picture limits: a picture given back fits the
// memory allowed, a PNG whose chunks do not fit its bytes is never handed to the decoder, and
// the sanitizers and the fuzzer's own memory and time limits watch the rest.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString what = QStringLiteral("%1 bytes starting %2")
                             .arg(bytes.size())
                             .arg(QString::fromLatin1(bytes.left(16).toHex()));
    const auto picture = foto::DecodePicture(bytes);
    if (!picture)
        return 0;
    FUZZ_REQUIRE(!picture->image.isNull(), what);
    const qint64 pixels = qint64(picture->image.width()) * picture->image.height();
    FUZZ_REQUIRE(pixels * 4 <= qint64(foto::kMaxPictureMegabytes) * 1024 * 1024, what);
    FUZZ_REQUIRE(bytes.size() <= foto::kMaxPictureFileBytes, what);
    if (bytes.startsWith("\x89PNG"))
        FUZZ_REQUIRE(foto::PngChunksFit(bytes), what);
    return 0;
}

QList<QByteArray> fuzzSeeds()
{
    QList<QByteArray> out;
    for (const auto &c : picturecases::cases())
        out << c.bytes;
    return out;
}
