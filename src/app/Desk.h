#pragma once

// Behaviours of the whole process, installed once before the first window is made:
// - every window finds the program's pictures;
// - a field's panel is drawn once per look and laid down again at each repaint;
// - a write past a limit on the size of files fails with its operation's message instead of
//   ending the program;
// - Qt's own dialogs (file choosers, print dialog, preview) speak Italian;
// - a busy cursor shows while an archive waits for another copy's lock;
// - the mouse wheel changes no combo that does not have the focus;
// - labels that show data name their value to screen readers;
// - every label shows its text as typed, never as markup;
// - every window carries the program's icon;
// - the threads Qt's painting hands large fills to stay, once started.
namespace desk {

void installProcessWide();

} // namespace desk
