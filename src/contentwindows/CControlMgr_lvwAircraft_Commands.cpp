// The aircraft list's commands on the selected variant: remove it, add a
// variant beside it, rename its folder, hide or show the selected aircraft.
#include "contentwindows/CControlMgr_lvwAircraft.h"

#include "common/modErrors.h"
#include "contentwindows/CAircraftPresentationManager.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CAircraftVariants.h"
#include "simconfig/CAircraftVariants_LineArray.h"
#include "startup/modGlobals_App.h"
#include "ui/CProcessQueue.h"
#include "ui/modRoutines_Form.h"

namespace {

void aircraftList_Message_Queue(CProcessQueue *queue, const QString &text)
{
    if (queue && !text.isEmpty())
        queue->add(QStringLiteral("Issue Message:") + text, ProcessQueueInterval, false);
}

// Why the variant the pane shows cannot be removed: its file cannot be read
// (the folder went, the file is unreadable), the file no longer holds its
// section (another window removed a variant, another program emptied or
// overwrote the file), or it is the file's only one.
QString aircraftList_RemoveRefusal_Text(const CAircraft &aircraft, const QString &listedTitle)
{
    if (aircraft.sConfigurationFile.isEmpty())
        return QString();
    CAircraft file;
    file.sConfigurationFile = aircraft.sConfigurationFile;
    file.Headers_LoadAll();
    QStringList sections;
    file.Headers_ReturnOnlyAircraftHeaders(sections);
    if (sections.isEmpty() && !AircraftLines_FileReadable(aircraft))
        return AircraftLines_ReadError(aircraft);
    const QString title = aircraft.sTitle.isEmpty() ? listedTitle : aircraft.sTitle;
    if (!sections.contains(aircraft.sHeader, Qt::CaseInsensitive))
        return QLatin1Char('\'') + title + QStringLiteral("' is no longer [") + aircraft.sHeader +
               QStringLiteral("] of '") + aircraft.sConfigurationFile +
               QStringLiteral("': the file was changed after it was listed. Nothing was removed.");
    return QLatin1Char('\'') + title +
           QStringLiteral("' is the only variant of its aircraft and cannot be removed.");
}

} // namespace

void CControlMgr_lvwAircraft::Item_Aircraft_RemoveVariant()
{
    if (!SingleSelection_Ready())
        return;
    ::CAircraftPresentationManager &owner = *CAircraftPresentationManager;
    CAircraft &aircraft = *owner.mCAircraft_Selected;
    // The menu withholds Remove from the only variant of a configuration
    // file (that is the aircraft itself, which its add-on's removal takes
    // away); the Delete key comes here too and must not do more.
    if (Command_Unavailable("mnuAircraftVariant_Remove")) {
        aircraftList_Message_Queue(
            timerProcessQueue,
            aircraftList_RemoveRefusal_Text(aircraft, owner.msarrayAircraftNames.value(lngSelectedItemKey)));
        return;
    }
    const QString title = aircraft.sTitle;
    QString errorText;
    bool aborted = false;
    bool fileChanged = false;
    const bool removed = CAircraftVariants(aircraft).Variant_Remove(errorText, aborted, false, fileChanged, true);
    if (removed)
        m_variantRemoved = true;
    if (!(aborted && !fileChanged)) {
        lvwAircraft_ResetAfterUpdate();
        Forms_ChangeLevel_Set(20, frmHost);
    }
    aircraftList_Message_Queue(timerProcessQueue,
                               removed ? QLatin1Char('\'') + title + QStringLiteral("' was removed.") : errorText);
}

void CControlMgr_lvwAircraft::Item_Aircraft_AddVariant()
{
    if (!SingleSelection_Ready() || Command_Unavailable("mnuAircraftVariant_Add"))
        return;
    ::CAircraftPresentationManager &owner = *CAircraftPresentationManager;
    VariantAddValues values;
    QString errorText;
    bool aborted = false;
    bool fileChanged = false;
    const bool added = CAircraftVariants(*owner.mCAircraft_Selected)
                           .Variant_Add(true, true, false, errorText, aborted, fileChanged, values, 0,
                                        owner.CTextureGroup, owner.CTextureMetaGroup, owner.CAircraftMgr.get());
    QString message;
    if (aborted) {
        if (fileChanged) {
            lvwAircraft_ResetAfterUpdate();
            Forms_ChangeLevel_Set(20, frmHost);
        }
        message = QStringLiteral("Add operation was aborted.");
    } else {
        lvwAircraft_ResetAfterUpdate();
        Forms_ChangeLevel_Set(20, frmHost);
        message = added ? QStringLiteral("Aircraft variant '") + values.sNewHeader + QStringLiteral("' was added.")
                        : errorText;
    }
    aircraftList_Message_Queue(timerProcessQueue, message);
}

void CControlMgr_lvwAircraft::Item_Aircraft_RenameFolder()
{
    if (!SingleSelection_Ready() || Command_Unavailable("mnuRenameFolder"))
        return;
    ::CAircraftPresentationManager &owner = *CAircraftPresentationManager;
    ::CAircraftMgr manager;
    if (!manager.Aircraft_Folder_Rename(*owner.mCAircraft_Selected, stsbarForm))
        return;
    Forms_ChangeLevel_Set(20, frmHost);
    owner.Form_Rebuild(false, true);
    aircraftList_Message_Queue(timerProcessQueue, QStringLiteral("Folder was renamed."));
}

void CControlMgr_lvwAircraft::Items_Aircraft_HideOrShow(qint32 enumDesiredAddonState)
{
    if (!CAircraftPresentationManager)
        return;
    ::CAircraftPresentationManager &owner = *CAircraftPresentationManager;
    // The command counts the rows of the last analysis: it must be the selection's.
    Selection_AnalyzeIfStale();
    QStringList keys;
    if (owner.CControlMgr_lvwAircraft->Items_Selected_Get(keys) < 1)
        return;
    QString message;
    owner.Aircraft_State_Set(keys, enumDesiredAddonState, message, true);
    owner.Form_Rebuild(false, false);
    Forms_ChangeLevel_Set(20, frmHost);
    aircraftList_Message_Queue(timerProcessQueue, message);
}
