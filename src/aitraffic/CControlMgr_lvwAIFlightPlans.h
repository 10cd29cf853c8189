#pragma once

#include "ui/CListManagerFrame.h"

#include <QPointer>
#include <QStringList>

class CAITrafficPresentationMgr;

// The list of flight plans: one row per flight-plan statement of the file the
// presenter loaded, or, while the lists are linked, only the plans of the
// selected aircraft. Its menu flags plans to be kept or dropped (installed or
// not on the wizard's page), validates and describes the selected plan and
// opens the file.
class CControlMgr_lvwAIFlightPlans : public CListManagerFrame
{
    Q_OBJECT
public:
    explicit CControlMgr_lvwAIFlightPlans(QObject *parent = nullptr);
    ~CControlMgr_lvwAIFlightPlans() override;

    QPointer<::CAITrafficPresentationMgr> CAITrafficPresentationMgr;
    bool boolRightClickMenu_AllowAddNewFlightPlan = false;

    const QString sADDNEW = QStringLiteral("&Add New Flight Plan");
    const QString sDELETE = QStringLiteral("&Delete Flight Plan");
    const QString sUNDELETE = QStringLiteral("&Undelete Flight Plan");
    const QString sDONOTINSTALL = QStringLiteral("Do No&t Install Flight Plan");
    const QString sINSTALL = QStringLiteral("&Install Flight Plan");
    const QString sVALIDATE = QStringLiteral("&Validate Flight Plan");
    const QString sDESCRIBE = QStringLiteral("D&escribe Flight Plan");
    const QString sOPENSOURCE = QStringLiteral("&Open Flight Plan Source File");
    const QString sPROPERTIES = QStringLiteral("Prop&erties");

    // The column sets; the wizard's page (usage 1) shows every column.
    void ColumnHeadings_Rig(qint32 enumUsageType);
    // Takes a copy of the bridge's flight-plan statements.
    void TrafficToolsFlightPlanDataStructures_SetLocal();

    void lvwAIFlightPlans_Set(ListView *list) { List_Set(list); }
    void lvwAIFlightPlans_Rebuild(bool boolRestoreCurrentSelectionsAfterRebuild)
    {
        Rebuild(boolRestoreCurrentSelectionsAfterRebuild);
    }
    void lvwAIFlightPlans_RestorePreviousSelections(const QStringList &saved) { RestorePreviousSelections(saved); }
    void lvwAIFlightPlans_Analyze() { Analyze(); }
    void mlvwAIFlightPlans_Click() { Click(); }

protected:
    bool Source_HasRecords() const override;
    void FillControlWithItems() override;
    void Selection_Report(const QStringList &selected) override;
    void Menu_Items_Add(frmContextMenus &menus, qint16 &index, const QStringList &selected, int count) override;
    void Menu_Command(const frmContextMenus &menus, const QString &caption, const QStringList &selected,
                      int count) override;
    bool KeyDown_List(int &keyCode, int shift) override;

private:
    void lvwAIFlightPlans_ResetAfterUpdate();

    QStringList msarrayFlightPlansStatements;
    QString m_headAircraftID, m_headSequence, m_headRegistration, m_headPercent, m_headRepeat, m_headType, m_headAction;
};
