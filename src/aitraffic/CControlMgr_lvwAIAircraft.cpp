/*
 * Fills the aircraft list from the collection held by the presenter's traffic tools, and carries
 * out the list's menu commands. The heading texts taken over in the constructor serve both to set
 * up the columns and to find them again during a fill, so the columns have to be rigged before the
 * list is filled. A selection goes the other way: its key is stored in the presenter, which then
 * looks up the aircraft and, while the lists are linked, refills the plans list. Without a
 * presenter or its tools the list has no records and the selection and menu handlers do nothing.
 */
#include "aitraffic/CControlMgr_lvwAIAircraft.h"

#include "aitraffic/CAIRecords.h"
#include "aitraffic/CAITrafficPresentationMgr.h"
#include "aitraffic/CTrafficTools.h"
#include "common/modFileCommands.h"
#include "common/modStatus.h"
#include "common/modText.h"
#include "common/modValues.h"
#include "ui/CListViewSupport.h"
#include "ui/CReporting.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"
#include "ui/modListView.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QComboBox>

CControlMgr_lvwAIAircraft::CControlMgr_lvwAIAircraft(QObject *parent)
    : CListManagerFrame(QStringLiteral("lvwAIAircraft"),
                        [] {
                            Traits traits;
                            traits.menuSeparatorBeforeReport = true;
                            return traits;
                        }(),
                        parent)
{
    ListViewSupport().Reporting().sTitle = QStringLiteral("AI Aircraft");
    // A temporary record is made only to read its heading names, so the list and the record use
    // the same texts.
    const CAIAircraft CAIAircraftUtility;
    m_headAircraftID = CAIAircraftUtility.sAIRCRAFT_ID;
    m_headName = CAIAircraftUtility.sAIRCRAFT_NAME;
    m_headSpeed = CAIAircraftUtility.sCRUISE_SPEED;
    ListViewSupport().sColumnHeadings_MainItemName = m_headAircraftID;
    // The numbers stay whole beside long titles.
    ListViewSupport().colColumnHeadings_GivingWay = {m_headName};
}

CControlMgr_lvwAIAircraft::~CControlMgr_lvwAIAircraft() = default;

void CControlMgr_lvwAIAircraft::ColumnHeadings_Rig()
{
    Columns_Rig({{m_headAircraftID, QStringLiteral("2"), true, true},
                 {m_headName, QStringLiteral("1"), false, true},
                 {m_headSpeed, QStringLiteral("2"), false, true}});
}

QString CControlMgr_lvwAIAircraft::AircraftSourceFile() const
{
    // Without tools there is no folder to build a path from, and callers get an empty string.
    if (!CAITrafficPresentationMgr || !CAITrafficPresentationMgr->CTrafficTools)
        return QString();
    const ::CTrafficTools &tools = *CAITrafficPresentationMgr->CTrafficTools;
    // Folder and name are joined as they stand, so sProgramFolder has to end with a separator.
    return tools.sProgramFolder + tools.sAIRCRAFTSOURCEFILENAME;
}

bool CControlMgr_lvwAIAircraft::Source_HasRecords() const
{
    return CAITrafficPresentationMgr && CAITrafficPresentationMgr->CTrafficTools &&
           CAITrafficPresentationMgr->CTrafficTools->colAIAircraft_AircraftSourceFile.Count() > 0;
}

// Adds one row for each aircraft that passes the search bar. Records left out by the search are
// only missing from the list; the collection itself is not changed.
void CControlMgr_lvwAIAircraft::FillControlWithItems()
{
    // This test also covers the presenter and its tools, which are dereferenced below without
    // another check.
    if (!Source_HasRecords())
        return;
    // The leading :: is needed because the member of the same name hides the class inside this
    // one.
    const ::CAITrafficPresentationMgr &presenter = *CAITrafficPresentationMgr;
    const auto &aircraft = presenter.CTrafficTools->colAIAircraft_AircraftSourceFile;
    // A missing or empty search box gives an empty text, which lets every aircraft through.
    const QString search = presenter.cboSearchBarCriteria ? presenter.cboSearchBarCriteria->currentText() : QString();
    const bool matchCase = CheckBox_IsChecked(presenter.chkSearchBarMatchCase);
    const bool wholeWord = CheckBox_IsChecked(presenter.chkSearchBarMatchWholeWord);
    ListView *list = List();
    // Positions are looked up once before the loop. A value of 0 or less means the column is not
    // there, and its cell is skipped.
    const int main = Column_Position(m_headAircraftID);
    const int nameAt = Column_Position(m_headName);
    const int speedAt = Column_Position(m_headSpeed);
    const int orderAt = Column_Position(ColumnHeading_Order());
    StatusBar_PanelText_Set(QStringLiteral("Building display..."), stsbarForm, QStringLiteral("Primary"));
    ProgressBarEx_Start(progressBar, 1, aircraft.Count(), QString(), QString());
    for (int i = 0; i < aircraft.Count(); ++i) {
        const auto a = aircraft.At(i);
        if (!a)
            continue;
        // An aircraft stays if the text is in its name or, when there is a speed column, in its
        // cruise speed. Searching for "450" thus keeps an aircraft cruising at 450 whatever its
        // name. The aircraft ID is not searched.
        if (!search.isEmpty() && !String_Contains(a->sAircraftName, search, matchCase, wholeWord) &&
            !(speedAt > 0 && String_Contains(a->sCruiseSpeed, search, matchCase, wholeWord)))
            continue;
        // The first three characters are dropped and at most 15 kept, so "AC#12" is listed as
        // "12".
        ListItem *row = list->addItem(a->sAircraftID.mid(3, 15));
        // The quotes are removed from a copy; the record keeps them, and the search above still
        // sees them.
        if (nameAt > 0)
            ListView_ItemColumnText_Set(nameAt, main, row, QString(a->sAircraftName).remove(QLatin1Char('"')));
        if (speedAt > 0)
            ListView_ItemColumnText_Set(speedAt, main, row, a->sCruiseSpeed);
        if (orderAt > 0)
            ListView_ItemColumnText_Set(orderAt, main, row, QString::number(a->lngKey));
    }
    ProgressBarEx_Stop(progressBar, true, QString(), true);
    StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));
}

void CControlMgr_lvwAIAircraft::Selection_Report(const QStringList &)
{
    if (!CAITrafficPresentationMgr)
        return;
    // With none or several rows selected the old key stays in place. The presenter is called all
    // the same, reads the count itself and then drops its selected aircraft.
    if (lngSelectedItems_Total == 1)
        CAITrafficPresentationMgr->lngAircraft_Selected = lngSelectedItemKey;
    CAITrafficPresentationMgr->Aircraft_WasSelected();
}

void CControlMgr_lvwAIAircraft::Menu_Items_Add(frmContextMenus &menus, qint16 &index, const QStringList &, int)
{
    const bool linked = CAITrafficPresentationMgr && CAITrafficPresentationMgr->boolAircraftAndFlightPlanListsAreLinked;
    // The link item carries the current state, so one caption serves for both linking and
    // unlinking. Nothing here advances index; that is left to mnuItems_Item_Set, which gets it by
    // reference.
    mnuItems_Item_Set(&menus, index, sLINK, linked, false);
    for (const QString &caption : {QStringLiteral("-"), sOPENSOURCE, sPROPERTIES})
        mnuItems_Item_Set(&menus, index, caption, false, false);
}

// Answers for this list's own three commands and leaves any other caption to the base class.
bool CControlMgr_lvwAIAircraft::Menu_Command_IsForAll(const frmContextMenus &menus, const QString &caption) const
{
    // None of the commands acts on the selected rows.
    return caption == sLINK || caption == sOPENSOURCE || caption == sPROPERTIES ||
           CListManagerFrame::Menu_Command_IsForAll(menus, caption);
}

void CControlMgr_lvwAIAircraft::Menu_Command(const frmContextMenus &, const QString &caption, const QStringList &, int)
{
    if (!CAITrafficPresentationMgr)
        return;
    // Commands are told apart by their caption, so the menu and this chain must use the same
    // constants.
    if (caption == sLINK)
        CAITrafficPresentationMgr->Aircraft_LinkWithFlightPlans();
    else if (caption == sOPENSOURCE)
        File_OpenWithAssociatedProgram(AircraftSourceFile(), 0);
    else if (caption == sPROPERTIES)
        File_Properties_Show(AircraftSourceFile(), frmHost.data());
}
