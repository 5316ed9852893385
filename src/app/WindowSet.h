#pragma once

class QWidget;

// Owns the global window instances. They are created once, in the fixed order the program
// relies on (the first is the main window and the launcher is the first to set the formats),
// and destroyed together when the program ends.
namespace windowset {

void createAll();
// What the login needs, first in the order; the rest of the set follows by itself once the
// login has been drawn, or when createRest() or at() asks for it first.
void createForLogin();
// The rest of the set after createForLogin(); nothing once it is there.
void createRest();
void destroyAll();
// The window created at this place of the order (1-based), its form built, or null when the
// place is outside the order.
QWidget *at(int order);
int count();

} // namespace windowset
