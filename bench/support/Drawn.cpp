/*
 * Runs an action and then the Qt event loop until its effect has been painted, so a benchmark's
 * time covers the drawing and not just the handler. PaintWatch filters the list's viewport events
 * and hears the model's change signals, and untilListDrawn waits in a nested QEventLoop that the
 * filter quits. RepaintWatch filters the whole application and counts paints belonging to one
 * window, which untilRepainted polls for. untilExposed and idle also poll with processEvents; the
 * three waiting helpers end the process with qFatal after 60000 ms.
 */
#include "support/Drawn.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <thread>

namespace bench {
namespace {

// Watches the viewport's paint events and the model's changes while the click runs.
class PaintWatch : public QObject {
public:
    // The model is recorded now, so a view later given another model counts as changed even though
    // the new model emits none of these signals.
    PaintWatch(QAbstractItemView *view, int rows) : m_view(view), m_rows(rows)
    {
        m_model = view->model();
        if (m_model) {
            const auto changed = [this] { m_changed = true; };
            m_connections = {
                connect(m_model, &QAbstractItemModel::modelReset, this, changed),
                connect(m_model, &QAbstractItemModel::rowsInserted, this, changed),
                connect(m_model, &QAbstractItemModel::rowsRemoved, this, changed),
                connect(m_model, &QAbstractItemModel::layoutChanged, this, changed),
            };
        }
        view->viewport()->installEventFilter(this);
    }
    ~PaintWatch() override
    {
        if (m_view)
            m_view->viewport()->removeEventFilter(this);
    }
    bool drawn() const { return m_drawn; }
    void setLoop(QEventLoop *loop) { m_loop = loop; }
    QString state() const
    {
        const QAbstractItemModel *model = m_view ? m_view->model() : nullptr;
        return QStringLiteral("%1 lines of %2 wanted, model %3")
            .arg(model ? model->rowCount() : -1)
            .arg(m_rows)
            .arg(m_changed ? "changed" : "unchanged");
    }

protected:
    // A paint counts only after a change and with exactly `m_rows` rows: asked for 500, a paint
    // after a reset that still shows 0 rows keeps the wait going. Returning false lets the paint
    // itself go ahead.
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Checked as the paint starts: the lines it draws are the model's now. The loop ends
        // after the whole repaint, this paint and the window's flush, has been delivered.
        if (event->type() == QEvent::Paint && !m_drawn) {
            const QAbstractItemModel *model = m_view->model();
            if ((m_changed || model != m_model) && model && model->rowCount() == m_rows) {
                m_drawn = true;
                if (m_loop)
                    m_loop->quit();
            }
        }
        return false;
    }

private:
    // QPointer, so the destructor and state() see null rather than a deleted view.
    QPointer<QAbstractItemView> m_view;
    int m_rows;
    QAbstractItemModel *m_model = nullptr;
    QList<QMetaObject::Connection> m_connections;
    bool m_changed = false;
    bool m_drawn = false;
    QEventLoop *m_loop = nullptr;
};

} // namespace

void untilListDrawn(QAbstractItemView *view, int rows, const std::function<void()> &act)
{
    PaintWatch watch(view, rows);
    // The act may paint synchronously, so drawn() is checked before any loop runs; otherwise the
    // loop would wait for a paint that has already happened.
    act();
    if (watch.drawn())
        return;
    QEventLoop loop;
    // The loop is set only now, so during act() the filter just records the paint.
    watch.setLoop(&loop);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&] {
        qFatal("the list was not drawn within a minute: %s", qPrintable(watch.state()));
    });
    timeout.start(60000);
    loop.exec();
}

namespace {

// Counts the paints of a window's widgets, whichever of them the change made dirty.
class RepaintWatch : public QObject {
public:
    explicit RepaintWatch(QWidget *window) : m_window(window)
    {
        // Installed on the application, because any widget of the window may be the one that
        // repaints.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~RepaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == m_window)
            ++m_paints;
        return false;
    }

private:
    QWidget *m_window;
    int m_paints = 0;
};

} // namespace

void untilRepainted(QWidget *window, const std::function<void()> &act)
{
    RepaintWatch watch(window);
    act();
    QElapsedTimer clock;
    clock.start();
    // The repaint a change asks for is posted: it is done when the posted events are.
    QCoreApplication::processEvents();
    while (watch.paints() == 0) {
        if (clock.elapsed() > 60000)
            qFatal("%s was not repainted within a minute", qPrintable(window->objectName()));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void untilExposed(QWidget *window)
{
    QElapsedTimer clock;
    clock.start();
    // windowHandle() is null until the widget has a native window.
    while (!window->windowHandle() || !window->windowHandle()->isExposed()) {
        if (clock.elapsed() > 60000)
            qFatal("the window was not shown within a minute");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // The first exposure posts paints and layouts; these are drained so the caller starts from a
    // settled window.
    QCoreApplication::processEvents();
}

void idle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The 1 ms sleep keeps the loop from spinning, and the wait lasts at least `ms`.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace bench
