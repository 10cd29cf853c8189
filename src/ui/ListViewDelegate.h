#pragma once

#include "ui/ElidedTextDelegate.h"

class ListView;

// Draws the cells of a ListView's report view: a cell whose text holds a
// path ("\") and is too long for its column is shortened at a backslash,
// keeping its beginning and its last names (Text_Fit), instead of at its
// end; any other at its end with "…". A shortened cell offers its whole text
// as a tooltip.
class ListViewDelegate : public ElidedTextDelegate
{
  public:
    explicit ListViewDelegate(ListView *list);

    // A cell prepared for drawing (its text, icon and font in place) whose
    // path is shortened to the room the style leaves its text; the list
    // view's cells are drawn through it too.
    static void PathText_Fit(QStyleOptionViewItem &cell);

  protected:
    QStyleOptionViewItem cellOption(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
