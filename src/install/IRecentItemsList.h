#pragma once

#include <QString>
#include <QStringList>

class CRecentItemGroup;

// The column, sort and view settings of a recent or favourites list, kept
// per window section as "<prefix>View Type", "<prefix>Sort By",
// "<prefix>Sort Descending" and "<prefix>Current Columns".
struct RecentListSettings {
    QString sViewType = QStringLiteral("Details");
    QString sColumnHeadings_Sort_Column;
    bool boolColumnHeadings_Sort_Descending = false;
    QStringList colColumnHeadings_Current{QStringLiteral("Name"), QStringLiteral("Date Added"), QStringLiteral("Order")};

    // prefix "Recent - " or "Favorite - ".
    void Load(const QString &section, const QString &prefix);
    void Save(const QString &section, const QString &prefix);
};

// What the recent and favourites managers need of their list control. The
// file windows give it over their list views (the rows: "Name" with a drive,
// folder or file icon, its invalid variant when the path is gone, "Date
// Added" in the user's locale, "Order" the key at width 0). Without a list
// (nullptr) the managers keep and save their entries and show nothing.
class IRecentItemsList
{
public:
    virtual ~IRecentItemsList() = default;
    // Sets the list up afresh from the settings (view type, columns), fills it
    // from the group, sizes the columns and applies the stored sort.
    virtual void Rebuild(const CRecentItemGroup &group, RecentListSettings &settings) = 0;
    virtual void Clear() = 0;
    // The "Name" texts of the selected rows, in list order.
    virtual QStringList SelectedTexts() const = 0;
    // Sorts by the column; the column already sorted by turns its direction.
    // The settings take the new column and direction.
    virtual void Sort(const QString &heading, RecentListSettings &settings) = 0;
    // The "Details View" / "List View" popup menu with the present view
    // checked; the chosen caption, "" when dismissed.
    virtual QString ViewTypeMenu_Show(const RecentListSettings &settings) = 0;
    virtual void ViewType_Apply(const RecentListSettings &settings) = 0;
};
