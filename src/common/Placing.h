#pragma once

class QWidget;

// Where a window is placed when it opens.
namespace forms {

void centreOnScreen(QWidget *w);
// Centred on the window that owns it, or on the screen when nobody does.
void centreOnOwner(QWidget *w);

} // namespace forms
