#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// Picture files as the windows read and write them: vehicle photos, the firm's logo.
namespace foto {

// A picture as the windows hold it: the decoded image and, when it came from a JPEG file, that
// file's own bytes, so writing it back as JPEG copies it instead of encoding it again.
struct Picture {
    QImage image;
    QByteArray jpeg;

    bool isNull() const { return image.isNull(); }
};

// Reads and decodes a picture file; nothing for a missing, unreadable or undecodable file, or
// for one that would cost more than a picture may (Decode.h): such a file is refused at once.
std::optional<Picture> ReadPicture(const QString &path);
// Writes the picture through a temporary file and a rename, encoded by the extension of path
// ("jpg" when it has none), at the picture's own size. Throws FileError when it cannot be
// encoded or written; the old file then stays as it was.
void WritePicture(const QString &path, const Picture &picture);

} // namespace foto

// The firm's logo, printed on the contract and the vehicle condition sheet.
namespace logo {

QString FileName(); // "Logo.bmp", in the program folder
// The built-in logo, 297 x 184: the program's own mark (its motorbike over its name, in its
// dark blue and orange) on white. Shown and printed wherever the logo file is missing or
// unreadable.
foto::Picture DefaultLogo();
// The logo as printed now: Logo.bmp of the program folder, or the built-in logo when that
// cannot be read (no message: a missing logo is no fault).
foto::Picture Current();
// The logo as the printed pages carry it: Logo.bmp of the program folder as it is, or the
// built-in logo drawn four times larger, so its lines stay sharp on paper.
QImage PrintedLogo();
// A logo that prints nothing: 2 x 2 white pixels.
foto::Picture BlankLogo();

} // namespace logo
