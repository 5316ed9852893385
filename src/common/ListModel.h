#pragma once

#include "common/ListWindow.h"

#include <QAbstractListModel>
#include <QSize>
#include <QStyledItemDelegate>

// The window's lines as the view shows them: a row per line, its text made when the view first
// asks for it. The view asks only for the rows it draws, and with uniform item sizes one size
// stands for all.
class TListWindow::LinesModel : public QAbstractListModel {
public:
    LinesModel(const lists::ListLines &lines, QObject *parent)
        : QAbstractListModel(parent), m_lines(lines)
    {
    }

    void setItemSize(QSize size) { m_itemSize = size; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

    QVariant data(const QModelIndex &index, int role) const override;

    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The lines change only inside these, so the view never reads a line that is gone.
    template <class Change>
    void reset(Change &&change)
    {
        beginResetModel();
        try {
            change();
        } catch (...) {
            endResetModel();
            throw;
        }
        endResetModel();
    }
    template <class Change>
    void removeLine(int row, Change &&change)
    {
        beginRemoveRows(QModelIndex(), row, row);
        change();
        endRemoveRows();
    }

private:
    const lists::ListLines &m_lines;
    QSize m_itemSize;
};

// Draws a line as the style draws a row of plain text, but lays its text out once: the style
// measures every row's text to place it before laying it out again to draw it, and a list row
// has nothing beside its text to place. The selected row and the one with the focus keep the
// style's own ground and focus frame.
class TListWindow::LineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
