#pragma once

#include "ui/CListManagerFrame.h"

#include <QPointer>

class CAITrafficPresentationMgr;

// The aircraft of the Traffic Tools aircraft file, narrowed by the window's
// search bar. Selecting one narrows the plans list while the lists are
// linked; the menu links and unlinks them and opens the aircraft file.
class CControlMgr_lvwAIAircraft : public CListManagerFrame
{
    Q_OBJECT
public:
    explicit CControlMgr_lvwAIAircraft(QObject *parent = nullptr);
    ~CControlMgr_lvwAIAircraft() override;

    QPointer<::CAITrafficPresentationMgr> CAITrafficPresentationMgr;

    const QString sLINK = QStringLiteral("&Link Flight Plan List with Selected Aircraft");
    const QString sOPENSOURCE = QStringLiteral("&Open Aircraft Source File");
    const QString sPROPERTIES = QStringLiteral("Prop&erties");

    void ColumnHeadings_Rig();
    void lvwAIAircraft_Set(ListView *list) { List_Set(list); }
    void lvwAIAircraft_Rebuild(bool boolRestoreCurrentSelectionsAfterRebuild)
    {
        Rebuild(boolRestoreCurrentSelectionsAfterRebuild);
    }
    void lvwAIAircraft_RestorePreviousSelections(const QStringList &saved) { RestorePreviousSelections(saved); }
    void lvwAIAircraft_Analyze() { Analyze(); }
    void mlvwAIAircraft_Click() { Click(); }
    // The aircraft file the menu's commands act on.
    QString AircraftSourceFile() const;

protected:
    bool Source_HasRecords() const override;
    void FillControlWithItems() override;
    void Selection_Report(const QStringList &selected) override;
    void Menu_Items_Add(frmContextMenus &menus, qint16 &index, const QStringList &selected, int count) override;
    bool Menu_Command_IsForAll(const frmContextMenus &menus, const QString &caption) const override;
    void Menu_Command(const frmContextMenus &menus, const QString &caption, const QStringList &selected,
                      int count) override;

private:
    QString m_headAircraftID, m_headName, m_headSpeed;
};
