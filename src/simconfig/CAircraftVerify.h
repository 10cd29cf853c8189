#pragma once

#include <QString>
#include <QStringList>

class CAircraft;
class CAircraftMgr;
class CProgressBarEx;
class QWidget;

// Verification and repair of one aircraft variant (a loaded CAircraft whose
// effects were loaded too): checks the files the variant refers to, reports
// the problems into the entry's colVerificationResults, shows its effect
// files, and repairs a shared title and missing effect files and effect
// textures through the repair tool (IRepairTool.h).
//
// Callers load the variant and its effects, set the entry's
// boolRememberAddonIssues, call Verify, then Verify_Report or Repair on the
// same object: the missing effects that Repair hands to the repair tool are
// kept here from the last Verify.
class CAircraftVerify
{
public:
    explicit CAircraftVerify(CAircraft &clsAircraft);

    // True when no problem was found. The title check needs the manager's
    // aircraft list loaded; without a manager, or with an empty list, it is
    // left out.
    bool Verify(CAircraftMgr *clsAircraftMgr);
    // Appends the report to a text box, or shows it in the results window
    // when there is none.
    void Verify_Report(bool boolAddFinalMessage, QWidget *txtMessages);
    QString Verify_Report_GetFinalSummaryMessage() const;
    QString Verify_Report_GetStateSummaryMessage() const;
    // 1 when something was repaired (a duplicate title numbered or a missing
    // effect file copied back) and no effect file is missing any more, 2
    // when something was repaired but effect files are still missing, else 0. boolRebuildList becomes True when a
    // title changed, so the caller reloads its aircraft list.
    qint32 Repair(CAircraftMgr *clsAircraftMgr, bool boolClientAborted, CProgressBarEx *clsProgressBar,
                  bool &boolRebuildList);
    // Shows the variant's effect files and effect textures (as loaded).
    void Effects_View() const;

    // The variant numbers of the file sorted as numbers, the order text and
    // whether they run 0, 1, 2 ... without gap or repeat (only sections
    // named "fltsim." + digits count).
    void AircraftSections_Order_Check(QStringList &sarrayNumbers, QString &sOrderText, bool &boolContinuous);

    // Effect files and effect textures the last Verify found missing (only
    // when the entry's boolRememberAddonIssues was set).
    const QStringList &sarrayEffectsMissing() const { return m_effectsMissing; }
    const QStringList &sarrayEffectsTexturesMissing() const { return m_effectsTexturesMissing; }

private:
    qint32 Title_Repair(CAircraftMgr *clsAircraftMgr, bool &boolRebuildList);

    CAircraft &m_aircraft;
    QStringList m_effectsMissing;
    QStringList m_effectsTexturesMissing;
};
