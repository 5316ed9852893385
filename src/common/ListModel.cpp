/*
 * Implements the view's model, delegate and scroll bar. The model answers only for rows 0 to
 * m_rows - 1 of a flat list. It gives text only once the lines are no longer coming, and one
 * cached size for every row. The delegate paints the style's row panel, lays the text out as one
 * unwrapped line, and adds the focus frame. The scroll bar keeps a picture of its idle look, keyed
 * by the full style option. It redraws that picture only when the option changes, and draws live
 * under the pointer, during a press, or in a transient style.
 */
#include "common/ListModel.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <tuple>

namespace listview {

// A valid parent is a row, and rows have no children.
int LinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows);
}

QVariant LinesModel::data(const QModelIndex &index, int role) const
{
    // m_rows can run ahead of the lines while they are coming; rows past them get no text.
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // A row shown before its line is made has no text yet.
        return !m_linesComing && index.row() < m_lines.size() ? QVariant(m_lines.text(index.row()))
                                                              : QVariant();
    case Qt::SizeHintRole:
        // Measured at the first size request and reused for every row: a font 18 px high gives
        // rows itemWidth x 20.
        if (!m_itemSize.isValid())
            m_itemSize = QSize(m_itemWidth, m_view->fontMetrics().height() + 2);
        return m_itemSize;
    default:
        return {};
    }
}

Qt::ItemFlags LinesModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

void LineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    painter->save();
    // The clip keeps text longer than the row, which is never elided, out of the rows beside it.
    painter->setClipRect(opt.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    const QPalette::ColorGroup enabled =
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (!opt.text.isEmpty()) {
        // The text takes the inactive colours in a window in the background; the focus frame
        // does not, as the style draws them.
        const QPalette::ColorGroup group =
            enabled == QPalette::Normal && !(opt.state & QStyle::State_Active) ? QPalette::Inactive
                                                                               : enabled;
        painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected
                                                     ? QPalette::HighlightedText
                                                     : QPalette::Text));
        // One pixel more than the style's focus-frame margin on each side, so the text clears the
        // frame.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
        QTextOption textOption;
        // Manual wrap with a single line as wide as the row: the text never wraps, and the one
        // layout serves both to measure and to draw.
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(opt.direction);
        textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
        QTextLayout layout(opt.text, opt.font);
        layout.setTextOption(textOption);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(textRect.width());
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        // Only the vertical place is used: a 20 px row holding an 18 px line, centred, puts the
        // text 1 px down.
        const QRect placed =
            QStyle::alignedRect(opt.direction, opt.displayAlignment,
                                QSize(textRect.width(), int(line.height())), textRect);
        layout.draw(painter, QPointF(textRect.x(), placed.y()));
    }
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies only the base option's fields (state, palette, direction, rect), which the focus
        // option shares.
        focus.QStyleOption::operator=(opt);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = opt.palette.color(
            enabled, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

bool ScrollBar::shows(const QStyleOptionSlider &o) const
{
    const QStyleOptionSlider &d = m_drawn;
    // The picture is reused only when every field that changes the drawing matches the drawn
    // option, the palette also by cache key, and the pixel ratio is unchanged, as after a move to
    // another screen.
    return !m_picture.isNull() && m_picture.devicePixelRatio() == devicePixelRatioF() &&
           o.rect == d.rect && o.state == d.state && o.direction == d.direction &&
           o.palette == d.palette && o.palette.cacheKey() == d.palette.cacheKey() &&
           o.orientation == d.orientation && o.minimum == d.minimum && o.maximum == d.maximum &&
           o.sliderPosition == d.sliderPosition && o.sliderValue == d.sliderValue &&
           o.singleStep == d.singleStep && o.pageStep == d.pageStep &&
           o.upsideDown == d.upsideDown && o.subControls == d.subControls &&
           o.activeSubControls == d.activeSubControls;
}

void ScrollBar::installOn(QListView *view)
{
    // The view takes ownership of the new bars.
    view->setHorizontalScrollBar(new ScrollBar(Qt::Horizontal, view));
    view->setVerticalScrollBar(new ScrollBar(Qt::Vertical, view));
    // The view's own slots for its bars, which replacing a bar does not connect again.
    for (const auto &[bar, action, value] :
         {std::tuple(view->horizontalScrollBar(), SLOT(horizontalScrollbarAction(int)),
                     SLOT(horizontalScrollbarValueChanged(int))),
          std::tuple(view->verticalScrollBar(), SLOT(verticalScrollbarAction(int)),
                     SLOT(verticalScrollbarValueChanged(int)))}) {
        // UniqueConnection leaves a single connection where the view has already made one.
        connect(bar, SIGNAL(actionTriggered(int)), view, action, Qt::UniqueConnection);
        connect(bar, SIGNAL(valueChanged(int)), view, value, Qt::UniqueConnection);
    }
}

void ScrollBar::changeEvent(QEvent *event)
{
    // A style of other sheets or pictures draws the same option otherwise.
    if (event->type() == QEvent::StyleChange)
        m_picture = QPixmap();
    QScrollBar::changeEvent(event);
}

void ScrollBar::paintEvent(QPaintEvent *event)
{
    // Live drawing drops the picture, so the idle look is drawn afresh once the pointer leaves or
    // the press ends.
    if (underMouse() || isSliderDown() || QApplication::mouseButtons() != Qt::NoButton ||
        style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this)) {
        m_picture = QPixmap();
        QScrollBar::paintEvent(event);
        return;
    }
    // What the bar's own drawing gives with nothing under the pointer and nothing pressed.
    QStyleOptionSlider option;
    initStyleOption(&option);
    // All parts drawn and none highlighted: the bar as it looks idle, whatever the option held.
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    if (!shows(option)) {
        const qreal ratio = devicePixelRatioF();
        // Sized in device pixels: a 17 x 300 bar at ratio 1.5 gives a 26 x 450 picture, drawn back
        // at 17 x 300.
        m_picture = QPixmap(size() * ratio);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        QPainter painter(&m_picture);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        m_drawn = option;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

} // namespace listview
