#pragma once

#include "core/pictures/Pictures.h"

#include <QByteArray>

#include <optional>

// Decoding a picture file's bytes within fixed costs: any file, whole or damaged, is shown or
// refused at once and within a small amount of memory, so a strange file in the program folder
// (a logo, a vehicle photo) never stalls the desk.
namespace foto {

// Files longer than this are not read at all (a camera's JPEG is a few megabytes).
inline constexpr qint64 kMaxPictureFileBytes = 32 * 1024 * 1024;
// The decoded picture may take at most this much memory (a 4000 x 4000 photo).
inline constexpr int kMaxPictureMegabytes = 64;

// The picture the bytes hold, or nothing for bytes that are not a JPEG, bitmap, PNG or GIF
// picture, that are damaged, or whose picture would cost more than the limits. A JPEG keeps its
// own bytes beside the image.
std::optional<Picture> DecodePicture(const QByteArray &bytes);

// True when the bytes are a PNG file whose every chunk lies whole within them, up to its end
// chunk. The PNG decoder trusts the length a chunk declares: a text chunk claiming gigabytes
// makes it read and hold that much before it notices the file is short.
bool PngChunksFit(const QByteArray &bytes);

} // namespace foto
