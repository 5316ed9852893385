#include "common/ListModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

int TListWindow::LinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QModelIndex TListWindow::LinesModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= m_lines.size())
        return {};
    return createIndex(row, 0);
}

QVariant TListWindow::LinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_lines.text(index.row());
    case Qt::SizeHintRole:
        if (!m_itemSize.isValid())
            m_itemSize = QSize(m_itemWidth, m_view->fontMetrics().height() + 2);
        return m_itemSize;
    default:
        return {};
    }
}

Qt::ItemFlags TListWindow::LinesModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

void TListWindow::LineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    painter->save();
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
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
        QTextOption textOption;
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
        const QRect placed =
            QStyle::alignedRect(opt.direction, opt.displayAlignment,
                                QSize(textRect.width(), int(line.height())), textRect);
        layout.draw(painter, QPointF(textRect.x(), placed.y()));
    }
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = opt.palette.color(
            enabled, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}
