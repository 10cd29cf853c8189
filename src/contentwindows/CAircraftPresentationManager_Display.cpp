// The aircraft window presenter's display side: the row data of a variant,
// the filter test and the filter combos, a new selection, the enabling of the
// details pane, focus and closing, and the handlers of the bars.
#include "contentwindows/CAircraftPresentationManager.h"

#include "common/modArrays.h"
#include "common/modErrors.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "common/modValues.h"
#include "contentwindows/CControlMgr_lvwAircraft.h"
#include "contentwindows/CControlMgr_tvwAircraft.h"
#include "database/modAddonDatabase.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CPanel.h"
#include "simconfig/CSound.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/ListView.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeWidget>

namespace {

// The distinct non-empty entries, trimmed, in order of their first appearance.
void aircraftCombo_AddDistinct(QComboBox *combo, const QStringList &values)
{
    QStringList distinct;
    // Duplicates are dropped in a separate list first, so the combo receives each entry once and
    // existing combo items, such as the leading "Any" entry, are not compared.
    for (const QString &value : values)
        Array_Item_AppendUnique(value, distinct);
    for (const QString &value : std::as_const(distinct))
        if (!value.isEmpty())
            combo->addItem(value);
}

} // namespace

// --- Row data -------------------------------------------------------------------------------------

bool CAircraftPresentationManager::Aircraft_Details_Get(qint32 lngAircraftArrayIndex, QString &sAircraftName,
                                                        QString &sAircraftConfigurationFile, QString &sAircraftHeader,
                                                        QString &sAircraftManufacturer, QString &sAircraftCreatedBy,
                                                        QString &sAircraftRole, QString &sAircraftCategory,
                                                        QString &sAircraftModel, QString &sAircraftVariation,
                                                        qint32 &enumAircraftState) const
{
    // The row data lies in parallel arrays with one index per variant. The first test uses the
    // names array: with 5 names, index 5 is refused at once and the outputs stay untouched. A
    // negative index passes it, but each copy below then refuses it and the result is false as
    // well.
    const qint32 i = lngAircraftArrayIndex;
    if (i > qint32(msarrayAircraftNames.size()) - 1)
        return false;
    bool result = true;
    // One output that cannot be copied fails the result; the others are still copied.
    auto copy = [&](const QStringList &array, QString &out) {
        // The arrays may differ in length. With 5 names but 4 models, index 4 gives a name, leaves
        // sAircraftModel as the caller passed it and returns false, so a caller must not rely on
        // the outputs after false.
        if (i < 0 || i >= array.size()) {
            result = false;
            return;
        }
        out = array.at(i);
    };
    copy(msarrayAircraftNames, sAircraftName);
    copy(msarrayAircraftConfigurationFiles, sAircraftConfigurationFile);
    copy(msarrayAircraftHeaders, sAircraftHeader);
    copy(msarrayAircraftManufacturers, sAircraftManufacturer);
    copy(msarrayCreatedBy, sAircraftCreatedBy);
    copy(msarrayAircraftRoles, sAircraftRole);
    copy(msarrayAircraftCategories, sAircraftCategory);
    copy(msarrayAircraftModels, sAircraftModel);
    copy(msarrayAircraftVariations, sAircraftVariation);
    if (i < 0 || i >= mlngarrayAircraftState.size())
        result = false;
    else
        enumAircraftState = mlngarrayAircraftState.at(i);
    return result;
}

// Returns the length of the shortest parallel array. For an index from 0 up to this count,
// Aircraft_Details_Get can copy every output; with 5 names and 4 models the count is 4.
qint32 CAircraftPresentationManager::Aircraft_Details_Count() const
{
    qsizetype count = msarrayAircraftNames.size();
    for (const QStringList *array :
         {&msarrayAircraftConfigurationFiles, &msarrayAircraftHeaders, &msarrayAircraftManufacturers, &msarrayCreatedBy,
          &msarrayAircraftRoles, &msarrayAircraftCategories, &msarrayAircraftModels, &msarrayAircraftVariations})
        count = qMin(count, array->size());
    return qint32(qMin(count, qsizetype(mlngarrayAircraftState.size())));
}

qint32 CAircraftPresentationManager::Aircraft_State_Get(qint32 lngIndex) const
{
    // value() returns 0 for an index out of range. That is neither of the states 1 and 2 that the
    // status filter looks for, so such a row fails both restricted views.
    return mlngarrayAircraftState.value(lngIndex);
}

QString CAircraftPresentationManager::Aircraft_RowKey_Get(qint32 lngIndex) const
{
    // File and section together identify a variant, since one file can hold several sections.
    // Lower case makes the key independent of how the path is written: "C:\Planes\A.cfg" and
    // "Sect1" give "c:\planes\a.cfg|sect1". Code that compares keys must lower its own side too.
    return (msarrayAircraftConfigurationFiles.value(lngIndex) + QLatin1Char('|') +
            msarrayAircraftHeaders.value(lngIndex))
        .toLower();
}

// Variants in the same folder share one cache entry, so the disk is asked once per folder and not
// once per row. An entry stays as it is after the first lookup; this method does not notice a
// later change on disk.
QDateTime CAircraftPresentationManager::Aircraft_FolderDate_Get(qint32 lngIndex)
{
    const QString folder = Path_GetFolder(msarrayAircraftConfigurationFiles.value(lngIndex));
    if (folder.isEmpty())
        return QDateTime();
    // The key is lowered because Windows paths ignore case; two spellings of one folder then meet
    // in the same entry.
    const QString key = folder.toLower();
    const auto found = m_folderDates.constFind(key);
    if (found != m_folderDates.constEnd())
        return *found;
    QDateTime created;
    if (!File_CreationTime_Get(folder, created))
        created = QDateTime();
    // A failed lookup is stored too, as an invalid date. Later rows of that folder get the invalid
    // date from the cache without another attempt.
    m_folderDates.insert(key, created);
    return created;
}

// --- The filter test ----------------------------------------------------------------------------

bool CAircraftPresentationManager::Aircraft_Filter_UseItem(qint32 lngParallelArrayIndex, const QString &sMANUFACTURER,
                                                           const QString &sModel, const QString &sVariation,
                                                           const QString &sSearchCriteria, bool boolMatchCase,
                                                           bool boolWholeWordsOnly, qint16 intFolderDate,
                                                           bool &boolFetchedCreationDate, QDateTime &dteCreationDate)
{
    // A row must pass identity, then status, then search, and the cheap comparisons come first.
    // The date pair belongs to the caller and holds for one row: if boolFetchedCreationDate is
    // already true on entry, dteCreationDate is used as it stands, so the flag has to be false
    // again for the next row.
    const qint32 i = lngParallelArrayIndex;
    // "Any" restricts nothing only as written: the combos offer it so.
    auto restricts = [this](const QString &value) { return !value.isEmpty() && value != sANY; };
    auto same = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };

    // 1. Identity: model and variation count only below a chosen manufacturer.
    bool use = true;
    // The nesting mirrors the combos: with manufacturer "Any" and model "X" the model is ignored
    // and the row passes, and a variation counts just when a model is chosen as well.
    if (restricts(sMANUFACTURER)) {
        use = same(sMANUFACTURER, msarrayAircraftManufacturers.value(i));
        if (use && restricts(sModel)) {
            use = same(sModel, msarrayAircraftModels.value(i));
            if (use && restricts(sVariation))
                use = same(sVariation, msarrayAircraftVariations.value(i));
        }
    }
    if (!use)
        return false;

    // 2. Status.
    const int status = cboStatusFilter ? cboStatusFilter->currentIndex() : 0;
    // The index follows the order of the entries in cboStatusFilter_Populate: entry 1, hidden,
    // wants state 2, and entry 2, visible, wants state 1. Index 0 and the unselected -1 let any
    // state through.
    if (status == 1 && Aircraft_State_Get(i) != 2)
        return false;
    if (status == 2 && Aircraft_State_Get(i) != 1)
        return false;

    // 3. Search: the title, then (while the column shows) the folder date.
    if (sSearchCriteria.isEmpty())
        return true;
    // The title is tried first, so the folder date is looked up just for rows whose title does not
    // match.
    if (String_Contains(msarrayAircraftNames.value(i), sSearchCriteria, boolMatchCase, boolWholeWordsOnly))
        return true;
    if (intFolderDate <= 0)
        return false;
    if (!boolFetchedCreationDate) {
        dteCreationDate = Aircraft_FolderDate_Get(i);
        boolFetchedCreationDate = true;
    }
    if (!dteCreationDate.isValid())
        return false;
    // The search runs on the date as text, so criteria match what FileList_DateTime_Text writes
    // and not a date value. Part of a date is enough unless whole words are asked for.
    const QString dateText = FileList_DateTime_Text(dteCreationDate.date(), dteCreationDate.time());
    return String_Contains(dateText, sSearchCriteria, boolMatchCase, boolWholeWordsOnly);
}

// --- The filter combos ------------------------------------------------------------------------

void CAircraftPresentationManager::cboStatusFilter_Populate(QComboBox *combo)
{
    if (!combo)
        return;
    combo->clear();
    // The order is a contract: Aircraft_Filter_UseItem tests these positions, and
    // cboStatusFilter_Click uses them as an index into its captions.
    combo->addItems({QStringLiteral("Show All Aircraft"), QStringLiteral("Show Only Hidden Aircraft"),
                     QStringLiteral("Show Only Visible Aircraft")});
    // Qt may select the first entry by itself when a combo is filled. The value -1 leaves it
    // unselected, which the filter treats like "Show All Aircraft".
    combo->setCurrentIndex(-1);
}

void CAircraftPresentationManager::cboManufacturer_Populate()
{
    // While this flag is false the three identity click handlers return at once, so refilling the
    // combos cannot start a rebuild of the form.
    mboolFilterCombosReady = false;
    if (cboManufacturer) {
        cboManufacturer->clear();
        cboManufacturer->addItem(sANY);
        for (const QString &manufacturer : std::as_const(msarrayAircraftManufacturers_Unique))
            if (!manufacturer.isEmpty())
                cboManufacturer->addItem(manufacturer);
        cboManufacturer->setCurrentIndex(0);
    }
    // The refill runs down the chain from manufacturer to model to variation. This call must stay
    // last: cboVariation_Populate ends by setting the flag to true, so combo changes made after it
    // would no longer be shielded.
    cboModel_Populate();
    mboolFilterCombosReady = true;
}

void CAircraftPresentationManager::cboModel_Populate()
{
    mboolFilterCombosReady = false;
    if (cboModel) {
        cboModel->clear();
        cboModel->addItem(sANY);
        const QString manufacturer = cboManufacturer ? cboManufacturer->currentText() : sANY;
        // Under "Any" the model combo offers nothing but "Any", in line with the filter, which
        // ignores a model without a manufacturer.
        if (manufacturer != sANY) {
            QStringList models;
            for (qsizetype i = 0; i < msarrayAircraftManufacturers.size(); ++i)
                if (msarrayAircraftManufacturers.at(i).compare(manufacturer, Qt::CaseInsensitive) == 0)
                    models.append(msarrayAircraftModels.value(i));
            aircraftCombo_AddDistinct(cboModel, models);
        }
        cboModel->setCurrentIndex(0);
    }
    cboVariation_Populate();
    mboolFilterCombosReady = true;
}

void CAircraftPresentationManager::cboVariation_Populate()
{
    mboolFilterCombosReady = false;
    if (cboVariation) {
        cboVariation->clear();
        cboVariation->addItem(sANY);
        const QString manufacturer = cboManufacturer ? cboManufacturer->currentText() : sANY;
        const QString model = cboModel ? cboModel->currentText() : sANY;
        if (model != sANY) {
            QStringList variations;
            // Both model and manufacturer must match, as two manufacturers may use the same model
            // name. value(i) is used for the other arrays because the loop runs over the models
            // alone and a shorter array then yields an empty string.
            for (qsizetype i = 0; i < msarrayAircraftModels.size(); ++i)
                if (msarrayAircraftModels.at(i).compare(model, Qt::CaseInsensitive) == 0 &&
                    msarrayAircraftManufacturers.value(i).compare(manufacturer, Qt::CaseInsensitive) == 0)
                    variations.append(msarrayAircraftVariations.value(i));
            aircraftCombo_AddDistinct(cboVariation, variations);
        }
        cboVariation->setCurrentIndex(0);
    }
    mboolFilterCombosReady = true;
}

void CAircraftPresentationManager::cmdResetFilter_Configure()
{
    if (!cmdResetFilter)
        return;
    // Index 0 is "Any" and -1 means no selection; neither restricts, so both count as already
    // reset. Manufacturer at 0, model at 0 and variation at 2 would enable the button.
    const bool allFirst = (!cboManufacturer || cboManufacturer->currentIndex() <= 0) &&
                          (!cboModel || cboModel->currentIndex() <= 0) &&
                          (!cboVariation || cboVariation->currentIndex() <= 0);
    cmdResetFilter->setEnabled(!allFirst);
}

void CAircraftPresentationManager::cmdResetStatusFilter_Configure()
{
    if (cmdResetStatusFilter)
        cmdResetStatusFilter->setEnabled(cboStatusFilter && cboStatusFilter->currentIndex() > 0);
}

// --- The bars' handlers -----------------------------------------------------------------------------

void CAircraftPresentationManager::cboStatusFilter_Click()
{
    if (!cboStatusFilter)
        return;
    static const QStringList captions = {QString(), QStringLiteral(" - Show Only Hidden Aircraft"),
                                         QStringLiteral(" - Show Only Visible Aircraft")};
    const int index = cboStatusFilter->currentIndex();
    // The title is set before the guards below, so it follows the combo even when the rebuild is
    // held back. Index -1 leaves the title alone, and so does a window that hosts the adding of a
    // variant.
    if (frmHost && index >= 0 && index < captions.size() && !boolHostingAddVariant)
        frmHost->setWindowTitle(QStringLiteral("Edit Aircraft") + captions.at(index));
    if (!boolAllowChangesToAffectData || !Form_InterfaceElementsFree())
        return;
    cmdResetStatusFilter_Configure();
    Form_Rebuild(true, false);
}

void CAircraftPresentationManager::cboManufacturer_Click()
{
    if (!mboolFilterCombosReady || !Form_InterfaceElementsFree())
        return;
    // Refilling comes before the button is configured because it puts model and variation back to
    // "Any". Going from manufacturer 3 with model 2 to manufacturer 0 leaves all three at 0, and
    // the button is then disabled correctly.
    cboModel_Populate();
    cmdResetFilter_Configure();
    Form_Rebuild(true, false);
}

void CAircraftPresentationManager::cboModel_Click()
{
    if (!mboolFilterCombosReady || !Form_InterfaceElementsFree())
        return;
    // Just the level below is refilled; the manufacturer and the chosen model stay as they are.
    cboVariation_Populate();
    cmdResetFilter_Configure();
    Form_Rebuild(true, false);
}

void CAircraftPresentationManager::cboVariation_Click()
{
    if (!mboolFilterCombosReady || !Form_InterfaceElementsFree())
        return;
    cmdResetFilter_Configure();
    Form_Rebuild(true, false);
}

// A selection made by code raises no click: the reset buttons call the handlers.
void CAircraftPresentationManager::cmdResetFilter_Click()
{
    if (!cboManufacturer)
        return;
    // Resetting the manufacturer is enough, since its handler refills model and variation and each
    // of them starts at "Any" again.
    cboManufacturer->setCurrentIndex(0);
    cboManufacturer_Click();
}

void CAircraftPresentationManager::cmdResetStatusFilter_Click()
{
    if (!cboStatusFilter)
        return;
    cboStatusFilter->setCurrentIndex(0);
    cboStatusFilter_Click();
}

void CAircraftPresentationManager::cmdResetSearchFilter_Click()
{
    if (cboSearchBarCriteria)
        cboSearchBarCriteria->setEditText(QString());
    // The search runs even without a criteria box, so the form is rebuilt through the same guarded
    // path as a normal search.
    cmdSearch_Click();
}

void CAircraftPresentationManager::cmdSearch_Click()
{
    if (!boolAllowChangesToAffectData || !Form_InterfaceElementsFree())
        return;
    Form_Rebuild(true, false);
}

// --- A new selection --------------------------------------------------------------------------------

void CAircraftPresentationManager::Aircraft_Selected(const QStringList &sarrayItems_Selected,
                                                     bool boolShowSummaryReport)
{
    // Fresh objects: with none or several rows nothing of an earlier aircraft stays.
    mCAircraft_Selected = std::make_unique<CAircraft>();
    mclsPanel_Current = std::make_unique<CPanel>();
    mclsSound_Current = std::make_unique<CSound>();
    // No row counts as shown until the new selection has been dealt with, so an index from the
    // earlier selection cannot be taken for the current one.
    lngAircraftIndex_Shown = -1;
    // The order matters: validation comes before the build that reads its results, the pictures
    // use the same objects, and Form_Configure follows because it relies on what the build decided
    // about the checklist and reference buttons.
    Aircraft_Validate(sarrayItems_Selected, boolShowSummaryReport);
    Form_Interface_BuildForSelectedAircraft();
    Pictures_Get();
    Form_Configure();
    ::CControlMgr_tvwAircraft &tree = *CControlMgr_tvwAircraft;
    // The flag brackets the changes that code makes to the tree, marking them as no choice of the
    // user. It must be cleared again after the last of them, or later selections in the tree would
    // be bypassed too.
    tree.boolBypassSelectionAnalysis = true;
    tree.Items_SelectNone();
    // first() must not be called on an empty list, hence the first test. The tree marks an
    // aircraft just when the list has exactly one selected, so with several rows it ends up with
    // no selection.
    if (!sarrayItems_Selected.isEmpty() && CControlMgr_lvwAircraft->lngSelectedItems_Total == 1)
        tree.tvwAircraft_RestorePreviousSelections(sarrayItems_Selected.first());
    tree.boolBypassSelectionAnalysis = false;
}

void CAircraftPresentationManager::Form_Configure()
{
    // The count decides three cases: none, one or several. The fields and reports work for exactly
    // one aircraft, while the file buttons also stay available for several.
    const qint32 n = CControlMgr_lvwAircraft->lngSelectedItems_Total;
    const bool one = n == 1;
    QList<QWidget *> pane = {imageAircraft, imagePanel, lblAircraftConfigurationFile, lblAircraftSection,
                             lblPanelName, lblPanelAlias, lblPanelFile, lblSoundName, lblSoundAlias, lblSoundFile,
                             txtAircraftDescription, txtAircraftPerformance, txtAircraftTitle, txtIdentity_ATCID,
                             txtIdentity_ATCAirline, txtIdentity_ATCFlightNumber, txtIdentity_Manufacturer,
                             txtIdentity_Type, txtAircraft_Identity_Variation, txtAircraft_Identity_Role,
                             txtAircraft_CreatedBy, txtAircraft_Category, txtMessages, cmdAircraft_ViewReport,
                             cmdPanel_ViewReport, cmdSound_ViewReport};
    static const char *const headers[] = {
        "lblIdentity_Title", "lblAircraftConfigurationFileHdr", "lblAircraftSectionHdr", "lblPanelHdr",
        "lblPanelAliasHdr", "lblPanelFileHdr", "lblSoundHdr", "lblSoundAliasHdr", "lblSoundFileHdr",
        "lblCfgButtonHeader", "lblIdentity_ATCID", "lblIdentity_ATCAirline", "lblIdentity_ATCFlightNumber",
        "lblIdentity_Manufacturer", "lblIdentity_Type", "lblIdentity_Variation", "lblAircraft_RoleHdr",
        "lblAircraft_CreatedBy", "lblAircraft_CatHdr"};
    if (frmHost)
        for (const char *name : headers)
            pane.append(frmHost->findChild<QWidget *>(QString::fromLatin1(name)));
    for (QWidget *control : std::as_const(pane))
        if (control)
            control->setEnabled(one);
    // The build leaves early when there is not exactly one row and does not touch this button, so
    // it is hidden here. With one row the choice made by the build stands.
    if (!one && cmdRepair)
        cmdRepair->hide();
    for (QPushButton *button : {cmdAircraftCfg.data(), cmdPanelCfg.data(), cmdSoundCfg.data(), cmdModelCfg.data(),
                                cmdChecklistCfg.data(), cmdReferenceList.data(), cmdNotes.data()}) {
        if (!button)
            continue;
        // With one aircraft the details build decided about the kneeboard files.
        if (n < 1)
            button->setEnabled(false);
        else if (!one || (button != cmdChecklistCfg && button != cmdReferenceList))
            button->setEnabled(true);
    }
    if (frmHost)
        for (const char *name : {"lblAircraft_RoleHdr", "lblAircraft_CreatedBy", "lblAircraft_CatHdr"})
            if (QWidget *label = frmHost->findChild<QWidget *>(QString::fromLatin1(name)))
                label->setVisible(true);
    for (QLineEdit *box : {txtAircraft_Identity_Role.data(), txtAircraft_CreatedBy.data(), txtAircraft_Category.data()})
        if (box)
            box->setVisible(true);
}

// --- Focus, closing, the details tabs -----------------------------------------------------------

void CAircraftPresentationManager::Aircraft_SetFocus()
{
    // The focus goes to the view in use, 0 for the list and 1 for the tree. With another value it
    // stays where it is.
    if (enumViewStyle == 0)
        Control_SetFocus(lvwAircraft);
    else if (enumViewStyle == 1)
        Control_SetFocus(tvwAircraft);
}

void CAircraftPresentationManager::Class_Close()
{
    CControlMgr_lvwAircraft->Class_Close();
    CControlMgr_tvwAircraft->Class_Close();
    // The flag lets the add-on database be closed once even if this method runs again; the two
    // list managers are told to close on each call.
    if (!mboolClassClosed) {
        Addon_Database_Close(mdbsAddonDatabase);
        mboolClassClosed = true;
    }
}

void CAircraftPresentationManager::tabstripAircraft_Initialize()
{
    if (!tabstripAircraft)
        return;
    QTabBar *tabs = tabstripAircraft;
    // Removing and adding tabs changes the current index and would signal each step. The blocker
    // lasts to the end of the method, so the tab handler has to be called by hand below.
    const QSignalBlocker quiet(tabs);
    tabs->setVisible(true);
    QFont font = tabs->font();
    font.setPointSize(8);
    tabs->setFont(font);
    while (tabs->count() > 0)
        tabs->removeTab(0);
    for (const QString &key : {sTAB_CONFIGURATION, sTAB_DESCRIPTION, sTAB_IDENTITY, sTAB_REPORT}) {
        const int index = tabs->addTab(key);
        // The key is stored beside the caption so that other code can find a tab whatever its
        // position; the build looks for the Report tab this way.
        tabs->setTabData(index, key);
    }
    tabs->setCurrentIndex(0);
    // Called once the four tabs exist and the first is current, so the handler meets a finished
    // tab bar.
    tabstripAircraft_Click();
}
