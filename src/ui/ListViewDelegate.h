#pragma once

#include "ui/ElidedTextDelegate.h"

class ListView;

// Draws the cells of a ListView's report view: a cell of a path column that
// is too long for its column is shortened at a backslash (Text_PathEllipsis)
// instead of at its end, any other at its end with "…"; a shortened cell
// offers its whole text as a tooltip.
class ListViewDelegate : public ElidedTextDelegate
{
  public:
    explicit ListViewDelegate(ListView *list);

  protected:
    QStyleOptionViewItem cellOption(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

  private:
    ListView *m_list;
};
