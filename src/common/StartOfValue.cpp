#include "common/StartOfValue.h"

#include "common/GlyphAdvances.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QVariant>

#include <memory>
#include <utility>

namespace fields {

namespace {

int frameWidthOf(const QLineEdit *edit)
{
    return edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
}

int roomWithin(const QLineEdit *edit, int frameWidth)
{
    // Inside its frame a line edit keeps two pixels each side and room for the cursor.
    return edit->width() - 2 * frameWidth - 6;
}

// What the start-of-value rule keeps of one edit: whether the change under way is the desk's
// own, the width of the frame its style draws and the advances of its font. A style under a
// style sheet makes up a whole rule for every answer, which costs more than the rest of the
// rule, and a card changes dozens of edits at each step: the width is asked once, and again
// only after the edit's style or style sheet changed; the advances are looked up once among
// the fonts' tables, and again only after the edit's font changed.
class StartOfValue : public QObject {
public:
    explicit StartOfValue(QLineEdit *edit) : QObject(edit), m_edit(edit)
    {
        edit->installEventFilter(this);
        // A change the desk makes is announced as edited just before it is announced as
        // changed; only the others move the cursor.
        QObject::connect(edit, &QLineEdit::textEdited, this, [this] { m_edited = true; });
        QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) {
            if (!std::exchange(m_edited, false))
                showStartIfLong(text);
        });
        // The program setting the very text the edit holds (a window reading its standing
        // data again at its next showing) announces no change, yet the edit moves its cursor
        // to the end: that move is all there is to tell it by.
        QObject::connect(edit, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
            if (m_edit->hasFocus())
                return;
            const QString text = m_edit->text();
            if (now == text.size())
                showStartIfLong(text);
        });
    }

    // The text comes with the change: asking the edit for it again costs a copy per value.
    void showStartIfLong(const QString &text)
    {
        // An empty edit shows its start already; its room is not worth measuring.
        if (text.isEmpty() || m_edit->hasFocus())
            return;
        if (m_frame < 0)
            m_frame = frameWidthOf(m_edit);
        if (!m_advances)
            m_advances = advancesOf(m_edit->font());
        if (widerThan(*m_advances, text, roomWithin(m_edit, m_frame)))
            m_edit->setCursorPosition(0);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::StyleChange)
            m_frame = -1;
        else if (e->type() == QEvent::FontChange)
            m_advances.reset();
        return false;
    }

private:
    QLineEdit *m_edit;
    bool m_edited = false;
    int m_frame = -1;
    std::shared_ptr<const CharAdvances> m_advances;
};

// A long value the program puts into an edit the desk is not in (a record loaded, a preset,
// the same text set again) shows from its first character, as a form on paper reads: a line
// edit otherwise leaves its cursor after the last character and scrolls the beginning of a long
// name out of view. A value that fits keeps the cursor at its end, where Backspace expects it;
// the edit with the focus, and what the desk types, keep the cursor where it was.
class StartOfValueShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Polish)
            return false;
        auto *edit = qobject_cast<QLineEdit *>(o);
        if (!edit || edit->property(kStartShown).toBool())
            return false;
        edit->setProperty(kStartShown, true);
        (new StartOfValue(edit))->showStartIfLong(edit->text());
        return false;
    }

private:
    static constexpr const char *kStartShown = "velarionStartOfValueShown";
};

} // namespace

int textRoomOf(const QLineEdit *edit)
{
    return roomWithin(edit, frameWidthOf(edit));
}

void installStartOfValueShown(QObject *application)
{
    application->installEventFilter(new StartOfValueShown(application));
}

} // namespace fields
