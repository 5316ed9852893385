#pragma once

#include "core/lists/ListLines.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPixmap>
#include <QScrollBar>
#include <QSize>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>

// What a list window's view is made of: the model over the window's lines, the delegate that
// draws a line, and the scroll bars. They know the lines and the view, never the window.
namespace listview {

// The lines as the view shows them: a row per line, its text made when the view first asks
// for it. The view asks only for the rows it draws, and with uniform item sizes one size
// stands for all.
class LinesModel : public QAbstractListModel {
public:
    LinesModel(const lists::ListLines &lines, QListView *view)
        : QAbstractListModel(view), m_lines(lines), m_view(view)
    {
    }

    // The rows are this wide and a line of the view's font high. The height is measured when
    // the view first lays out rows: a window whose list never shows a line never loads its font.
    void setItemWidth(int width) { m_itemWidth = width; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

    // The view asks for an index at every row it lays out: answered here, without the two
    // virtual counts the base class asks for each.
    QModelIndex index(int row, int column = 0,
                      const QModelIndex &parent = QModelIndex()) const override
    {
        return !parent.isValid() && column == 0 && row >= 0 && row < m_rows ? createIndex(row, 0)
                                                                            : QModelIndex();
    }

    QVariant data(const QModelIndex &index, int role) const override;

    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The lines change only inside these, so the view never reads a line that is gone.
    template <class Change>
    void reset(Change &&change)
    {
        beginResetModel();
        m_resetting = true;
        try {
            change();
        } catch (...) {
            endReset();
            throw;
        }
        endReset();
    }
    // Inside reset(): the view takes `rows` rows now, while their lines are still being made
    // (on another thread maybe), and lays them out. The lines are read only after the change,
    // which must leave that many lines (or throw).
    void showRows(qsizetype rows)
    {
        if (!m_resetting)
            return;
        m_resetting = false;
        m_linesComing = true;
        m_rows = rows;
        endResetModel();
    }
    template <class Change>
    void removeLine(int row, Change &&change)
    {
        beginRemoveRows(QModelIndex(), row, row);
        change();
        m_rows = m_lines.size();
        endRemoveRows();
    }

private:
    void endReset()
    {
        m_linesComing = false;
        if (m_resetting) {
            m_resetting = false;
            m_rows = m_lines.size();
            endResetModel();
        } else if (m_rows != m_lines.size()) {
            // The rows shown early did not come: the view forgets them.
            beginResetModel();
            m_rows = m_lines.size();
            endResetModel();
        }
    }

    const lists::ListLines &m_lines;
    qsizetype m_rows = 0; // the view's rows: the lines', or those shown before them
    bool m_resetting = false;
    bool m_linesComing = false; // rows shown, their lines not to be read yet
    const QListView *m_view;
    int m_itemWidth = 0;
    mutable QSize m_itemSize; // measured when first asked
};

// Draws a line as the style draws a row of plain text, but lays its text out once: the style
// measures every row's text to place it before laying it out again to draw it, and a list row
// has nothing beside its text to place. The selected row and the one with the focus keep the
// style's own ground and focus frame.
class LineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

// A list's scroll bar, drawn from a picture of itself while nothing it shows has changed. The
// view raises its two scroll bars in turn at every layout, and each raise has the bar drawn
// anew: after every search both would be drawn again as they were, and the style takes longer
// over a long bar than over the lines on screen. Under the pointer, pressed, or in a style
// whose bars come and go, the bar is drawn as always.
class ScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;
    // Both bars of `view` become such bars, heard by the view as the ones they replace.
    static void installOn(QListView *view);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool shows(const QStyleOptionSlider &option) const;

    QPixmap m_picture;
    QStyleOptionSlider m_drawn; // what the picture shows
};

} // namespace listview
