#pragma once

#include "maintenance/CRepairItemGroup.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class CControlMgr_lvwRepairItems;
class CControlMgr_tvwRepairItems;
class CFormBase;
class CFormSupport;
class CProcessQueue;
class CProgressBarEx;
class ListView;
class QLabel;
class QPushButton;
class QStatusBar;
class QTreeWidget;

// The repair of one aircraft, panel or sound: searches the given folders for
// same-named copies of the missing or damaged files, takes the newest of each,
// lets the user confirm or change the choice in the repair window (unless
// "Addon Repair"\"Method" is 1), copies the chosen files into place and
// records each copied file for the add-on that owns the configuration file.
// While the repair window is open it is also that window's presenter.
class CRepairPresentationManager : public QObject
{
    Q_OBJECT
public:
    explicit CRepairPresentationManager(QObject *parent = nullptr);
    ~CRepairPresentationManager() override;

    // --- Handed over by the window ----------------------------------------------------
    QPointer<CFormBase> frmHost;
    QPointer<CFormSupport> mCFormSupport; // its section names the window's settings
    QPointer<CProcessQueue> colProcessQueue; // no command of this window uses it
    ::CControlMgr_lvwRepairItems *CControlMgr_lvwRepairItems = nullptr;
    ::CControlMgr_tvwRepairItems *CControlMgr_tvwRepairItems = nullptr;
    QPointer<QLabel> picGraphic;
    QPointer<QTreeWidget> tvwRepairItems;
    QPointer<ListView> lvwRepairItems;
    QPointer<QLabel> lblHeader;
    QPointer<QPushButton> cmdHelp, cmdAutoSelectItems, cmdCancel, cmdOK;
    QPointer<QStatusBar> stsbarForm;
    ::CProgressBarEx *CProgressBarEx = nullptr; // nullptr: the main window's shared bar
    // False while the window prepares itself: a check mark set then changes no choice.
    bool boolAllowChangesToAffectData = false;
    ::CRepairItemGroup CRepairItemGroup;

    // True when neither the candidate list nor the tree is busy.
    bool Form_InterfaceElementsFree(bool boolShowDebugInformation = false) const;
    void Form_Rebuild(bool boolRefreshOnly, bool boolSelectBestItem);
    void Form_Fields_Initialize();
    // 0 for an empty group; else searches every item and returns 1.
    qint32 RepairItems_Analyze();
    // Copies each item's chosen find over the missing file and records it for
    // the add-on of element 0 of the master keys (when not empty). 1 only when
    // every file of the group was copied (of a file with several forms, one
    // form), else 0: a file left missing (its
    // copy failed, nothing of its name was found or chosen, or its name is
    // one Windows does not allow) is told, with the others, in one box, or
    // kept for the batch that gathers them (RepairFailures_Tell).
    qint32 RepairItems_Fix(const QStringList &sAddonMasterKeys, const QStringList &sAddonDetailsKeys);
    void Setup();
    void Form_Settings_Load();
    void Form_Settings_Save();
    // Shows the repair window when "Method" is 0; False when the user cancelled.
    bool RepairDialog_Show();

    // The "&Auto Select" button: the newest find is the choice again.
    void cmdAutoSelectItems_Click();

    // True when copying onto the target writes where it says: no link at
    // it leads out of its folder, nor, for a target in the simulator, out of
    // the simulator.
    static bool RepairTarget_StaysInPlace(const QString &target);

private:
    void Form_Controls_SetEnabledStatus();
    bool RepairedFile_Database_Record(const QString &path, const QStringList &sAddonMasterKeys,
                                      const QStringList &sAddonDetailsKeys);
    void Form_ToolTips_Set();
};
