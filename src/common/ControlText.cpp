/*
 * Reads and sets the shown text of a line edit, a combo box or a label through one interface.
 * TextControl finds the widget's kind once, in its constructor, and switches on it at every read
 * or write. textOf and setTextOf build a throwaway TextControl per call, so they check the class
 * each time. Any other widget reads as empty and ignores writes.
 */
#include "common/ControlText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace fields {

TextControl::TextControl(QWidget *control) : m_control(control), m_kind(Kind::Other)
{
    // qobject_cast also matches subclasses, so a widget derived from one of these three kinds is
    // handled as that kind.
    if (qobject_cast<QLineEdit *>(control))
        m_kind = Kind::Edit;
    else if (qobject_cast<QComboBox *>(control))
        m_kind = Kind::Combo;
    else if (qobject_cast<QLabel *>(control))
        m_kind = Kind::Label;
}

QString TextControl::text() const
{
    switch (m_kind) {
    case Kind::Edit:
        return static_cast<const QLineEdit *>(m_control)->text();
    case Kind::Combo:
        // A combo is read through currentText and written through setEditText, so its text need
        // not be one of the items.
        return static_cast<const QComboBox *>(m_control)->currentText();
    case Kind::Label:
        return static_cast<const QLabel *>(m_control)->text();
    case Kind::Other:
        break;
    }
    return {};
}

void TextControl::setText(const QString &text) const
{
    switch (m_kind) {
    case Kind::Edit:
        static_cast<QLineEdit *>(m_control)->setText(text);
        break;
    case Kind::Combo:
        static_cast<QComboBox *>(m_control)->setEditText(text);
        break;
    case Kind::Label:
        static_cast<QLabel *>(m_control)->setText(text);
        break;
    case Kind::Other:
        break;
    }
}

QString textOf(const QWidget *control)
{
    // Only read: the control is not changed.
    return TextControl(const_cast<QWidget *>(control)).text();
}

void setTextOf(QWidget *control, const QString &text)
{
    TextControl(control).setText(text);
}

} // namespace fields
