#pragma once

#include "core/pictures/Pictures.h"

#include <QImage>
#include <QSize>
#include <QString>

class QLabel;
class QWidget;

// The vehicle photos: one JPEG per vehicle, Autoparco/Scheda_Veicolo_<n>.jpg in the program
// folder, n being the vehicle's record number.
namespace foto {

// The photo file of record number n (the number as the card shows it, trimmed).
QString PhotoPath(const QString &number);
// Creates Autoparco (with any missing parent) in the program folder; false when it cannot.
bool EnsureFolder();

// The photo of record number n, or the placeholder when the vehicle has no photo file or it
// cannot be read; the file itself is left as it is.
Picture LoadPhoto(const QString &number);

// The name a typed file name gets when it has no extension.
QString WithDefaultExtension(const QString &path);

// The built-in pictures: the card's motorcycle placeholder (308 x 173) and the slideshow's
// start picture (703 x 448).
Picture Placeholder();
Picture SlideshowStart();

// The box of the photo view and of the slideshow: the whole screen (not the window) less a
// margin of 60 across and 90 down.
QSize ScreenBox(const QWidget *w);

// Shows the picture in the label, as large as the label allows, keeping its proportions.
void ShowFitted(QLabel *box, const QImage &image);

} // namespace foto
