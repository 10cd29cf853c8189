#pragma once

#include "install/CRecentListMgrBase.h"

#include <QPointer>
#include <QStringList>

class QComboBox;
class QLabel;

// The "Recent" tab of a file window: the paths chosen before, at most
// lngMaximumItemsAllowed of them (1 to 50), the oldest going first, kept in
// "ISF_SEL.RIL". The window hands over its combo box of the maximum and the
// label after it, its list, the data file and itself, then calls Build.
class CRecentItemsManager : public CRecentListMgrBase
{
public:
    CRecentItemsManager();

    QPointer<QComboBox> cboRecentItemsList_MaxItems; // editable
    QPointer<QLabel> lblRecent_Remember_Hdr2;
    const QStringList colRecentItemsList_ValidValues{QStringLiteral("1"),  QStringLiteral("3"),
                                                     QStringLiteral("5"),  QStringLiteral("10"),
                                                     QStringLiteral("30"), QStringLiteral("50")};

    qint16 lngMaximumItemsAllowed() const { return qint16(m_maximum); }
    void lngMaximumItemsAllowed(qint16 maximum) { m_maximum = maximum; }

    // 1 to 50 stays, anything else becomes 50 (RecentMaximumItems_Validate).
    void MaximumItemsAllowed_Validate();
    // The combo's text as the maximum (10 when it is no number), validated,
    // written back to the combo, and the label refreshed. The list is not
    // trimmed here.
    void cboRecentItemsList_ItemsToRemember_Validate();
    // "item." or "items." by the combo's number; nothing while the combo is empty.
    void lblRecent_Remember_Hdr2_SetCaption();

    // Reads the file, fills the combo with the valid values and the maximum,
    // and shows the list.
    void Build() override;
    // Reads the file; the oldest entries go while there are more than the maximum.
    bool LoadFromDisk() override;

    // Records the window's choice: folder + the first selected name, when a
    // name is selected; saved at once, then the list is rebuilt.
    void SaveCurrentFileItemAndRebuild(const QStringList &selectedNames, const QString &sFolder);
    // Adds one path to the group: nothing for an empty or unstorable path or
    // one already there (letter case ignored); when the group is full, the
    // oldest entry goes first.
    void Add(const QString &sPath);

    // The list's settings and the maximum, in the window's section.
    void Settings_Load(const QString &section);
    void Settings_Save(const QString &section);

private:
    qint32 m_maximum = 10;
};
