#pragma once

#include <QStyledItemDelegate>

class ListView;

// Draws the cells of a ListView's report view: a cell of a path column that
// is too long for its column is shortened at a backslash (Text_PathEllipsis)
// instead of at its end, any other at its end with "…"; a shortened cell
// offers its whole text as a tooltip.
class ListViewDelegate : public QStyledItemDelegate
{
  public:
    explicit ListViewDelegate(ListView *list);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // The text the cell shows in the option's rectangle.
    QString shownText(const QStyleOptionViewItem &option, const QModelIndex &index) const;

  private:
    // The option as the cell is drawn, its text already shortened for a path.
    QStyleOptionViewItem cellOption(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    ListView *m_list;
};
