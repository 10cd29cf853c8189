// The options dialog's control handlers: dependent enabling, the pickers and
// the naming rules of the automatic folders.
#include "mainwindow/frmCustomize.h"

#include "common/modFileCommands.h"
#include "common/modFileSelect.h"
#include "common/modMessages.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "common/modValues.h"
#include "platform/Drives.h"
#include "simconfig/CAircraftMgr.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CReporting.h"
#include "mainwindow/CustomizeServices.h"
#include "ui/frmItem_Rename.h"
#include "ui/modRoutines_Control.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSlider>

namespace {

// The colour dialog opens on the colour last chosen in it.
QColor &lastChosenColor()
{
    // Created on the first call and kept until the program ends, so both swatches share one
    // remembered colour and it outlives the dialog.
    static QColor color = Qt::white;
    return color;
}

// The name goes in as the font to preselect and is replaced only when the user accepts. A fontPick
// service, when set, takes the place of Qt's dialog and its answer is passed on as it is.
bool pickFont(QString &name)
{
    if (Customize_Services().fontPick)
        return Customize_Services().fontPick(name);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, QFont(name), nullptr);
    if (ok)
        name = font.family();
    return ok;
}

// The colour is output only on the Qt path: the dialog opens on the remembered colour, not on the
// caller's. A colorPick service bypasses that memory, neither reading nor updating it here.
bool pickColor(QColor &color)
{
    if (Customize_Services().colorPick)
        return Customize_Services().colorPick(color);
    const QColor chosen = QColorDialog::getColor(lastChosenColor(), nullptr);
    // Qt reports Cancel as an invalid colour. Leaving here keeps the remembered colour and the
    // caller's value as they were.
    if (!chosen.isValid())
        return false;
    lastChosenColor() = chosen;
    color = chosen;
    return true;
}

} // namespace

void frmCustomize::sliderDatabaseOptimization_Change()
{
    const int level = sliderDatabaseOptimization->value();
    if (level >= 0 && level <= 3) {
        // The label index is the slider value, so level 2 makes "Medium" bold. The other labels
        // are reset in the same pass, which clears the previous mark.
        for (int i = 0; i < lblDatabaseOptimization.size(); ++i) {
            QFont font = lblDatabaseOptimization.at(i)->font();
            font.setBold(i == level);
            lblDatabaseOptimization.at(i)->setFont(font);
        }
    }
    cmdApply_Enable();
}

void frmCustomize::chkBitmapBackground_Click()
{
    cmdApply_Enable();
    const bool stored = Registry_GetBoolean(QStringLiteral("Display"), QStringLiteral("View Image"), true);
    // The flag compares with the stored setting instead of recording the click: with true stored,
    // unticking sets it and ticking again clears it, though Apply stays enabled.
    mboolImageSettingChanged = stored != chkBitmapBackground->isChecked();
}

void frmCustomize::chkShowSplashScreen_Click()
{
    const bool on = chkShowSplashScreen->isChecked();
    // The sound cannot stay chosen without the splash screen. Ticking the splash screen again
    // enables the box but does not restore its tick.
    if (!on)
        chkPlaySplashSound->setChecked(false);
    chkPlaySplashSound->setEnabled(on);
    lblSplashDelay->setEnabled(on);
    sliderSplashDelay->setEnabled(on);
    cmdApply_Enable();
}

void frmCustomize::chkImportAddons_ScanAtStartup_Click()
{
    const bool on = chkImportAddons_ScanAtStartup->isChecked();
    // The import manager takes the new value at once, ahead of Apply, and may be absent. The two
    // radio buttons have a meaning only while the startup search is on.
    if (mCAddonImportMgr)
        mCAddonImportMgr->boolSearchForNewAddonsDuringStartup = on;
    for (QRadioButton *button : std::as_const(optImportAddonsStartupAutomation))
        button->setEnabled(on);
    cmdApply_Enable();
}

void frmCustomize::optImportAddonsStartupAutomation_Click()
{
    // Only the first button is read: checked gives 0, any other state gives 1.
    if (mCAddonImportMgr)
        mCAddonImportMgr->intImportSearchType = optImportAddonsStartupAutomation.at(0)->isChecked() ? 0 : 1;
    cmdApply_Enable();
}

// Widths 1 to 63 become the minimum; 0, nothing and 64 or more stay as typed.
void frmCustomize::txtThumbnailMax_Validate()
{
    // For example 40 becomes 64 and 100 stays. Rewriting the field fires textChanged, which marks
    // the dialog changed again.
    const qint32 width = std::abs(String_Digits_ToLong(txtThumbnailMax->text()));
    if (width != 0 && width < 64)
        txtThumbnailMax->setText(QStringLiteral("64"));
}

void frmCustomize::cmdFont_Click()
{
    // The picker starts from the global display font, not from a choice still pending in
    // msFontName. The global itself is not changed here.
    QString name = DisplayFontName;
    if (!pickFont(name))
        return;
    msFontName = name;
    update();
    cmdApply_Enable();
}

void frmCustomize::colorSwatch_Click(QFrame *swatch)
{
    QColor color;
    if (!pickColor(color))
        return;
    // The pending colour lives in the swatch's own palette. Window is the role it paints with,
    // because buildAppearance turned on its background filling.
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, color);
    swatch->setPalette(palette);
    update();
    cmdApply_Enable();
}

void frmCustomize::cmdChooseToolbarButtons_Click()
{
    if (Customize_Services().toolbarCustomizeButtons)
        Customize_Services().toolbarCustomizeButtons();
}

void frmCustomize::cmdImportOptions_Click()
{
    // The options window works on the dialog's own import manager. Apply is enabled only when it
    // returns true, while the focus comes back in either case.
    if (mCAddonImportMgr && mCAddonImportMgr->Addons_ImportOptions_ShowDialog(this))
        cmdApply_Enable();
    Control_SetFocus(this);
}

void frmCustomize::cmdArchiveAddonZip_ChangeFolder_Click()
{
    QString start = msArchiveAddonZipFolder;
    // Starts as true, so an answer counts only when Folder_Select clears the flag. A blank folder
    // is dropped as well, leaving the old path in place.
    bool cancelled = true;
    const QString folder =
        Folder_Select(QStringLiteral("Select a Folder to Place Addon Source Zip File after Successful Installation"),
                      start, QString(), QString(), cancelled);
    if (!cancelled && !folder.trimmed().isEmpty()) {
        msArchiveAddonZipFolder = Path_AddBackslash(folder);
        cmdApply_Enable();
    }
    Control_SetFocus(this);
}

void frmCustomize::cmdAutoPanelFolder_Click()
{
    // The member is passed by reference and changes only when the result is true, so label and
    // Apply are touched only then. Kind 1 is panels, 4 sounds and 2 scenery.
    if (AutoPlaceFolder_Select(1, msAutoPanelFolder)) {
        pathLabel_Set(lblAutoPanelFolder, msAutoPanelFolder);
        cmdApply_Enable();
    }
    Control_SetFocus(this);
}

void frmCustomize::cmdAutoSoundFolder_Click()
{
    if (AutoPlaceFolder_Select(4, msAutoSoundFolder)) {
        pathLabel_Set(lblAutoSoundFolder, msAutoSoundFolder);
        cmdApply_Enable();
    }
    Control_SetFocus(this);
}

void frmCustomize::cmdAutoSceneryFolder_Click()
{
    if (AutoPlaceFolder_Select(2, msAutoSceneryFolder)) {
        pathLabel_Set(lblAutoSceneryFolder, msAutoSceneryFolder);
        cmdApply_Enable();
    }
    Control_SetFocus(this);
}

// The filter file is edited outside the program; it is written with its
// default content first when it is missing.
void frmCustomize::cmdCustomizeAircraftFilter_Click()
{
    CAircraftMgr manager;
    manager.Aircraft_Filter_ExclusionList_Get();
    File_OpenWithAssociatedProgram(manager.sFILE_AIRCRAFT_FILTER_EXCLUSION, 0);
}

void frmCustomize::cmdAFCADLocation_Click()
{
    std::unique_ptr<IAIProgramLocation> afcad = Customize_AFCAD_Create();
    afcad->Initialize();
    if (afcad->ProgramLocation_Specify())
        cmdApply_Enable();
    // From here on the steps run whether or not a location was chosen. The label is refreshed from
    // this same object, which is gone when the method returns.
    Control_SetFocus(this);
    lblAFCADLocation_Refresh(*afcad);
}

void frmCustomize::cmdTrafficToolsLocation_Click()
{
    std::unique_ptr<IAIProgramLocation> trafficTools = Customize_TrafficTools_Create();
    trafficTools->Initialize();
    if (trafficTools->ProgramLocation_Specify())
        cmdApply_Enable();
    Control_SetFocus(this);
    lblTrafficToolsLocation_Refresh(*trafficTools);
}

// The report folder is saved at once, whatever closes the dialog later.
void frmCustomize::cmdReporting_SelectFolder_Click()
{
    if (mCReporting && mCReporting->ReportStorageFile_ShowDialog()) {
        mCReporting->ReportStorageFile_SetPath();
        // The setting names a file, but the label shows only its folder.
        pathLabel_Set(lblReporting_ReportPath, Path_GetFolder(mCReporting->sReportStorageFile));
        cmdApply_Enable();
    }
    Control_SetFocus(this);
}

// --- Automatic folders and their naming rules ------------------------------------------

bool frmCustomize::AutoPlaceFolder_Select(qint32 folderKind, QString &folder)
{
    // Panels and sounds ask for a subfolder name by keyboard, checked by ValidateItemName, whereas
    // scenery browses for a complete folder. An unknown kind returns false and leaves the folder
    // alone.
    if (folderKind == 1 || folderKind == 4) {
        QPointer<frmItem_Rename> dialog = new frmItem_Rename(this);
        dialog->InitializeForm(folder, QStringLiteral("Enter Subfolder Name"),
                               QStringLiteral("Enter the name of the subfolder for your ") +
                                   (folderKind == 1 ? QStringLiteral("panel") : QStringLiteral("sound")) +
                                   QStringLiteral(" addons."),
                               [this](QString &name, QString &message, QString &unused) {
                                   return ValidateItemName(name, message, unused);
                               });
        dialog->Form_ShowModal();
        bool accepted = false;
        // The QPointer turns null if the dialog was destroyed while it ran modally. That counts as
        // a cancel, and the freed object is not touched.
        if (dialog) {
            if (!dialog->mboolExitTypeCancel) {
                accepted = true;
                // The name has to be read before Form_Unload below, which may end the dialog's
                // life.
                folder = Path_AddBackslash(dialog->sItemName);
            }
            dialog->mboolPerformTrueUnload = true;
            dialog->Form_Unload();
        }
        return accepted;
    }
    if (folderKind == 2) {
        QString start = folder;
        bool cancelled = true;
        const QString answer =
            Folder_Select(QStringLiteral("Select default scenery installation folder"), start, QString(), QString(), cancelled);
        if (cancelled || answer.isEmpty())
            return false;
        folder = Path_AddBackslash(answer);
        return true;
    }
    return false;
}

// Panel and sound sub-folder names: valid path characters, no colon, not
// empty, at most two levels, no "." or ".." part, and not "Panel" or "Sound"
// as the last folder. "/" separates folders as "\" does, so it is read as one
// before any rule: the stored folder then never leads out of SimObjects. The
// rules judge the name as it is kept and made: trimmed (as the name dialog
// keeps it), each folder without the trailing dots and blanks a created
// folder loses, so that "Panel." or " \Panels" cannot pass as another name.
bool frmCustomize::ValidateItemName(QString &sNewItemName, QString &sValidationMessage, QString &)
{
    // Depth is counted in backslashes after the closing one is added: "Airplanes\Panels\" has two
    // and passes at depth 2, while three folders have three and fail.
    const int allowedDepth = SimulatorKind == 4 ? 1 : 2;
    sNewItemName = String_Trim(sNewItemName);
    sNewItemName.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // A folder of dots and blanks only ("..", ". ") would vanish: refused.
    bool partVanishes = false;
    {
        QStringList parts = sNewItemName.split(QLatin1Char('\\'));
        // An empty part is not flagged here, since a closing backslash produces one legitimately.
        // Empty parts in other places are refused further down.
        for (QString &part : parts) {
            const QString made = Name_TrimTrailingDotsBlanks(part);
            if (made.isEmpty() && !part.isEmpty())
                partVanishes = true;
            else
                part = made;
        }
        sNewItemName = parts.join(QLatin1Char('\\'));
    }
    // An empty name gets no backslash, otherwise it would become "\" and slip past the test for
    // emptiness.
    if (!sNewItemName.isEmpty() && !sNewItemName.endsWith(QLatin1Char('\\')))
        Path_AddBackslash_InPlace(sNewItemName);
    bool valid = true;
    QString cleaned;
    if (partVanishes || !Name_Validate(sNewItemName, false, cleaned))
        valid = false;
    else if (sNewItemName.contains(QLatin1Char(':')))
        valid = false;
    else if (sNewItemName.isEmpty())
        valid = false;
    else if (sNewItemName.count(QLatin1Char('\\')) > allowedDepth)
        valid = false;
    else {
        const QStringList parts = sNewItemName.split(QLatin1Char('\\'));
        // The last part is skipped because the closing backslash leaves it empty:
        // "Airplanes\Panels\" splits into "Airplanes", "Panels" and "". A leading or doubled
        // backslash gives an empty part inside the range and is refused.
        for (int i = 0; i + 1 < parts.size(); ++i)
            if (parts.at(i).isEmpty() || parts.at(i) == QLatin1String(".") || parts.at(i) == QLatin1String(".."))
                valid = false;
        if (valid && !AutoPlaceFolderName_IsAllowed(sNewItemName))
            valid = false;
    }
    if (valid)
        return true;
    // The user is told the rules here, and the caller also gets a short message. A refused name is
    // handed back in its rewritten form, with slashes and blanks already changed.
    MsgBox(QStringLiteral("Use only valid pathname characters (no colons). ") +
               (SimulatorKind == 4 ? QStringLiteral("Enter a single word, e.g. 'Panels'. ")
                                   : QStringLiteral("Enter a path up to 2 levels deep. Examples: 'Panels', "
                                                    "'Airplanes\\Panels', 'Rotorcraft\\Panels'. ")) +
               QStringLiteral("You may not use 'Sound' and 'Panel' but their plural forms are fine."),
           vbInformation, QStringLiteral("Naming Rules"));
    sValidationMessage = QStringLiteral("Invalid subfolder name.");
    return false;
}
