#include "common/Hints.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <utility>

namespace forms {

namespace {

class HintFilter : public QObject {
public:
    HintFilter(QLabel *panInfo, QString hint, QObject *parent)
        : QObject(parent), m_panInfo(panInfo), m_hint(std::move(hint))
    {
    }
    void setHint(const QString &hint) { m_hint = hint; }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // A window appearing under a still mouse is no move over it: its areas keep the
        // status line's text until the mouse really moves.
        const bool entered = e->type() == QEvent::Enter && !m_hint.isEmpty();
        if (e->type() == QEvent::MouseMove || entered || e->type() == QEvent::HoverMove)
            m_panInfo->setText(m_hint);
        return false;
    }

private:
    QLabel *m_panInfo;
    QString m_hint;
};

} // namespace

void setHint(QLabel *panInfo, QWidget *control, const QString &hint)
{
    control->setAccessibleDescription(hint);
    // A window may restate a hint the shared set-up gave: the newer sentence replaces it.
    for (QObject *child : control->children()) {
        if (auto *filter = dynamic_cast<HintFilter *>(child)) {
            filter->setHint(hint);
            return;
        }
    }
    control->setMouseTracking(true);
    control->installEventFilter(new HintFilter(panInfo, hint, control));
}

void clearsHint(QLabel *panInfo, std::initializer_list<QWidget *> areas)
{
    for (QWidget *w : areas) {
        w->setMouseTracking(true);
        w->installEventFilter(new HintFilter(panInfo, QString(), w));
    }
}

} // namespace forms
