#include "common/Forms.h"

#include "core/text/Text.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QThreadPool>
#include <QToolButton>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace forms {

void setFixedDialogFrame(QWidget *w)
{
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::MSWindowsFixedSizeDialogHint);
    w->setFixedSize(w->size());
}

namespace {

// A window placed after it was shown tells assistive technology that its controls moved with
// it, so a screen reader or a click by accessibility finds them where they are drawn.
void placeWindow(QWidget *w, const QPoint &at)
{
    const bool moved = w->pos() != at;
    w->move(at);
    if (moved && w->isVisible() && QAccessible::isActive()) {
        QAccessibleEvent event(w, QAccessible::LocationChanged);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

void centreOnScreen(QWidget *w)
{
    if (QScreen *s = QGuiApplication::primaryScreen())
        placeWindow(w, s->availableGeometry().center() - w->rect().center());
}

void appendToTabRing(QWidget *lastField, const QList<QWidget *> &buttons)
{
    QWidget *previous = lastField;
    for (QWidget *b : buttons) {
        b->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(previous, b);
        previous = b;
    }
}

namespace {

// An orange ring drawn over the edge of the focused picture button; it takes no clicks.
class FocusRing : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xF3, 0x9C, 0x12), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
};

} // namespace

void keepPaintHelpers()
{
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
}

void startPaintHelpers()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    // Each task waits for the others, so the pool starts a thread for every one. The wait is
    // bounded: a pool that could not start them all still ends its tasks.
    struct Meeting {
        std::mutex mutex;
        std::condition_variable all;
        int waiting;
    };
    QThreadPool *pool = QThreadPool::globalInstance();
    auto meeting = std::make_shared<Meeting>();
    meeting->waiting = pool->maxThreadCount();
    for (int i = pool->maxThreadCount(); i > 0; --i) {
        pool->start([meeting] {
            std::unique_lock lock(meeting->mutex);
            if (--meeting->waiting == 0)
                meeting->all.notify_all();
            else
                meeting->all.wait_for(lock, std::chrono::seconds(1),
                                      [&] { return meeting->waiting <= 0; });
        });
    }
}

void installPictureFocusRing(QApplication *application)
{
    auto ring = std::make_shared<QPointer<FocusRing>>();
    QObject::connect(application, &QApplication::focusChanged, application,
                     [ring](QWidget *, QWidget *now) {
                         auto *button = qobject_cast<QToolButton *>(now);
                         QWidget *parent = button ? button->parentWidget() : nullptr;
                         if (!parent) {
                             if (*ring)
                                 (*ring)->hide();
                             return;
                         }
                         if (!*ring) {
                             *ring = new FocusRing(parent);
                             (*ring)->setObjectName(QStringLiteral("velarionFocusRing"));
                             (*ring)->setAttribute(Qt::WA_TransparentForMouseEvents);
                             (*ring)->setFocusPolicy(Qt::NoFocus);
                         } else if ((*ring)->parentWidget() != parent) {
                             (*ring)->setParent(parent);
                         }
                         (*ring)->setGeometry(button->geometry().adjusted(-3, -3, 3, 3));
                         (*ring)->raise();
                         (*ring)->show();
                     });
}

void centreOnOwner(QWidget *w)
{
    if (QWidget *owner = w->parentWidget()) {
        const QRect area = owner->window()->frameGeometry();
        placeWindow(w, area.center() -
                           QPoint(w->frameGeometry().width() / 2, w->frameGeometry().height() / 2));
    } else {
        centreOnScreen(w);
    }
}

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

namespace {

// Pictures are drawn from vector artwork: doing it when a control is first shown, not when its
// window is created, keeps start-up quick although every window is created then.
void applyArt(QObject *o, const QString &resource)
{
    if (auto *b = qobject_cast<QAbstractButton *>(o)) {
        b->setIcon(QIcon(resource));
        b->setIconSize(b->size());
    } else if (auto *l = qobject_cast<QLabel *>(o)) {
        l->setPixmap(QIcon(resource).pixmap(l->size()));
    }
}

// Does its work when the control it watches is first shown, then goes.
class FirstShowFilter : public QObject {
public:
    FirstShowFilter(std::function<void()> work, QObject *parent)
        : QObject(parent), m_work(std::move(work))
    {
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            m_work();
            o->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_work;
};

void onFirstShow(QWidget *w, std::function<void()> work)
{
    if (w->isVisible()) {
        work();
        return;
    }
    w->installEventFilter(new FirstShowFilter(std::move(work), w));
}

void artOnShow(QWidget *w, const QString &resource)
{
    onFirstShow(w, [w, resource] { applyArt(w, resource); });
}

} // namespace

void setPixmapOnShow(QLabel *label, const QString &resource)
{
    artOnShow(label, resource);
}

void setStyleSheetOnShow(QWidget *w, const QString &sheet)
{
    onFirstShow(w, [w, sheet] { w->setStyleSheet(sheet); });
}

void setPicture(QAbstractButton *button, const QString &resource, const QString &accessibleName)
{
    if (!resource.isEmpty())
        artOnShow(button, resource);
    button->setCursor(Qt::PointingHandCursor);
    if (button->toolTip().isEmpty() || button->toolTip() == button->accessibleName())
        button->setToolTip(accessibleName);
    button->setAccessibleName(accessibleName);
}

QFont verdana(int points, bool bold)
{
    QFont f;
    f.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

QToolButton *makePictureButton(QWidget *parent, const char *name, const QRect &where,
                               const QString &resource, const QString &accessibleName)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(where);
    b->setAutoRaise(true);
    b->setIconSize(where.size() - QSize(6, 6));
    setPicture(b, resource, accessibleName);
    return b;
}

void enableOnText(QAbstractButton *button, std::initializer_list<QLineEdit *> edits)
{
    std::vector<QLineEdit *> list(edits);
    auto update = [button, list] {
        bool all = true;
        for (QLineEdit *e : list)
            all = all && !text::Trim(e->text()).isEmpty();
        button->setEnabled(all);
    };
    for (QLineEdit *e : list)
        QObject::connect(e, &QLineEdit::textChanged, button, update);
    update();
}

class GradientFilter : public QObject {
public:
    GradientFilter(QColor top, QColor bottom, QObject *parent)
        : QObject(parent), m_top(top), m_bottom(bottom)
    {
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            auto *w = static_cast<QWidget *>(o);
            QPainter p(w);
            QLinearGradient g(0, 0, 0, w->height());
            g.setColorAt(0, m_top);
            g.setColorAt(1, m_bottom);
            p.fillRect(w->rect(), g);
        }
        return false;
    }

private:
    QColor m_top, m_bottom;
};

void setVerticalGradient(QWidget *w, const QColor &top, const QColor &bottom)
{
    w->installEventFilter(new GradientFilter(top, bottom, w));
}

void applyFormatSettings()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

} // namespace forms

TAppWindow::TAppWindow(QWidget *parent) : QWidget(parent) {}

QWidget *TAppWindow::windowAfterClose() const
{
    return forms::launcher();
}

void TAppWindow::closeEvent(QCloseEvent *e)
{
    if (!beforeBackToLauncher()) {
        e->ignore();
        return;
    }
    if (QWidget *next = windowAfterClose())
        next->show();
    hide();
    e->accept();
}

namespace forms {
namespace {
int g_terminations = 0;
}

void terminateApplication()
{
    ++g_terminations;
    QCoreApplication::quit();
}

int terminationRequests()
{
    return g_terminations;
}
} // namespace forms

namespace forms {
namespace {

void paintLink(QLabel *link, const QColor &c)
{
    QPalette p = link->palette();
    p.setColor(QPalette::WindowText, c);
    link->setPalette(p);
}

class LinkFilter : public QObject {
public:
    LinkFilter(QLabel *link, std::function<void()> onClick, QObject *parent)
        : QObject(parent), m_link(link), m_onClick(std::move(onClick))
    {
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonPress) {
            paintLink(m_link, linkPressedColour());
        } else if (e->type() == QEvent::MouseButtonRelease) {
            paintLink(m_link, linkRestColour());
            // The label has no click of its own; the icon's click comes from its button.
            if (o == m_link && m_link->rect().contains(static_cast<QMouseEvent *>(e)->pos()))
                m_onClick();
        }
        return false;
    }

private:
    QLabel *m_link;
    std::function<void()> m_onClick;
};

} // namespace

QColor linkRestColour()
{
    return QColor(0x00, 0x00, 0x8B);
}

QColor linkPressedColour()
{
    return QColor(0xFF, 0xA5, 0x00);
}

void makeLink(QLabel *link, QAbstractButton *icon, const QString &accessibleName,
              const std::function<void()> &onClick)
{
    paintLink(link, linkRestColour());
    link->setCursor(Qt::PointingHandCursor);
    link->setAccessibleName(accessibleName);
    link->installEventFilter(new LinkFilter(link, onClick, link));
    if (icon) {
        icon->setCursor(Qt::PointingHandCursor);
        icon->setAccessibleName(accessibleName);
        icon->installEventFilter(new LinkFilter(link, {}, icon));
        QObject::connect(icon, &QAbstractButton::clicked, link, [onClick] { onClick(); });
    }
}

} // namespace forms

namespace forms {
namespace {

const char kDataName[] = "velarionDataName";

// Read when asked, so the value is never stale; QLabel::setText() announces the change itself
// while the label has no fixed accessible name.
class DataLabelAccessible : public QAccessibleWidget {
public:
    explicit DataLabelAccessible(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        const auto *label = static_cast<const QLabel *>(widget());
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const QString name = label->property(kDataName).toString();
        const QString value = label->text();
        return value.isEmpty() ? name : name + QStringLiteral(": ") + value;
    }
};

QAccessibleInterface *dataLabelFactory(const QString &, QObject *o)
{
    auto *label = qobject_cast<QLabel *>(o);
    if (label && label->property(kDataName).isValid())
        return new DataLabelAccessible(label);
    return nullptr;
}

} // namespace

void installDataLabelReading()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(dataLabelFactory);
    installed = true;
}

void setDataLabel(QLabel *label, const QString &name)
{
    installDataLabelReading();
    label->setTextFormat(Qt::PlainText);
    label->setProperty(kDataName, name);
    label->setAccessibleName(QString());
    // An interface made for the label before (Qt keeps one per object) would go on reading
    // the plain text: replace it.
    QAccessibleInterface *current = QAccessible::queryAccessibleInterface(label);
    if (current && !dynamic_cast<DataLabelAccessible *>(current)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
        QAccessible::queryAccessibleInterface(label);
    }
}

} // namespace forms

namespace forms {
namespace {

// Labels show what the archives hold and what the desk typed: a make written "<b>Honda</b>"
// reads as typed, never as markup. No label of the program shows markup of its own.
class PlainTextLabels : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Polish)
            if (auto *label = qobject_cast<QLabel *>(o))
                label->setTextFormat(Qt::PlainText);
        return false;
    }
};

} // namespace

void installPlainTextLabels(QObject *application)
{
    application->installEventFilter(new PlainTextLabels(application));
}

void setKeywordLabel(QLabel *label)
{
    label->setTextFormat(Qt::PlainText);
    label->hide();
    // A window of its own that is never shown: the window's accessible tree lists only its
    // child widgets, so a screen reader never reads the word. The label stays the window's
    // child object, found by its name and destroyed with it.
    label->setWindowFlags(Qt::Window);
    label->setAccessibleName(QString());
}

} // namespace forms
