#pragma once

#include <QByteArray>
#include <QList>
#include <QtEndian>

// Picture files made byte by byte: sound ones, and damaged ones that once cost seconds and
// gigabytes to read (a text chunk declaring far more bytes than the file has). The unit tests
// read them through the program's picture reader and the picture fuzz target starts from them.
namespace picturecases {

inline quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray be32(quint32 v)
{
    QByteArray out(4, '\0');
    qToBigEndian(v, out.data());
    return out;
}

// A chunk as written; declaredLength replaces the true length when given.
inline QByteArray chunk(const QByteArray &type, const QByteArray &data, qint64 declaredLength = -1)
{
    const quint32 length = declaredLength < 0 ? quint32(data.size()) : quint32(declaredLength);
    return be32(length) + type + data + be32(crc32(type + data));
}

inline QByteArray pngSignature()
{
    return QByteArray("\x89PNG\r\n\x1a\n", 8);
}

inline QByteArray header(quint32 width, quint32 height)
{
    // 8-bit RGB, no interlace.
    return chunk("IHDR", be32(width) + be32(height) + QByteArray("\x08\x02\x00\x00\x00", 5));
}

// The pixels of a width x height RGB picture, all one orange, as an IDAT chunk.
inline QByteArray pixels(int width, int height)
{
    QByteArray row(1, '\0');
    for (int x = 0; x < width; ++x)
        row += QByteArray("\xF0\x80\x20", 3);
    QByteArray raw;
    for (int y = 0; y < height; ++y)
        raw += row;
    // qCompress puts the length before the zlib stream.
    return chunk("IDAT", qCompress(raw, 9).mid(4));
}

inline QByteArray soundPng()
{
    return pngSignature() + header(16, 16) + pixels(16, 16) + chunk("IEND", {});
}

// A text chunk of the kind named whose length says 1.8 GB: the file is a few hundred bytes.
inline QByteArray pngWithDamagedText(const QByteArray &type)
{
    const QByteArray body = type == "iTXt"   ? QByteArray("Comment\0\x01\0\0\0", 13)
                            : type == "zTXt" ? QByteArray("Comment\0\0", 9)
                                             : QByteArray("Comment\0", 8);
    return pngSignature() + header(16, 16) + be32(0x6B000000u) + type + body +
           QByteArray(160, 'x') + pixels(16, 16) + chunk("IEND", {});
}

// A compressed text chunk that inflates to 200 KB: costly for no one, shown.
inline QByteArray pngWithLargeCompressedText()
{
    return pngSignature() + header(16, 16) +
           chunk("zTXt",
                 QByteArray("Comment\0\0", 9) + qCompress(QByteArray(200000, 'a'), 9).mid(4)) +
           pixels(16, 16) + chunk("IEND", {});
}

// A header declaring 100000 x 100000 pixels before a handful of bytes.
inline QByteArray pngHugeSize()
{
    return pngSignature() + header(100000, 100000) + pixels(16, 16) + chunk("IEND", {});
}

// A bitmap header declaring 30000 x 30000 pixels of 32 bits, with no pixels after it.
inline QByteArray bmpHugeSize()
{
    auto le32 = [](quint32 v) {
        QByteArray out(4, '\0');
        qToLittleEndian(v, out.data());
        return out;
    };
    return QByteArray("BM", 2) + le32(54 + 16) + le32(0) + le32(54) + le32(40) + le32(30000) +
           le32(30000) + QByteArray("\x01\x00\x20\x00", 4) + le32(0) + le32(0) + le32(2835) +
           le32(2835) + le32(0) + le32(0) + QByteArray(16, '\x7F');
}

struct Case {
    const char *name;
    QByteArray bytes;
    bool shown;
};

inline QList<Case> cases()
{
    return {
        {"sound PNG", soundPng(), true},
        {"PNG, text chunk declaring 1.8 GB", pngWithDamagedText("tEXt"), false},
        {"PNG, compressed text chunk declaring 1.8 GB", pngWithDamagedText("zTXt"), false},
        {"PNG, international text chunk declaring 1.8 GB", pngWithDamagedText("iTXt"), false},
        {"PNG, compressed text inflating to 200 KB", pngWithLargeCompressedText(), true},
        {"PNG, 100000 x 100000", pngHugeSize(), false},
        {"PNG cut short", soundPng().left(40), false},
        {"bitmap, 30000 x 30000", bmpHugeSize(), false},
        {"not a picture", QByteArray("Velarion: a text file named .jpg\r\n"), false},
        {"empty", QByteArray(), false},
    };
}

} // namespace picturecases
