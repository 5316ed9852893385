#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <functional>
#include <utility>

class QLineEdit;
class QWidget;

// The event filters the behaviours of the fields hang their rules on: the keys pressed in a
// control and its focus coming and going, with the kinds of keys the rules tell apart.
namespace fields {

// Filters keep a pointer to a function deciding what to do with each key press.
enum class KeyVerdict { Pass, Swallow };

class KeyFilter : public QObject {
public:
    using Rule = std::function<KeyVerdict(QObject *, QKeyEvent *)>;
    KeyFilter(Rule rule, QObject *parent) : QObject(parent), m_rule(std::move(rule)) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        return m_rule(o, static_cast<QKeyEvent *>(e)) == KeyVerdict::Swallow;
    }

private:
    Rule m_rule;
};

void onKey(QWidget *w, KeyFilter::Rule rule);
// f(true) when the focus comes in, f(false) when it leaves; a combo's own list popping up is
// neither.
void onFocus(QWidget *w, std::function<void(bool)> f);

bool isEnter(const QKeyEvent *k);
bool isFocusMove(const QKeyEvent *k);
bool isEditingKey(const QKeyEvent *k);
bool isBareModifier(const QKeyEvent *k);

// The edit of a line edit or of an editable combo; null for any other control.
QLineEdit *lineEditOf(QWidget *control);

} // namespace fields
