#pragma once

#include <initializer_list>

class QAbstractButton;
class QLineEdit;

namespace forms {

// The button is enabled exactly when every edit's trimmed text is not empty.
void enableOnText(QAbstractButton *button, std::initializer_list<QLineEdit *> edits);

} // namespace forms
