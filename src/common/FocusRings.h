#pragma once

#include <QList>

class QApplication;
class QWidget;

// How the keyboard reaches the picture buttons, and shows which one it is on.
namespace forms {

// A card's picture buttons join the Tab ring after its last field, in the order given, so the
// desk can reach Salva and Esci without the mouse; a click still leaves the focus where it was.
void appendToTabRing(QWidget *lastField, const QList<QWidget *> &buttons);
// Installed once on the application: the picture button with the keyboard focus is ringed, as
// a picture shows no focus of its own.
void installPictureFocusRing(QApplication *application);

} // namespace forms
