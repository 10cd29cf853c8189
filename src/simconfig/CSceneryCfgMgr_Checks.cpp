// Checks of scenery library values and of one area's folders, the area
// report and the way to the parameters window.
#include "simconfig/CSceneryCfgMgr.h"

#include "common/modFiles.h"
#include "common/modPathTokens.h"
#include "common/modRunners.h"
#include "simconfig/CSceneryMgr.h"
#include "startup/modGlobals_App.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// One dialog is shared by all managers of the process. It lives inside the function so that it
// exists at first use, and is returned by reference so that SceneryParametersDialog_Install can
// replace it.
CSceneryCfgMgr::SceneryParametersDialog &parametersDialog()
{
    static CSceneryCfgMgr::SceneryParametersDialog dialog;
    return dialog;
}

QString areaNote(const CSceneryCfgMgr &mgr, const CSceneryCfgItem &other, const QString &what)
{
    return QStringLiteral("Note: scenery area ") + QString::number(CSceneryCfgMgr::Area_ConvertTextToInteger(other.sArea)) +
           QStringLiteral(" (priority ") + QString::number(mgr.Layer_ConvertRealToDisplayFormat(other.intLayer)) +
           QStringLiteral(")") + what;
}

// Appends the text to a text box of any of the kinds the windows use.
void textBox_Append(QWidget *box, const QString &text)
{
    // The whole text is read and set again, so a QTextEdit loses any formatting it had.
    // QPlainTextEdit does not derive from QTextEdit and needs its own cast. A null pointer or
    // another kind of widget fails each cast and nothing is written.
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->setPlainText(plain->toPlainText() + text);
    else if (auto *rich = qobject_cast<QTextEdit *>(box))
        rich->setPlainText(rich->toPlainText() + text);
    else if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(line->text() + text);
}

QString verifyReportTitle(const CSceneryCfgItem &area)
{
    return QStringLiteral("Scenery Area Configuration Report") + QStringLiteral(" for '") + area.Name_Get() +
           QStringLiteral("'");
}

} // namespace

// False comes with an error in message. True may still come with a note, since a title shared with
// another area is allowed, so callers should show message in both cases.
bool CSceneryCfgMgr::Validate_SceneryAreaTitle(const QString &title, QString &message, qint32 keyToIgnore) const
{
    message.clear();
    if (title.trimmed().isEmpty()) {
        message = QStringLiteral("Please provide a title for this scenery area.");
        return false;
    }
    CSceneryCfgItemPtr other;
    if (SceneryItem_SearchByTitle(title, other, keyToIgnore) && other)
        message = areaNote(*this, *other, QStringLiteral(" also has this title."));
    return true;
}

// Only an empty location is refused. A missing folder or one covered by another area passes with a
// note, and when both apply the note about the other area replaces the first.
bool CSceneryCfgMgr::Validate_SceneryLocation(const QString &location, QString &message, qint32 keyToIgnore) const
{
    message.clear();
    if (location.trimmed().isEmpty()) {
        message = QStringLiteral("Please provide a location for this scenery area.");
        return false;
    }
    // A relative location is under the simulator folder, as the library reads it.
    const QString folder = Path_Relative_Resolve(SimulatorFolder, location.trimmed());
    if (!Folder_Exists(folder))
        message = QStringLiteral("Note: scenery location does not exist.");
    CSceneryCfgItemPtr other;
    // The resolved folder is passed because SceneryItem_SearchByPath does not resolve its
    // argument.
    if (SceneryItem_SearchByPath(folder, other, keyToIgnore))
        message = areaNote(*this, *other, QStringLiteral(" also covers this location."));
    return true;
}

bool CSceneryCfgMgr::Validate_SceneryWorldTitle(const QString &title, QString &message) const
{
    message.clear();
    if (!title.trimmed().isEmpty())
        return true;
    message = QStringLiteral("Please provide a title for the scenery world.");
    return false;
}

bool CSceneryCfgMgr::Validate_SceneryWorldDescription(const QString &description, QString &message) const
{
    message.clear();
    if (!description.trimmed().isEmpty())
        return true;
    message = QStringLiteral("Please provide a description for the scenery world.");
    return false;
}

// Both states are valid; the message is cleared so that no text from an earlier check remains.
bool CSceneryCfgMgr::Validate_SceneryActive(bool, QString &message) const
{
    message.clear();
    return true;
}

bool CSceneryCfgMgr::Verify_World() const
{
    if (!File_Exists(m_path))
        return false;
    QString message;
    // Either a title or at least one area is enough, and the text of the title check is dropped.
    return Validate_SceneryWorldTitle(sWorldTitle(), message) || !m_items->IsEmpty();
}

// Codes 1 to 4 are those Verify_SceneryArea sets. Any other value is shown with its number, so a
// newly added code stays visible until it gets a text here.
QString CSceneryCfgMgr::Verify_SceneryArea_ErrorText(qint32 code) const
{
    switch (code) {
    case 0:
        return QString();
    case 1:
        return QStringLiteral("The scenery area folder does not exist.");
    case 2:
        return QStringLiteral("The scenery area's 'Scenery' subfolder does not exist.");
    case 3:
        return QStringLiteral("The scenery area's 'Scenery' subfolder does not contain any scenery files.");
    case 4:
        return QStringLiteral("This scenery layer is disabled.");
    default:
        return QStringLiteral("Unknown scenery area error. Error code = ") + QString::number(code);
    }
}

// Leaves its findings in colVerificationResults and the last code in enumErrorCode, both reset at
// the start. Codes 1 to 3 exclude one another, but 4 can follow: a missing folder of a disabled
// area gives two lines and ends with code 4. The report methods read these members, so this has to
// run first for the same area.
bool CSceneryCfgMgr::Verify_SceneryArea(const CSceneryCfgItem &area)
{
    bool ok = true;
    enumErrorCode = 0;
    colVerificationResults.clear();
    const auto problem = [&](qint32 code, const QString &detail) {
        ok = false;
        enumErrorCode = code;
        colVerificationResults.append(QStringLiteral("- ") + Verify_SceneryArea_ErrorText(code) + detail);
    };
    // A copy is passed because the helper adds a backslash to its first argument. Only the addon
    // area's Scenery subfolder is used below.
    QString addonScenery = AddonSceneryFolder, addonScenerySub, addonTexture;
    CSceneryMgr::Scenery_Folder_GetScenerySubfolderNames(addonScenery, addonScenerySub, addonTexture);
    // An area without a Local value passes at once, even when it is disabled.
    if (area.sLocal.trimmed().isEmpty())
        return true;
    QString folder = Path_Relative_Resolve(SimulatorFolder, area.sLocal.trimmed());
    if (!Folder_Exists(folder)) {
        problem(1, QStringLiteral(" The folder '") + folder + QStringLiteral("' was not found."));
    } else {
        QString scenery, texture;
        CSceneryMgr::Scenery_Folder_GetScenerySubfolderNames(folder, scenery, texture);
        if (!Folder_Exists(scenery)) {
            problem(2, QStringLiteral(" The folder '") + scenery + QStringLiteral("' was not found."));
        } else if (scenery.compare(addonScenerySub, Qt::CaseInsensitive) != 0) {
            // Not reached for the addon scenery folder's own Scenery subfolder, which may be empty
            // without being a problem. Elsewhere files directly in the folder are needed;
            // subfolders do not make up for them.
            bool noFiles = false, noSubfolders = false;
            Folder_IsEmpty(scenery, noFiles, noSubfolders);
            if (noFiles)
                problem(3, QStringLiteral(" The folder '") + scenery + QStringLiteral("' does not contain any scenery files."));
        }
    }
    if (!area.boolEnabled)
        problem(4, QStringLiteral(" It will not appear in ") + SimulatorName_Get(1) +
                       QStringLiteral(" until it is enabled in the Configuration tab."));
    return ok;
}

// Appends to the text box if there is one, else opens the results window. The window carries the
// report title itself, so boolIncludeHeader matters only for the text box.
void CSceneryCfgMgr::Verify_SceneryArea_Report(const CSceneryCfgItem &area, QWidget *txtMessages,
                                               bool boolIncludeHeader)
{
    if (txtMessages) {
        textBox_Append(txtMessages, Verify_SceneryArea_ReportText(area, boolIncludeHeader));
        return;
    }
    // The line is stored in the member, so the list is no longer empty afterwards and a repeated
    // report does not add it again. The next Verify_SceneryArea clears it.
    if (colVerificationResults.isEmpty())
        colVerificationResults.append(QStringLiteral("No scenery area configuration problems were detected."));
    ProcessResults_Show(verifyReportTitle(area), colVerificationResults);
}

QString CSceneryCfgMgr::Verify_SceneryArea_ReportText(const CSceneryCfgItem &area, bool boolIncludeHeader)
{
    if (colVerificationResults.isEmpty())
        colVerificationResults.append(QStringLiteral("No scenery area configuration problems were detected."));
    QString text;
    if (boolIncludeHeader)
        text += verifyReportTitle(area) + QStringLiteral("\r\n");
    for (const QString &line : std::as_const(colVerificationResults))
        text += line + QStringLiteral("\r\n");
    return text;
}

// With no dialog installed the caller gets its own parameters back unchanged.
std::shared_ptr<QStringList> CSceneryCfgMgr::SceneryParameters_ShowDialog(int enumDialogMode,
                                                                          const std::shared_ptr<QStringList> &colParameters)
{
    CurrentProcedureName = QStringLiteral("Public Sub SceneryParameters_ShowDialog");
    if (!parametersDialog())
        return colParameters;
    return parametersDialog()(enumDialogMode, colParameters);
}

// Replaces the dialog for every manager, and has to run before SceneryParameters_ShowDialog can
// open anything.
void CSceneryCfgMgr::SceneryParametersDialog_Install(SceneryParametersDialog dialog)
{
    parametersDialog() = std::move(dialog);
}
