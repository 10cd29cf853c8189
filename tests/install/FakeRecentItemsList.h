#pragma once

#include "install/CRecentItemGroup.h"
#include "install/IRecentItemsList.h"

#include <QStringList>

// Test stand-in for the list control of the recent and favourites lists: it
// shows the paths of the group it was last given and records what happened.
class FakeRecentItemsList : public IRecentItemsList
{
public:
    void Rebuild(const CRecentItemGroup &group, RecentListSettings &) override
    {
        rows.clear();
        for (const auto &item : group.colRecentItems())
            rows << item->sRecentItem;
        ++rebuilds;
    }
    void Clear() override { rows.clear(); }
    QStringList SelectedTexts() const override { return selected; }
    void Sort(const QString &heading, RecentListSettings &settings) override
    {
        if (settings.sColumnHeadings_Sort_Column == heading)
            settings.boolColumnHeadings_Sort_Descending = !settings.boolColumnHeadings_Sort_Descending;
        settings.sColumnHeadings_Sort_Column = heading;
        sorts << heading;
    }
    QString ViewTypeMenu_Show(const RecentListSettings &) override { return menuChoice; }
    void ViewType_Apply(const RecentListSettings &settings) override { applied << settings.sViewType; }

    QStringList rows;
    QStringList selected;
    QStringList sorts;
    QStringList applied;
    QString menuChoice;
    int rebuilds = 0;
};
