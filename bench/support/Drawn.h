#pragma once

// What the desk waits for ends when the result is on the screen, not when the handler returns:
// the list's lines are laid out and painted after the click, in the event loop. These helpers
// run the click and then the event loop until the list's viewport has painted the new result.

#include <functional>

class QAbstractItemView;
class QWidget;

namespace bench {

// Runs `act` (a click, a showing) and returns once `view` has painted its viewport holding
// `rows` lines after a change of its model (a reset, rows inserted or removed, a new model),
// events processed all the while. A list that is not drawn within a minute ends the run.
void untilListDrawn(QAbstractItemView *view, int rows, const std::function<void()> &act);

// Runs `act` (a click on a card's button) and returns once the window has repainted what it
// changed, events processed all the while. A window that repaints nothing ends the run.
void untilRepainted(QWidget *window, const std::function<void()> &act);

// Processes events until the window is on the screen (exposed), then whatever it posted.
void untilExposed(QWidget *window);

// Processes events for `ms` milliseconds: a window left alone, as the desk leaves it.
void idle(int ms);

} // namespace bench
