#pragma once

#include <QString>

class QWidget;

namespace fields {

// The text of an edit, an editable combo or a label.
QString textOf(const QWidget *control);
void setTextOf(QWidget *control, const QString &text);

// The same for one control whose kind is found once: a card reads and sets the same controls
// at every step through its records, and asking each control its class at every step costs
// more than reading its text.
class TextControl {
public:
    explicit TextControl(QWidget *control = nullptr);
    QString text() const;
    void setText(const QString &text) const;

private:
    enum class Kind { Other, Edit, Combo, Label };
    QWidget *m_control;
    Kind m_kind;
};

} // namespace fields
