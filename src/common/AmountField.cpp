#include "common/AmountField.h"

#include "common/ControlText.h"
#include "common/FieldHooks.h"
#include "core/text/Text.h"

#include <QLineEdit>
#include <QWidget>

namespace fields {

void installAmountExit(QLineEdit *edit, int decimals)
{
    onFocus(edit, [edit, decimals](bool in) {
        if (!in && !isAmountAsRead(edit))
            edit->setText(text::NormaliseAmount(edit->text(), decimals));
    });
}

namespace {

// The text an amount was put into its field with, kept beside the field for as long as the
// field lives. A card puts its amounts at every step through its records, and a dynamic
// property would look its name up among every property of the field's classes each time.
class AmountAsRead : public QObject {
public:
    using QObject::QObject;
    QString text;
};

AmountAsRead *amountAsReadOf(const QWidget *amount)
{
    for (QObject *child : amount->children())
        if (auto *read = dynamic_cast<AmountAsRead *>(child))
            return read;
    return nullptr;
}

} // namespace

void showAmountAsRead(QWidget *amount, const QString &text)
{
    if (textOf(amount) != text)
        setTextOf(amount, text);
    AmountAsRead *read = amountAsReadOf(amount);
    if (!read)
        read = new AmountAsRead(amount);
    read->text = text;
}

bool isAmountAsRead(const QWidget *amount)
{
    const AmountAsRead *read = amountAsReadOf(amount);
    return read && read->text == textOf(amount);
}

} // namespace fields
