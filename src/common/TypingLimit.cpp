#include "common/TypingLimit.h"

#include "common/FieldHooks.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QValidator>

#include <memory>

namespace fields {

namespace {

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

} // namespace

void setTypingLimit(QWidget *control, int maxLength)
{
    if (QLineEdit *edit = lineEditOf(control)) {
        edit->setValidator(new LengthValidator(maxLength, edit));
        edit->installEventFilter(new PasteWithinLimit(edit, maxLength));
    }
}

} // namespace fields
