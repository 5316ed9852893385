#include "common/InputFields.h"

#include "core/codec/Cp1252.h"
#include "core/text/Text.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QValidator>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

namespace fields {
namespace {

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

class FocusFilter : public QObject {
public:
    FocusFilter(std::function<void(bool in)> onFocus, QObject *parent)
        : QObject(parent), m_onFocus(std::move(onFocus))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            // A combo's own list popping up is not leaving the field.
            if (static_cast<QFocusEvent *>(e)->reason() == Qt::PopupFocusReason)
                return false;
            m_onFocus(e->type() == QEvent::FocusIn);
        }
        return false;
    }

private:
    std::function<void(bool)> m_onFocus;
};

// Swallows the wheel over the combos it is installed on: their value is picked from the open
// list only. The wheel goes on to the panel behind, which may scroll.
class WheelFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::Wheel)
            return false;
        e->ignore();
        return true;
    }
};

// Process-wide: a combo under the mouse wheel changes its value only while it has the focus,
// so scrolling over a card never changes a field the desk is not working in. The wheel does
// not give a combo the focus either (Qt's wheel focus would do so just before the wheel
// reaches it): the wheel over an unfocused combo goes on to the panel behind.
class UnfocusedComboWheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Polish) {
            auto *combo = qobject_cast<QComboBox *>(o);
            if (combo && (combo->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
                combo->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (e->type() != QEvent::Wheel)
            return false;
        auto *combo = qobject_cast<QComboBox *>(o);
        if (!combo || combo->hasFocus())
            return false;
        e->ignore();
        return true;
    }
};

// The advances of the printable characters an archive can hold (Windows-1252) in one font,
// for a quick judgement of a text's width without shaping it.
class CharAdvances {
public:
    explicit CharAdvances(const QFont &font) : m_font(font)
    {
        const QFontMetricsF metrics(font);
        for (int b = 0; b < 256; ++b) {
            const QChar c = cp1252::decodeChar(uchar(b));
            m_advance[b] = isPlain(c.unicode()) ? metrics.horizontalAdvance(c) : -1;
            // The yardstick of kerning below is the widest Latin-1 character.
            if (c.unicode() == b)
                m_widest = qMax(m_widest, m_advance[b]);
        }
        // Spacing the font adds between letters or words is not in the advances of single
        // characters, nor are letters it changes: such a font is always measured.
        m_usable = font.letterSpacing() == 0 && font.wordSpacing() == 0 &&
                   font.capitalization() == QFont::MixedCase;
    }
    const QFont &font() const { return m_font; }
    qreal widest() const { return m_widest; }
    // The advance of one character, or a negative value when it is outside the table.
    qreal advance(QChar c) const
    {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            return m_advance[u];
        bool known = false;
        const char b = cp1252::encodeChar(c, &known);
        return known ? m_advance[uchar(b)] : -1;
    }
    // The width of a whole text as shaped, or a negative value when it was never measured. The
    // values that come back on card after card (an owner, a workshop, a tyre size) are shaped
    // once: their widths are kept, a bounded number of them.
    int knownWidth(const QString &text) const { return m_widths.value(text, -1); }
    int measure(const QString &text) const
    {
        if (m_widths.size() >= 1024)
            m_widths.clear();
        const int w = QFontMetrics(m_font).horizontalAdvance(text);
        m_widths.insert(text, w);
        return w;
    }
    // The sum of the characters' advances, or a negative value when a character is outside the
    // table (the text is then measured).
    qreal sum(const QString &text) const
    {
        if (!m_usable)
            return -1;
        qreal total = 0;
        for (const QChar c : text) {
            const qreal a = advance(c);
            if (a < 0)
                return -1;
            total += a;
        }
        return total;
    }

private:
    // Printable, and drawn as itself: the soft hyphen is left out, as it shows only at a break.
    static bool isPlain(char16_t c) { return c >= 0x20 && (c < 0x7F || c >= 0xA0) && c != 0xAD; }

    QFont m_font;
    qreal m_advance[256];
    qreal m_widest = 0;
    bool m_usable = false;
    mutable QHash<QString, int> m_widths;
};

// The advances of one font, shared by every edit drawn in it. A window uses a handful of
// fonts; the edits of one form share them.
std::shared_ptr<const CharAdvances> advancesOf(const QFont &font)
{
    static std::vector<std::shared_ptr<const CharAdvances>> known;
    for (const auto &a : known)
        if (a->font() == font)
            return a;
    if (known.size() >= 16)
        known.erase(known.begin());
    known.push_back(std::make_shared<const CharAdvances>(font));
    return known.back();
}

// Whether the text, drawn in the advances' font, is wider than room pixels. Shaping a text
// takes longer than putting it into its edit, and a card changes dozens of edits at each step,
// so most values are settled by the sum of their characters' advances. Kerning moves a pair of
// characters apart by well under a twentieth of the font's widest character, and together by
// well under a quarter of it (the worst pairs of the sans and serif faces the desk has, at
// every size), always less than the second character's own advance; the whole width is
// rounded to a pixel. Only a value near the edge is shaped whole.
bool widerThan(const CharAdvances &advances, const QString &text, int room)
{
    if (text.isEmpty())
        return room < 0;
    const qreal widest = advances.widest();
    const qreal sum = advances.sum(text);
    const qreal count = qreal(text.size());
    if (sum >= 0) {
        if (sum + count * widest / 20 + 1 <= room)
            return false;
        if (sum - count * widest / 4 - 1 > room)
            return true;
    }
    if (const int known = advances.knownWidth(text); known >= 0)
        return known > room;
    if (sum >= 0) {
        // A long value is settled by its beginning: every character after it moves the end
        // of the line on, so a beginning drawn wider than the room, by more than the pull of
        // the pair where it is cut, makes the whole wider. Only that beginning is shaped.
        qreal reached = 0;
        for (qsizetype k = 0; 4 * (k + 1) <= 3 * text.size(); ++k) {
            reached += advances.advance(text.at(k));
            if (reached > room + 2 * widest) {
                const int begun = QFontMetrics(advances.font()).horizontalAdvance(text.left(k + 1));
                if (begun - widest / 4 - 1 > room)
                    return true;
                break;
            }
        }
    }
    return advances.measure(text) > room;
}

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

// The paste entry of an edit's standard context menu, known by its (translated) caption.
bool isPasteAction(const QAction *a)
{
    return a->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste");
}

// Pasting into an edit with a typing limit keeps the part of the text that fits, as the
// record would keep it; without this the limit would refuse the whole paste. Paste by key,
// by the context menu and by the middle button (the X11 selection) all go through here.
class PasteWithinLimit : public QObject {
public:
    PasteWithinLimit(QLineEdit *edit, int maxLength) : QObject(edit), m_edit(edit), m_max(maxLength)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Other events come too, among them the focus leaving an edit that is being destroyed,
        // when it is no longer an edit: only the three that paste look at it.
        const QEvent::Type t = e->type();
        if (t != QEvent::KeyPress && t != QEvent::MouseButtonRelease && t != QEvent::ContextMenu)
            return false;
        if (m_edit->isReadOnly())
            return false;
        switch (t) {
        case QEvent::KeyPress:
            if (!static_cast<QKeyEvent *>(e)->matches(QKeySequence::Paste))
                return false;
            paste(QClipboard::Clipboard);
            return true;
        case QEvent::MouseButtonRelease: {
            auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() != Qt::MiddleButton ||
                !QGuiApplication::clipboard()->supportsSelection())
                return false;
            m_edit->setCursorPosition(m_edit->cursorPositionAt(m->position().toPoint()));
            paste(QClipboard::Selection);
            return true;
        }
        case QEvent::ContextMenu: {
            std::unique_ptr<QMenu> menu(m_edit->createStandardContextMenu());
            for (QAction *a : menu->actions()) {
                if (!isPasteAction(a))
                    continue;
                a->disconnect(m_edit);
                QObject::connect(a, &QAction::triggered, m_edit,
                                 [this] { paste(QClipboard::Clipboard); });
            }
            menu->exec(static_cast<QContextMenuEvent *>(e)->globalPos());
            return true;
        }
        default:
            return false;
        }
    }

private:
    void paste(QClipboard::Mode mode)
    {
        const QString clip = QGuiApplication::clipboard()->text(mode);
        const qsizetype room = m_max - (m_edit->text().size() - m_edit->selectedText().size());
        if (room <= 0 || (clip.isEmpty() && !m_edit->hasSelectedText()))
            return;
        m_edit->insert(clip.left(room));
    }

    QLineEdit *m_edit;
    int m_max;
};

void onKey(QWidget *w, KeyFilter::Rule rule)
{
    w->installEventFilter(new KeyFilter(std::move(rule), w));
}

void onFocus(QWidget *w, std::function<void(bool)> f)
{
    w->installEventFilter(new FocusFilter(std::move(f), w));
}

bool isEnter(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

bool isFocusMove(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
}

bool isEditingKey(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete ||
           k->key() == Qt::Key_Left || k->key() == Qt::Key_Right;
}

bool isBareModifier(const QKeyEvent *k)
{
    switch (k->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

QLineEdit *lineEditOf(QWidget *control)
{
    if (auto *e = qobject_cast<QLineEdit *>(control))
        return e;
    if (auto *c = qobject_cast<QComboBox *>(control))
        return c->lineEdit();
    return nullptr;
}

bool isForbidden(char16_t c, bool allowAmpersand)
{
    if (c < 0x20 || c > 0xFF)
        return false;
    if (c == u'&')
        return !allowAmpersand;
    switch (c) {
    case u'/':
    case u'<':
    case u'>':
    case 0x80:
    case 0xA3:
    case 0xB0:
        return true;
    default:
        break;
    }
    // The accented Latin letters of the two Latin-1 blocks, less those that pass.
    static const char16_t pass[] = {0xC3, 0xC5, 0xC6, 0xD0, 0xD5, 0xD7, 0xD8, 0xDD, 0xDE, 0xDF,
                                    0xE3, 0xE5, 0xE6, 0xF0, 0xF5, 0xF7, 0xF8, 0xFD, 0xFE, 0xFF};
    if (c >= 0xC0) {
        for (char16_t p : pass)
            if (p == c)
                return false;
        return true;
    }
    return false;
}

class LengthValidator : public QValidator {
public:
    LengthValidator(int max, QLineEdit *edit) : QValidator(edit), m_max(max), m_edit(edit) {}
    State validate(QString &input, int &) const override
    {
        // A longer text the program set may still be shortened by the user.
        if (input.size() <= m_max || input.size() < m_edit->text().size())
            return Acceptable;
        return Invalid;
    }

private:
    int m_max;
    QLineEdit *m_edit;
};

// Rewrites the text as the user types, keeping the caret where the user expects it.
void rewriteOnTyping(QWidget *control, std::function<QString(const QString &)> rule)
{
    QLineEdit *edit = lineEditOf(control);
    if (!edit)
        return;
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, rule](const QString &typed) {
        const QString fixed = rule(typed);
        if (fixed == typed)
            return;
        int pos = edit->cursorPosition();
        // Blanks removed before the caret move it back.
        int leading = 0;
        while (leading < typed.size() && typed.at(leading).unicode() <= 32)
            ++leading;
        pos = qBound(0, pos - qMin(pos, leading), int(fixed.size()));
        edit->setText(fixed);
        edit->setCursorPosition(pos);
    });
}

QStringList numbered(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return out;
}

} // namespace

void installFocusHighlight(QWidget *control, QWidget *highlight)
{
    highlight->lower();
    highlight->setVisible(control->hasFocus());
    QPointer<QWidget> h(highlight);
    onFocus(control, [h](bool in) {
        if (h)
            h->setVisible(in);
    });
}

void installStyledBackground(QLineEdit *edit, bool whiteWhenIdle)
{
    const QString idle = whiteWhenIdle ? QStringLiteral("#FFFFFF") : QStringLiteral("#F0F8FF");
    auto paint = [edit, idle](bool focused) {
        edit->setStyleSheet(
            QStringLiteral("QLineEdit { background: %1; border: 1px solid #87CEEB; }")
                .arg(focused ? QStringLiteral("#FFFF00") : idle));
    };
    paint(edit->hasFocus());
    onFocus(edit, paint);
}

void installEnterChain(const QList<QWidget *> &chain)
{
    for (qsizetype i = 0; i < chain.size(); ++i) {
        QPointer<QWidget> next(chain[(i + 1) % chain.size()]);
        onKey(chain[i], [next](QObject *, QKeyEvent *k) {
            if (!isEnter(k) || !next)
                return KeyVerdict::Pass;
            next->setFocus(Qt::TabFocusReason);
            return KeyVerdict::Swallow;
        });
    }
}

void installEnterToButton(QWidget *edit, QWidget *button)
{
    QPointer<QWidget> target(button);
    onKey(edit, [target](QObject *, QKeyEvent *k) {
        if (!isEnter(k) || !target)
            return KeyVerdict::Pass;
        target->setFocus(Qt::TabFocusReason);
        return KeyVerdict::Swallow;
    });
}

void installEnterIgnored(QWidget *edit)
{
    // The filter installed last sees the key first.
    onKey(edit, [](QObject *, QKeyEvent *k) {
        return isEnter(k) ? KeyVerdict::Swallow : KeyVerdict::Pass;
    });
}

void setTypingLimit(QWidget *control, int maxLength)
{
    if (QLineEdit *edit = lineEditOf(control)) {
        edit->setValidator(new LengthValidator(maxLength, edit));
        edit->installEventFilter(new PasteWithinLimit(edit, maxLength));
    }
}

void installComboWheelGuard(QObject *application)
{
    application->installEventFilter(new UnfocusedComboWheelGuard(application));
}

int textRoomOf(const QLineEdit *edit)
{
    return roomWithin(edit, frameWidthOf(edit));
}

void installStartOfValueShown(QObject *application)
{
    application->installEventFilter(new StartOfValueShown(application));
}

void installForbiddenCharFilter(QWidget *control, bool allowAmpersand)
{
    onKey(control, [allowAmpersand](QObject *, QKeyEvent *k) {
        const QString t = k->text();
        if (t.size() == 1 && isForbidden(t.at(0).unicode(), allowAmpersand))
            return KeyVerdict::Swallow;
        return KeyVerdict::Pass;
    });
}

void installDigitsOnlyFilter(QWidget *control)
{
    onKey(control, [](QObject *, QKeyEvent *k) {
        if (isEnter(k) || isFocusMove(k) || isEditingKey(k) || isBareModifier(k))
            return KeyVerdict::Pass;
        const QString t = k->text();
        if (t.size() == 1 && t.at(0).unicode() >= '0' && t.at(0).unicode() <= '9')
            return KeyVerdict::Pass;
        return KeyVerdict::Swallow;
    });
}

void installAmountKeyFilter(QWidget *control)
{
    onKey(control, [](QObject *, QKeyEvent *k) {
        if (isEnter(k) || isFocusMove(k) || isEditingKey(k) || isBareModifier(k))
            return KeyVerdict::Pass;
        const QString t = k->text();
        if (t.size() == 1 &&
            ((t.at(0).unicode() >= '0' && t.at(0).unicode() <= '9') || t.at(0) == u','))
            return KeyVerdict::Pass;
        return KeyVerdict::Swallow;
    });
}

void installPickOnlyCombo(QComboBox *combo, bool foldCase)
{
    onKey(combo, [combo](QObject *, QKeyEvent *k) {
        if (isEnter(k) || isFocusMove(k) || isBareModifier(k))
            return KeyVerdict::Pass;
        if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) {
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
            return KeyVerdict::Swallow;
        }
        // The value changes only by picking from the open list; the keys that would step
        // through the items in the closed combo (arrows, pages, Home, End) do nothing. F4 and
        // Alt+Down open the list for a desk that works from the keyboard.
        const bool opensList = k->key() == Qt::Key_F4 ||
                               (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier));
        if (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right || opensList)
            return KeyVerdict::Pass;
        return KeyVerdict::Swallow;
    });
    combo->installEventFilter(new WheelFilter(combo));
    onFocus(combo, [combo, foldCase](bool in) {
        if (in)
            return;
        const QString t = text::Trim(combo->currentText());
        bool known = false;
        for (int i = 0; i < combo->count() && !known; ++i)
            known = foldCase ? text::LowerCase(t) == text::LowerCase(combo->itemText(i))
                             : t == combo->itemText(i);
        if (!known) {
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
        }
    });
}

void installComboSelectionReset(QComboBox *combo)
{
    onFocus(combo, [combo](bool in) {
        if (!in)
            return;
        // Qt empties an editable combo's text with its selection: keep what was there.
        const QString keep = combo->currentText();
        combo->setCurrentIndex(-1);
        combo->setEditText(keep);
    });
}

void installDateField(QLineEdit *edit, const std::function<void()> &openPicker)
{
    edit->setReadOnly(true);
    onKey(edit, [edit, openPicker](QObject *, QKeyEvent *k) {
        if (isEnter(k) || isFocusMove(k) || isBareModifier(k))
            return KeyVerdict::Pass;
        if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) {
            edit->clear();
            return KeyVerdict::Swallow;
        }
        // Every other key asks for the date: letters, digits, the arrows, Home, End, the
        // function keys, Escape. Combinations with Control or Alt stay the window's shortcuts,
        // but Alt+Down, which opens a list anywhere else, opens the picker too.
        const bool altDown = k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier);
        if (altDown || !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            openPicker();
            return KeyVerdict::Swallow;
        }
        return KeyVerdict::Pass;
    });
}

void installUpperTrimmedTyping(QWidget *control)
{
    rewriteOnTyping(control, [](const QString &s) { return text::UpperCase(text::Trim(s)); });
}

void installUpperTyping(QWidget *control)
{
    rewriteOnTyping(control, [](const QString &s) { return text::UpperCase(s); });
}

void installTrimmedTyping(QWidget *control)
{
    rewriteOnTyping(control, [](const QString &s) { return text::Trim(s); });
    onFocus(control, [control](bool in) {
        if (!in)
            setTextOf(control, text::Trim(textOf(control)));
    });
}

void installProvinceExit(QComboBox *combo)
{
    onFocus(combo, [combo](bool in) {
        if (!in)
            combo->setEditText(text::UpperCase(text::Trim(combo->currentText())));
    });
}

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

QStringList DayItems()
{
    return numbered(1, 31);
}

QStringList HourItems()
{
    return numbered(0, 23);
}

QStringList MinuteItems()
{
    return numbered(0, 59);
}

QStringList MonthItems()
{
    QStringList items;
    for (int month = 1; month <= 12; ++month) {
        const QString name = text::MonthName(month);
        items << name.left(1).toUpper() + name.mid(1);
    }
    return items;
}

QStringList ProvinceItems()
{
    return QStringLiteral(
               "AG AL AN AO AP AQ AR AT AV BA BG BI BL BN BO BR BS BT BZ CA CB CE CH CI CL CN CO "
               "CR CS CT CZ EE EN FC FE FG FI FM FO FR GE GO GR IM IS KR LC LE LI LO LT LU MB MC "
               "MD ME MI MN MO MS MT NA NO NU OG OR OT PA PC PD PE PG PI PN PO PR PT PU PV PZ RA "
               "RC RE RG RI RM RN RO SA SI SO SP SR SS SV TA TE TN TO TP TR TS TV UD VA VB VC VE "
               "VI VR VT VV")
        .split(u' ');
}

QStringList TariffKindItems()
{
    return {QStringLiteral("Oraria"),  QStringLiteral("Giornaliera"),
            QStringLiteral("Weekend"), QStringLiteral("Settimanale"),
            QStringLiteral("Mensile"), QStringLiteral("Chilometrica")};
}

QStringList EmissionClassItems()
{
    return {QStringLiteral("Euro 5+"), QStringLiteral("Euro 5"), QStringLiteral("Euro 4"),
            QStringLiteral("Euro 3"),  QStringLiteral("Euro 2"), QStringLiteral("Euro 1"),
            QStringLiteral("Euro 0")};
}

QStringList EngineSizeItems()
{
    QStringList items{QStringLiteral("50 cc"), QStringLiteral("125 cc")};
    for (int cc = 200; cc <= 1000; cc += 50)
        items << QStringLiteral("%1 cc").arg(cc);
    return items;
}

QStringList FuelLevelItems()
{
    return {QStringLiteral("Riserva"), QStringLiteral("1/4"), QStringLiteral("2/4"),
            QStringLiteral("3/4"), QStringLiteral("Pieno")};
}

void setupSuggestionCombo(QComboBox *combo, const QStringList &items)
{
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    // What is typed is stored as typed: no completion from the list slips in.
    combo->setCompleter(nullptr);
    // The edit inside an editable combo does not follow the combo's own font.
    combo->lineEdit()->setFont(combo->font());
    installComboSelectionReset(combo);
}

TextControl::TextControl(QWidget *control) : m_control(control), m_kind(Kind::Other)
{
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
