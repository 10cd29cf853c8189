// The detail area of the selected add-on: its files and documents, the
// Details page, the health report on the Report page, the import window's
// group options, the one-file details and the picture of a selected file.
#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/CAddons_ItemGroups.h"
#include "addonmodel/modAddonFolders.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "browser/IAddonDocumentList.h"
#include "common/HourglassScope.h"
#include "common/modFileKinds.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modText.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Messages.h"
#include "database/modAddonFiles.h"
#include "database/modSceneryLibraryDb.h"
#include "install/modAddonWindowOpeners.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modGlobals_App.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/PictureLabel.h"
#include "ui/modComboBoxFilters.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modStatusBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabBar>

namespace
{

// One read transaction over a read of an add-on's file rows: the files and
// their scenery rows come from one moment of the tables, many rows per
// statement, and the file's locks are taken once instead of once per row.
// When none can be begun the rows are read one by one, as without it.
class DetailsReadTransaction
{
public:
    // m_db is set only once BeginReadTrans has returned, so a null m_db tells the destructor that
    // there is nothing to end. The exception stops here, because the read goes on without a
    // transaction.
    explicit DetailsReadTransaction(const CDbDatabasePtr &db)
    {
        try {
            db->BeginReadTrans();
            m_db = db;
        } catch (...) {
        }
    }
    // Commits at the end of the scope, also when the read inside it threw. A commit that fails is
    // followed by a rollback, and neither exception may get out: one leaving a destructor would
    // terminate the program.
    ~DetailsReadTransaction()
    {
        if (!m_db)
            return;
        try {
            m_db->CommitTrans();
        } catch (...) {
            try {
                m_db->Rollback();
            } catch (...) {
            }
        }
    }
    // A copy would commit the same transaction a second time when it was destroyed.
    DetailsReadTransaction(const DetailsReadTransaction &) = delete;
    DetailsReadTransaction &operator=(const DetailsReadTransaction &) = delete;

private:
    CDbDatabasePtr m_db;
};

// A detail label shows what comes from an add-on as plain text.
void detailLabel_Set(QLabel *label, const QString &text)
{
    if (!label)
        return;
    // The format is set before the text. By default a QLabel guesses from the text whether it is
    // rich text, so a source name such as "<b>x</b>" would be shown as a bold x.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

// A null control is passed over, so callers can hand in controls without testing each one first.
void detailControl_Enable(QWidget *control, bool enable)
{
    if (control)
        control->setEnabled(enable);
}

// The text colour of a file box: the system's, or red for a file that is gone.
void fileBox_Color_Set(QWidget *box, bool missing)
{
    if (!box)
        return;
    QPalette palette = box->palette();
    // The normal colour comes from the application's palette for this kind of widget and not from
    // the box itself, whose own palette may still hold the red of the file selected before.
    palette.setColor(QPalette::Text,
                     missing ? QColor(255, 0, 0) : QApplication::palette(box).color(QPalette::Text));
    box->setPalette(palette);
}

// The Report tab's highlight colour.
const QColor HealthReport_HighlightColor(192, 0, 0);

const QString HealthReport_Good =
    QStringLiteral("This addon appears to be in good health. No problems were detected.");
// Closes the paragraph on missing files, after the list of their paths.
const QString HealthReport_Restore = QStringLiteral(
    "Restore the missing files to correct the problem. If these files are not important, go to the "
    "Files tab, select these items, right click then pick 'Remove Addon Records'.");

} // namespace

// --- The selected add-on ------------------------------------------------------------------

void CAddonPresentationManager::Addon_Selected()
{
    HourglassScope hourglass;
    // The old report is cleared first, because on several paths below no new one is written: the
    // import host returns early, and Addon_Validate does nothing for some hosts.
    if (txtMessages)
        DetailBox_Text_Fill(txtMessages, QString());
    ::CControlMgr_lvwAddons &addons = *m_lvwAddons;
    ::CControlMgr_lvwAddonItems &items = *m_lvwAddonItems;
    const qint32 total = addons.lngSelectedItems_Total;
    const qint32 key = addons.lngSelectedItemKey;

    // The import host takes the group from CAddons_ItemGroups by its key and returns early, so the
    // description, the health report and the documents are left alone. With no or several groups
    // selected the list gets an empty group, not a null one.
    if (enumHostClient == AddonHost_Import) {
        std::shared_ptr<CAddon_ItemGroup> group;
        if (total == 1 && CAddons_ItemGroups)
            group = CAddons_ItemGroups->Item(QString::number(key));
        items.CAddon_ItemGroup = group ? group : std::make_shared<CAddon_ItemGroup>();
        // Reads the group assigned just above, so it can't move before that assignment.
        AddonGroup_Options_Display();
        items.lvwAddonItems_Rebuild(false);
        items.Items_SelectAll();
        return;
    }

    // The order matters: AddonItems_Retrieve puts the add-on's group into the file list, and
    // Addon_Details_Display and Addon_Validate both take the group from there. Called earlier they
    // would work on the add-on selected before.
    if (total == 1) {
        Addon_Description_Retrieve();
        AddonItems_Retrieve(key);
        Addon_ConfigureZipClass(key);
        Addon_Details_Display();
        // Forced, so the Report tab gets its colour whichever tab is open; the second argument
        // leaves the user on the current tab.
        Addon_Validate(true, false);
    } else {
        // With no or several add-ons selected, both lists get empty groups and the fields of the
        // Details page are blanked, so nothing of the former add-on stays on show.
        items.CAddon_ItemGroup = std::make_shared<CAddon_ItemGroup>();
        m_documentsGroup = std::make_shared<CAddon_ItemGroup>();
        Addon_Description_Retrieve();
        Addon_Authors_Retrieve();
        // The flag is off while the program itself sets the rating. Afterwards it gets back its
        // earlier value instead of plain true, so a caller that had turned it off still finds it
        // off.
        const bool allowed = boolAllowChangesToAffectData;
        boolAllowChangesToAffectData = false;
        if (cboAddonRating)
            ComboBox_Rating_Select(cboAddonRating, 0);
        for (QLabel *label : {lblDateInstalled.data(), lblDateRemoved.data(), lblSource_Name.data(),
                              lblSource_Size.data(), lblSource_Total_Files.data(), lblSource_Type.data()})
            detailLabel_Set(label, QString());
        boolAllowChangesToAffectData = allowed;
    }
    // picture_Clear uses imagePicture without testing it, so the test has to be made here.
    if (imagePicture)
        picture_Clear();
    // The rebuild makes the rows from the group set above, and the selection needs those rows, so
    // it comes second.
    items.lvwAddonItems_Rebuild(false);
    items.Items_SelectAll();
    DocumentItems_BuildDisplay();
    Form_Configure();
}

// Gives the file list the group of this add-on, with its files read afresh from the database
// except in the history host. The list never ends up with a null group: an add-on that isn't in
// the collection gives an empty one.
void CAddonPresentationManager::AddonItems_Retrieve(qint32 lngKey)
{
    ::CControlMgr_lvwAddonItems &items = *m_lvwAddonItems;
    if (enumHostClient == AddonHost_History) {
        // The history list holds every installation already: nothing is read.
        CAddon_ItemGroup installation;
        // The key alone doesn't tell two installations of one add-on apart, so the history groups
        // are looked up by key and installation date together. This temporary group carries just
        // those two values, to let the group's own method build the composite key.
        installation.lngKey = lngKey;
        installation.dteDateInstalled = m_lvwAddons->dteDateInstalled;
        std::shared_ptr<CAddon_ItemGroup> group;
        if (CAddons_ItemGroups)
            group = CAddons_ItemGroups->Item(installation.Key_lngKeydteInstalled_CompositeKey_Get());
        items.CAddon_ItemGroup = group ? group : std::make_shared<CAddon_ItemGroup>();
        return;
    }

    {
        HourglassScope hourglass;
        CDbDatabasePtr db;
        CDbRecordsetPtr details, scenery;
        // Each opening depends on the one before, and the rows are read only when all three
        // succeed. After a failure the group keeps the files it already had, since they are taken
        // out only in AddonItems_DetailRecords_Read.
        if (Addon_Database_Open(db)) {
            if (!AddonDetails_Table_Open(db, details)) {
                LastMessageAnswer = AddonDetails_Table_OpenError_Show(LastMessageText);
                details.reset();
            } else if (!AddonDetailsSceneryLibrary_Table_Open(db, scenery)) {
                LastMessageAnswer = AddonDetailsSceneryLibrary_Table_OpenError_Show();
                scenery.reset();
            } else {
                // The object needs its name: an unnamed temporary would end the transaction at
                // once. As it stands, the transaction ends with this branch, after the read and
                // before the tables and the database are closed.
                const DetailsReadTransaction reading(db);
                AddonItems_DetailRecords_Read(lngKey, db, details, scenery);
            }
        }
        // These calls run on every path, in the reverse order of opening, and get null pointers
        // for whatever was not opened.
        Addon_Database_Recordset_Close(scenery);
        Addon_Database_Recordset_Close(details);
        Addon_Database_Close(db);
    }

    // The read filled the group inside CAddons_ItemGroups, so looking it up by the same key now
    // yields it together with its new files.
    std::shared_ptr<CAddon_ItemGroup> group;
    if (CAddons_ItemGroups)
        group = CAddons_ItemGroups->Item(QString::number(lngKey));
    items.CAddon_ItemGroup = group ? group : std::make_shared<CAddon_ItemGroup>();
    // The documents come from a group of their own, taken from the add-on list, which
    // DocumentItems_BuildDisplay shows later. It too is replaced by an empty group when there is
    // none.
    m_documentsGroup = m_lvwAddons->Addon_Get(QString::number(lngKey));
    if (!m_documentsGroup)
        m_documentsGroup = std::make_shared<CAddon_ItemGroup>();
    items.enumAddonItemCategory = 99;
}

// Refills the add-on's group in place, so everything that already holds this group sees the new
// files. Both tables must be open. A failed read is reported in the status bar only, and the
// former files are not put back, as they have been freed by then.
void CAddonPresentationManager::AddonItems_DetailRecords_Read(qint32 lngKey, const CDbDatabasePtr &db,
                                                              const CDbRecordsetPtr &details,
                                                              const CDbRecordsetPtr &scenery)
{
    const std::shared_ptr<CAddon_ItemGroup> group =
        CAddons_ItemGroups ? CAddons_ItemGroups->Item(QString::number(lngKey)) : nullptr;
    // An unknown key leaves before anything is taken out.
    if (!group)
        return;
    // The rows read again are about as many as those read last time. The
    // files read last time (those nothing else holds) are freed here, before
    // the read: freed on a pool thread during it, the read of a 2,000-file
    // add-on took about twice as long (bench_wizard_roundtrip).
    KeyedCollection<CAddon_Item> previous = group->TakeItems();
    // The count has to be read before the next statement empties the old collection.
    group->colAddonItems.Reserve(previous.Count());
    // Assigning an empty collection frees the old files here; left to the end of the method, they
    // would live through the whole read.
    previous = KeyedCollection<CAddon_Item>();
    // The details table is closed after the read: nothing needs it moved.
    if (!AddonDetails_Records_Read(lngKey, *group, db, details, scenery))
        StatusBar_PanelText_Set(QStringLiteral("An error occurred while reading detail record data."),
                                stsbarForm, QStringLiteral("Primary"));
}

void CAddonPresentationManager::Addon_Details_Display()
{
    // The group comes from the file list, so AddonItems_Retrieve must have run for the selected
    // add-on before this method.
    const std::shared_ptr<CAddon_ItemGroup> group = m_lvwAddonItems->CAddon_ItemGroup;
    if (!group)
        return;
    Addon_Authors_Retrieve();
    if (cboAddonRating) {
        const bool allowed = boolAllowChangesToAffectData;
        boolAllowChangesToAffectData = false;
        ComboBox_Rating_Select(cboAddonRating, group->lngRating);
        boolAllowChangesToAffectData = allowed;
    }
    detailLabel_Set(lblDateInstalled, AddonDate_Text(group->dteDateInstalled));
    detailLabel_Set(lblDateRemoved, AddonDate_Text(group->dteDateRemoved));

    if (imageLocation && m_imglst32X32) {
        // An empty image name also means that the status was none of the three below; the picture
        // and its tip are then left as they are.
        QString image, tip;
        switch (group->enumAddonInstallationCategory) {
        case AddonStatus_Installed:
            image = QStringLiteral("FS_32X32X256");
            tip = QStringLiteral("This addon is installed to ") + SimulatorName_Get(1) + QLatin1Char('.');
            break;
        case AddonStatus_FileCabinet:
            image = QStringLiteral("TV_32X32");
            tip = QStringLiteral("This addon is stored in the File Cabinet.");
            break;
        case AddonStatus_Removed:
            image = QStringLiteral("Trashcan_32x32x256");
            tip = QStringLiteral("This addon was removed on ") + AddonDate_Text(group->dteDateRemoved) +
                  QLatin1Char('.');
            break;
        default:
            break;
        }
        if (!image.isEmpty()) {
            Control_Picture_Set(imageLocation, m_imglst32X32->picture(image));
            Widget_ToolTip_SetPlain(imageLocation, tip);
        }
    }

    detailLabel_Set(lblSource_Name, group->sSource_Name);
    detailLabel_Set(lblSource_Size, Size_Format(group->lngSource_Size, false));
    // "Installed from a zip file", "Imported from a folder", ...
    const QString source = group->sSource_Name;
    // Takes what follows the last backslash: "C:\Downloads\pack.zip" has it at index 12, so the
    // name starts at 13 and is "pack.zip". Without a backslash lastIndexOf gives -1, and the whole
    // text from index 0 is the name. A source ending in a backslash, or an empty one, leaves no
    // name and counts as a folder.
    const QString fileName = source.mid(source.lastIndexOf(QLatin1Char('\\')) + 1);
    QString phrase;
    if (fileName.isEmpty()) {
        phrase = QStringLiteral(" from a folder");
    } else {
        // The extension is cut off without its dot and compared without regard to case, so
        // "pack.RAR" is called a rar file. Any other extension, or none, is called zip.
        const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
        const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1);
        phrase = QStringLiteral(" from a ") +
                 (extension.compare(FileExt_Rar(), Qt::CaseInsensitive) == 0 ? QStringLiteral("rar")
                                                                             : QStringLiteral("zip")) +
                 QStringLiteral(" file");
    }
    detailLabel_Set(lblSource_Type, AddonSourceType_Text_Get(group->lngSource_Type) + phrase);
    detailLabel_Set(lblSource_Total_Files, QString::number(group->lngSource_Total_Files));
}

void CAddonPresentationManager::AddonGroup_Options_Display()
{
    // Turns true only when exactly one group is selected; the group's option boxes can be edited
    // only then.
    bool optionsOn = false;
    if (!CAddons_ItemGroups || CAddons_ItemGroups->colAddonItemGroups.IsEmpty()) {
        // With no groups left there is no customized list to remember.
        mboolImportListWasCustomized = false;
        detailControl_Enable(lvwAddons, false);
    } else {
        detailControl_Enable(lvwAddons, true);
        detailControl_Enable(lvwAddonItems, false);
        if (m_lvwAddons->lngSelectedItems_Total == 1) {
            detailControl_Enable(lvwAddonItems, true);
            optionsOn = true;
        }
    }
    // Off while the boxes below are filled, and on again only as the last step of the branch that
    // enables them. With no single group selected it stays off.
    mboolGroup_AllowUpdate = false;
    const std::shared_ptr<CAddon_ItemGroup> group = m_lvwAddonItems->CAddon_ItemGroup;
    if (optionsOn && group) {
        detailControl_Enable(txtAddonName, true);
        // The description may be shown in either of two boxes; whichever exists gets the same
        // text.
        for (QWidget *box : {txtAddonDescription.data(), txtAddonHistoryDescription.data()})
            if (box) {
                box->setEnabled(true);
                DetailBox_Text_Fill(box, group->sGroupDescription);
            }
        DetailBox_Text_Fill(txtAddonName, group->sGroupName);
        if (frameAddonGroup) {
            frameAddonGroup->setEnabled(true);
            frameAddonGroup->setTitle(QStringLiteral(" Options for Group ") + QString::number(group->lngKey) +
                                      QLatin1Char(' '));
        }
        for (QLabel *label : {lblAddonName.data(), lblAddonDescription.data(), lblOptional.data()})
            detailControl_Enable(label, true);
        mboolGroup_AllowUpdate = true;
    } else {
        for (QWidget *box :
             {txtAddonName.data(), txtAddonDescription.data(), txtAddonHistoryDescription.data()})
            if (box) {
                // The text is emptied before the box is disabled, so a greyed box doesn't go on
                // showing the former group's values.
                DetailBox_Text_Fill(box, QString());
                box->setEnabled(false);
            }
        if (frameAddonGroup) {
            frameAddonGroup->setEnabled(false);
            frameAddonGroup->setTitle(QString());
        }
        for (QLabel *label : {lblAddonName.data(), lblAddonDescription.data(), lblOptional.data()})
            detailControl_Enable(label, false);
    }
}

// --- The health report ----------------------------------------------------------------------

void CAddonPresentationManager::Addon_Validate(bool boolForcedValidate, bool boolClickReportTab)
{
    // The report is made in three steps: the group's files are sorted into missing and archived
    // ones, each list that isn't empty becomes a paragraph, and the text goes to the box while the
    // tab is coloured to match. For other hosts the method returns with box and tab untouched.
    if (enumHostClient != AddonHost_WorkWith && enumHostClient != AddonHost_RemovalSelection)
        return;
    // Only for an add-on: the empty group of a multiple selection is none.
    const std::shared_ptr<CAddon_ItemGroup> group = m_lvwAddonItems->CAddon_ItemGroup;
    if (!group || group->lngKey <= 0)
        return;
    // An unforced call goes on only while the Report tab is the current one, which spares looking
    // for every file on disk when nobody sees the report.
    if (!boolForcedValidate)
        boolForcedValidate = tabstripAddon && tabstripAddon->currentIndex() >= 0 &&
                             tabstripAddon->tabText(tabstripAddon->currentIndex()) == sTAB_REPORT;
    if (!boolForcedValidate)
        return;
    if (txtMessages)
        DetailBox_Text_Fill(txtMessages, QString());

    QStringList missing;
    // Files of an installed add-on that a reinstallation left in its File
    // Cabinet archive, by the place where each belongs.
    QStringList archived;
    QString cabinetFolder, cabinetArchive, addonsFolder;
    AddonAndCabinetFolders_Get(group->sGroupName, group->lngKey, cabinetFolder, cabinetArchive, addonsFolder);
    if (group->enumAddonInstallationCategory == AddonStatus_Installed) {
        for (const auto &entry : group->colAddonItems) {
            const CAddon_Item &item = *entry.item;
            // The recorded folder gets its closing backslash before the comparison, so
            // "D:\Cabinet\Pack" and "D:\Cabinet\Pack\" count as the same folder; upper and lower
            // case don't matter in Windows paths either.
            if (Path_AddBackslash(item.sFolder_Installation).compare(cabinetFolder, Qt::CaseInsensitive) ==
                0) {
                archived.append(item.sFolder_PreferredInstallation + item.sName_PreferredInstallation);
                // Not looked for on disk one by one: these files share a single archive, which is
                // tested once after the loop.
                continue;
            }
            const QString path = item.sFolder_Installation + item.sName_Installation;
            if (!File_Exists(path))
                missing.append(path);
        }
        // Without the archive those files are nowhere.
        if (!archived.isEmpty() && !File_Exists(cabinetArchive)) {
            // The archive stands for all the files it held. With five archived files and no
            // archive, the report lists one missing path, the archive's, and the paragraph on
            // misplaced files drops out.
            archived.clear();
            missing.append(cabinetArchive);
        }
    } else if (group->enumAddonInstallationCategory == AddonStatus_FileCabinet) {
        // The File Cabinet archive is the add-on's only copy of its files;
        // without it an add-on whose files were never recorded (its
        // installation was cut short) holds nothing either.
        if (!File_Exists(cabinetArchive))
            missing.append(cabinetArchive);
    }

    const QString lineEnd = QStringLiteral("\r\n");
    QStringList paragraphs;
    if (!missing.isEmpty()) {
        QString text = (missing.size() == 1 ? QStringLiteral("A file ") : QStringLiteral("Several files ")) +
                       QStringLiteral("can no longer be found: ") + lineEnd;
        // One path to a line, set in by a tab. The text added after the loop ends without a line
        // end, which the joining of the paragraphs relies on.
        for (const QString &path : missing)
            text += QLatin1Char('\t') + path + lineEnd;
        paragraphs << text + HealthReport_Restore;
    }
    if (!archived.isEmpty()) {
        const bool one = archived.size() == 1;
        QString text = (one ? QStringLiteral("A file is not where it belongs: ")
                            : QStringLiteral("Several files are not where they belong: ")) +
                       lineEnd;
        for (const QString &path : archived)
            text += QLatin1Char('\t') + path + lineEnd;
        // The singular and plural wording follows the number of archived files, so one file gives
        // "It is ... in its place." and two give "They are ... in their places."
        paragraphs << text + (one ? QStringLiteral("It is") : QStringLiteral("They are")) +
                          QStringLiteral(" kept only in the File Cabinet archive '") + cabinetArchive +
                          QStringLiteral("'. Reinstall the addon to put ") +
                          (one ? QStringLiteral("it in its place.")
                               : QStringLiteral("them in their places."));
    }
    // Two line ends between the paragraphs leave one blank line. One missing and two archived
    // files, for example, give two paragraphs; no paragraphs at all give the good-health message.
    const QString report = paragraphs.isEmpty() ? HealthReport_Good : paragraphs.join(lineEnd + lineEnd);
    // The box keeps Qt's line ends.
    if (txtMessages)
        DetailBox_Text_Fill(txtMessages,
                            QString(report).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The colour depends on the paragraphs and not on the text, which is never empty.
    tabstripAddon_ReportHighlight_Set(!paragraphs.isEmpty());

    if (boolClickReportTab && tabstripAddon)
        for (int i = 0; i < tabstripAddon->count(); ++i)
            if (tabstripAddon->tabText(i) == sTAB_REPORT) {
                // setCurrentIndex sends currentChanged only when the index really changes, so for
                // the tab already open the click is carried out directly. That click calls
                // Addon_Validate again, with false as its second argument, which keeps the two
                // from calling each other without end.
                if (tabstripAddon->currentIndex() == i)
                    tabstripAddon_Click();
                else
                    tabstripAddon->setCurrentIndex(i);
            }
}

void CAddonPresentationManager::tabstripAddon_ReportHighlight_Set(bool highlighted)
{
    // Remembered before the test for a tab strip, so the state is kept even when there is no tab
    // to colour.
    m_reportHighlighted = highlighted;
    if (!tabstripAddon)
        return;
    // The tab is found by its text, so its position may change. An invalid QColor gives the tab
    // back its normal text colour.
    for (int i = 0; i < tabstripAddon->count(); ++i)
        if (tabstripAddon->tabText(i) == sTAB_REPORT)
            tabstripAddon->setTabTextColor(i, highlighted ? HealthReport_HighlightColor : QColor());
}

// --- The tab strip -----------------------------------------------------------------------------

void CAddonPresentationManager::Setup_DetailEvents()
{
    // To be called once for a tab strip: a second call would connect everything again, and each
    // click would then be handled twice.
    if (!tabstripAddon)
        return;
    connect(tabstripAddon, &QTabBar::currentChanged, this, [this] { tabstripAddon_Click(); });
    // A click on the tab already selected is a click too.
    connect(tabstripAddon, &QTabBar::tabBarClicked, this, [this](int index) {
        // When another tab is clicked, this signal comes while the old tab is still the current
        // one, so the test fails and the click is handled once, through currentChanged.
        if (tabstripAddon && index == tabstripAddon->currentIndex())
            tabstripAddon_Click();
    });
}

// Shows the page that belongs to the current tab and hides the others. False means that no tab is
// current or that its text is none of the four; the pages are then left as they were.
bool CAddonPresentationManager::tabstripAddon_SelectedFrame_Show()
{
    if (!tabstripAddon || tabstripAddon->currentIndex() < 0)
        return false;
    const QString key = tabstripAddon->tabText(tabstripAddon->currentIndex());
    const QList<QPair<QString, QWidget *>> pages = {{sTAB_ADDON_FILES, frameAddonItems.data()},
                                                    {sTAB_ADDON_DESCRIPTION, frameDescription.data()},
                                                    {sTAB_ADDON_DETAILS, frameDetails.data()},
                                                    {sTAB_REPORT, frameReport.data()}};
    QWidget *shown = nullptr;
    // Kept apart from the pointer, because a known tab may have a null page. The other pages are
    // then still hidden and the result is true.
    bool known = false;
    for (const auto &page : pages)
        if (page.first == key) {
            known = true;
            shown = page.second;
        }
    if (!known)
        return false;
    for (const auto &page : pages)
        if (page.second && page.second != shown)
            page.second->hide();
    // While the list is empty the pages stay hidden with it.
    if (shown && tabstripAddon->isVisibleTo(tabstripAddon->window())) {
        shown->show();
        shown->raise();
        shown->update();
    }
    tabstripAddon->update();
    return true;
}

void CAddonPresentationManager::tabstripAddon_Click()
{
    if (!tabstripAddon_SelectedFrame_Show())
        return;
    // Forced, so each change to a known tab renews the report and the tab's colour, not only a
    // click on Report.
    Addon_Validate(true, false);
}

// --- The document list -----------------------------------------------------------------------

void CAddonPresentationManager::DocumentItems_BuildDisplay()
{
    if (!lvwDocumentItems)
        return;
    // The group can still be null before the first selection, so an empty one takes its place. The
    // list must have its group before it is rebuilt.
    m_lvwDocItems->Addon_Set(m_documentsGroup ? m_documentsGroup : std::make_shared<CAddon_ItemGroup>(),
                             std::make_shared<CAddonInstallationDetails>(), this);
    m_lvwDocItems->lvwDocumentItems_Rebuild();
}

// --- The selected file ---------------------------------------------------------------------------

void CAddonPresentationManager::AddonItem_Selected()
{
    if (enumHostClient == AddonHost_Import)
        return;
    ::CControlMgr_lvwAddonItems &items = *m_lvwAddonItems;
    const std::shared_ptr<CAddon_ItemGroup> group = items.CAddon_ItemGroup;
    std::shared_ptr<CAddon_Item> item;
    // Stays null when no file or several files are selected, or when the key isn't found; the
    // boxes are then emptied in the else branch.
    if (items.lngSelectedItems_Total == 1 && group)
        item = group->GetCAddon_ItemGivenKey(items.lngSelectedItemKey);
    QWidget *sceneryBoxes[] = {txtSceneryLibraryFolder, txtSceneryLibraryTitle, txtSceneryLibraryArea,
                               txtSceneryLibraryLayer};

    if (item) {
        QString current;
        bool missing = false;
        QString cabinetFolder, cabinetArchive, addonsFolder;
        AddonAndCabinetFolders_Get(group->sGroupName, m_lvwAddons->lngSelectedItemKey, cabinetFolder,
                                   cabinetArchive, addonsFolder);
        if (group->enumAddonInstallationCategory == AddonStatus_FileCabinet ||
            Path_AddBackslash(item->sFolder_Installation).compare(cabinetFolder, Qt::CaseInsensitive) == 0) {
            // The File Cabinet archive holds the file (of an installed add-on,
            // one a reinstallation left there); red when the archive is gone.
            current = cabinetArchive;
            missing = !File_Exists(current);
        } else {
            current = item->sFolder_Installation + item->sName_Installation;
            missing = !File_Exists(current);
        }
        DetailBox_Text_Fill(txtAddonItemCurrentFile, current);
        fileBox_Color_Set(txtAddonItemCurrentFile, missing);
        DetailBox_Text_Fill(txtAddonItemPreferredFile,
                            item->sFolder_PreferredInstallation + item->sName_PreferredInstallation);
        DetailBox_Text_Fill(txtSceneryLibraryFolder,
                            item->sScenery_Path.isEmpty() ? PlaceholderText_Get() : item->sScenery_Path);
        DetailBox_Text_Fill(txtSceneryLibraryTitle,
                            item->sScenery_Title.isEmpty() ? PlaceholderText_Get() : item->sScenery_Title);
        // Shared by area and layer. Without a scenery path the number has no meaning and "(n/a)"
        // is shown; with one, 12 gives "12", while 0 or less gives "(next available)".
        auto number = [&](qint32 value) {
            if (item->sScenery_Path.isEmpty())
                return QStringLiteral("(n/a)");
            return value > 0 ? QString::number(value) : QStringLiteral("(next available)");
        };
        DetailBox_Text_Fill(txtSceneryLibraryArea, number(item->intScenery_Area));
        DetailBox_Text_Fill(txtSceneryLibraryLayer, number(item->intSceneryLayer));
        if (chkSceneryLibraryEnabled) {
            // The check box only shows the stored value; it is disabled in both branches, so it
            // can't be changed here.
            chkSceneryLibraryEnabled->setChecked(item->boolScenery_Activate);
            chkSceneryLibraryEnabled->setEnabled(false);
        }
        detailControl_Enable(cmdSceneryParameters,
                             item->colScenery_Parameters && !item->colScenery_Parameters->isEmpty());
        const bool scenery = item->enumAddonFileType() == 17;
        for (QWidget *box : sceneryBoxes)
            detailControl_Enable(box, scenery);
        // Has to follow the lines above: a file with parameters has just had its button enabled,
        // and this takes that back when the file isn't scenery.
        if (!scenery) {
            detailControl_Enable(chkSceneryLibraryEnabled, false);
            detailControl_Enable(cmdSceneryParameters, false);
        }
    } else {
        DetailBox_Text_Fill(txtAddonItemCurrentFile, QString());
        fileBox_Color_Set(txtAddonItemCurrentFile, false);
        DetailBox_Text_Fill(txtAddonItemPreferredFile, QString());
        for (QWidget *box : sceneryBoxes)
            DetailBox_Text_Fill(box, QString());
        detailControl_Enable(cmdSceneryParameters, false);
        if (chkSceneryLibraryEnabled) {
            chkSceneryLibraryEnabled->setEnabled(false);
            chkSceneryLibraryEnabled->setChecked(false);
        }
    }
    Form_Configure();
}

void CAddonPresentationManager::picture_Clear()
{
    // The caller must have made sure that imagePicture isn't null.
    Control_Picture_Set(imagePicture, QPixmap());
    const auto *place = dynamic_cast<PictureLabel *>(imagePicture.data());
    // Without a picture the place stays visible only if it is a PictureLabel with a text to show
    // instead; any other widget is hidden. AddonItem_DisplayPicture shows it again after a
    // successful load.
    imagePicture->setVisible(place && !place->blankText().isEmpty());
    m_pictureWidth = m_pictureHeight = 0;
}

void CAddonPresentationManager::AddonItem_DisplayPicture(CAddon_Item *item, CAddonInstallationDetails *plan,
                                                         CZIP *zip, qint32 count, qint32 key)
{
    if (!imagePicture)
        return;
    // Cleared before anything is tried, so a file that is no image, can't be unpacked or can't be
    // loaded leaves no former picture behind.
    picture_Clear();
    // Only the picture chooser is told about the picture. For other hosts, or a form without this
    // interface, page is null and the calls below are skipped.
    IAddonItemsListHost *page = enumHostClient == AddonHost_PictureChooser
                                    ? dynamic_cast<IAddonItemsListHost *>(frmHost.data())
                                    : nullptr;

    if (count == 1 && item && File_IsImage(item->sName)) {
        QString folder;
        // Must come before the load: it fills in folder and sees to it that the file can be read
        // there. The plan may be null, in which case the recorded installation name is used.
        if (item->SmartUnzip(folder, plan, zip)) {
            // The name the file has on disk: a folder source keeps its own name.
            const QString name = plan ? plan->AddonItem_NameOnDisk(*item) : item->sName_Installation;
            int width = 0, height = 0;
            if (PictureFile_LoadIntoControl(folder + name, imagePicture, width, height)) {
                m_pictureWidth = width;
                m_pictureHeight = height;
                imagePicture->show();
                if (page) {
                    // No plan counts as a folder source too. The page then gets the file's current
                    // folder, otherwise the folder it was extracted to, joined to the same name
                    // that was loaded.
                    const bool folderSource = !plan || plan->enumAddonSource == 0;
                    QString path =
                        (folderSource ? item->sFolder_Current : item->sFolderCurrentlyExtractedTo) + name;
                    qint32 fileKey = key;
                    page->Form_SetPicture_DesignatePicture(imagePicture, path, fileKey, 1, false);
                }
            }
        }
    }
    // With no file or several files selected, the page is told so by an empty path and key 0. A
    // single file that gave no picture doesn't come here; the page then gets only the final call.
    if (count != 1 && page) {
        QString path;
        qint32 fileKey = 0;
        page->Form_SetPicture_DesignatePicture(imagePicture, path, fileKey, 0, true);
    }
    // Comes last, after the page has been told which picture it has, and is made whether or not
    // one was loaded.
    if (page)
        page->Form_SetPicture_RigForm();
}
