#include "common/ListModel.h"

int TListWindow::LinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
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
