#include "common/HTMLHelp.h"

#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "startup/modGlobals_App.h"

namespace {

void warning(const QString &text)
{
    MsgBox(text, vbOKOnly + vbExclamation, QStringLiteral("HTML Help Class"));
}

} // namespace

bool HTMLHelp::IsBuiltIn(const QString &path)
{
    return path.isEmpty() || path.compare(HelpFilePath, Qt::CaseInsensitive) == 0;
}

bool HTMLHelp::HelpFile_Check(const QString &path)
{
    if (path.right(3).compare(QLatin1String("chm"), Qt::CaseInsensitive) == 0)
        return true;
    warning(path + QStringLiteral(" is not a valid HTML Help file."));
    return false;
}

bool HTMLHelp::EnsureFileExists(QString &path)
{
    if (IsBuiltIn(path))
        return true;
    if (!path.contains(QLatin1Char('\\'))) {
        HHCheckRegistry(path);
        path = HHRegFileName.isEmpty() ? Program_Folder_Get() + path : HHRegFilePath + HHRegFileName;
    }
    if (File_Exists(path))
        return true;
    warning(QStringLiteral("The file ") + path + QStringLiteral(" does not exist.\nPlease make sure the correct path "
                                                               "and file name have been specified."));
    return false;
}

void HTMLHelp::HHCheckRegistry(const QString &path)
{
    HHRegFileExists = false;
    HHRegFileName.clear();
    HHRegFilePath.clear();
    if (path.isEmpty() || !IsBuiltIn(path))
        return;
    HHRegFileName = Path_GetFileName(path);
    HHRegFilePath = Program_Folder_Get();
    HHRegFileExists = true;
}

bool HTMLHelp::prepare()
{
    m_handle = 0;
    if (IsBuiltIn(CHMFile))
        return true;
    if (!HelpFile_Check(CHMFile) || !EnsureFileExists(CHMFile))
        return false;
    return false; // an outside help file: no viewer here
}

void HTMLHelp::HHDisplayTopicID(qintptr)
{
    if (!prepare())
        return;
    if (IHelpService *help = HelpService_Get()) {
        help->showTopic(HHTopicID);
        m_handle = 1;
    }
}

void HTMLHelp::HHDisplayContents(qintptr)
{
    if (!prepare())
        return;
    if (IHelpService *help = HelpService_Get()) {
        help->showContents();
        m_handle = 1;
    }
}

void HTMLHelp::HHClose()
{
    if (IHelpService *help = HelpService_Get())
        help->close();
}
