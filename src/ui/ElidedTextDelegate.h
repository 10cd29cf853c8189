#pragma once

#include <QStyledItemDelegate>

// Draws the cells of an item view cut at their end with "…" where they are
// too long for their column, and offers a cut cell's whole text as its
// tooltip while "Active Tooltips" is on. A view of names (the folder tree)
// uses it as it is; a list shortens some cells its own way first
// (cellOption).
class ElidedTextDelegate : public QStyledItemDelegate
{
  public:
    explicit ElidedTextDelegate(QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // The text the cell shows in the option's rectangle.
    QString shownText(const QStyleOptionViewItem &option, const QModelIndex &index) const;

  protected:
    // The option as the cell is drawn: its text as the view would show it
    // before it is cut at its end.
    virtual QStyleOptionViewItem cellOption(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // The room the style leaves the cell's text.
    static int cellTextWidth(const QStyleOptionViewItem &cell);
};
