/*
 * Routes help requests to the service that HelpService_Get returns, and checks file names and
 * paths first. A display call goes through prepare, which clears m_handle and lets only the
 * built-in help pass; m_handle becomes 1 once the service has been called, and HHWndHandle reports
 * it. Popups take their own path: the HHPopup fields are gathered into a HelpPopup, and they
 * return to their defaults only after the service has shown it.
 */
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
    // An empty path counts as built-in, so an object whose CHMFile was never set opens the
    // program's own help.
    return path.isEmpty() || path.compare(HelpFilePath, Qt::CaseInsensitive) == 0;
}

bool HTMLHelp::HelpFile_Check(const QString &path)
{
    if (path.right(3).compare(QLatin1String("chm"), Qt::CaseInsensitive) == 0)
        return true;
    warning(path + QStringLiteral(" is not a valid HTML Help file."));
    return false;
}

// Completes path in place, and the completed path stays in the caller's variable even when the
// file turns out to be missing.
bool HTMLHelp::EnsureFileExists(QString &path)
{
    if (IsBuiltIn(path))
        return true;
    // Only a path without any backslash counts as a bare name; "docs\guide.chm" is tested as it
    // stands.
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
    // The three results are cleared first, so a path that is not the built-in help leaves no
    // values of an earlier call behind.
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
    // Cleared before any check, so a refused call does not leave the 1 of an earlier successful
    // one.
    m_handle = 0;
    if (IsBuiltIn(CHMFile))
        return true;
    // The name is tested before the disk, so a wrong ending gives one warning and no second one
    // about a missing file.
    if (!HelpFile_Check(CHMFile) || !EnsureFileExists(CHMFile))
        return false;
    return false; // an outside help file: no viewer here
}

void HTMLHelp::HHDisplayTopicID(qintptr)
{
    if (!prepare())
        return;
    // Without an installed service nothing opens and m_handle stays 0, which HHWndHandle then
    // reports with a warning.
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

// Leaves m_handle alone: it tells how the last display call went, not whether the window is still
// open.
void HTMLHelp::HHClose()
{
    if (IHelpService *help = HelpService_Get())
        help->close();
}

qint32 HTMLHelp::HHWndHandle() const
{
    if (m_handle == 0)
        warning(QStringLiteral("No HTML Help window handle to retrieve."));
    // The value is a 0 or 1 flag and cannot be passed on as a window handle.
    return m_handle;
}

bool HTMLHelp::PopupFile_Check(const QString &name)
{
    if (name.right(3).compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
        return true;
    warning(QStringLiteral("The file specified as the text popup source, '") + name +
            QStringLiteral("', is not a valid popup file."));
    return false;
}

QString HTMLHelp::HHPopupFontText() const
{
    // The styles follow in fixed order, each of the first two with a trailing blank: all three
    // with the defaults give "Arial, 10, ascii, Bold Italic Underline".
    QString text = (HHPopupTextFont.isEmpty() ? QStringLiteral("Arial") : HHPopupTextFont) + QStringLiteral(", ") +
                   (HHPopupTextSize.isEmpty() ? QStringLiteral("10") : HHPopupTextSize) + QStringLiteral(", ascii, ");
    if (HHPopupTextBold)
        text += QStringLiteral("Bold ");
    if (HHPopupTextItalic)
        text += QStringLiteral("Italic ");
    if (HHPopupTextUnderline)
        text += QStringLiteral("Underline");
    return text;
}

void HTMLHelp::HHDisplayPopup(qintptr windowHandle)
{
    if (HHPopupType == 1 && (!HelpFile_Check(CHMFile) || !EnsureFileExists(CHMFile)))
        return;
    HelpPopup popup;
    popup.textColor = HHPopupCustomColors ? HHPopupCustomTextColor : HHPopupTextColor;
    popup.backColor = HHPopupCustomColors ? HHPopupCustomBackColor : HHPopupBackColor;
    // Only type 4 fills popup.text. Types 1 and 2 reach the empty-text test below and end there,
    // without a popup and without a reset.
    switch (HHPopupType) {
    case 1:
        // The built-in help holds no popup files: a popup from one shows nothing.
        if (!PopupFile_Check(HHPopupFile))
            return;
        break;
    case 2:
        // The program has no string resources to show.
        break;
    case 4:
        if (HHPopupText.isEmpty())
            return;
        popup.text = HHPopupText;
        break;
    default:
        return;
    }
    popup.fontName = HHPopupTextFont.isEmpty() ? QStringLiteral("Arial") : HHPopupTextFont;
    bool sized = false;
    const int size = (HHPopupTextSize.isEmpty() ? QStringLiteral("10") : HHPopupTextSize).trimmed().toInt(&sized);
    // Text that is no number, zero or negative falls back to 10, while " 12 " is trimmed and gives
    // 12.
    popup.fontSize = sized && size > 0 ? size : 10;
    popup.bold = HHPopupTextBold;
    popup.italic = HHPopupTextItalic;
    popup.underline = HHPopupTextUnderline;
    IHelpService *help = HelpService_Get();
    // Leaving here keeps the caller's colours and font, so they still apply to the next attempt.
    if (popup.text.isEmpty() || !help || !help->showPopup(popup, windowHandle))
        return;
    // HHPopupCustomColors, HHPopupType and HHPopupText are not reset and carry over to the next
    // popup.
    HHPopupTextColor = HHPopupBackColor = HHPopupCustomTextColor = HHPopupCustomBackColor = 0;
    HHPopupTextFont = QStringLiteral("Arial");
    HHPopupTextSize = QStringLiteral("10");
    HHPopupTextBold = HHPopupTextItalic = HHPopupTextUnderline = false;
}

void HTMLHelp::HHInvokeWhatsThisHelp(qintptr windowHandle)
{
    if (IHelpService *help = HelpService_Get())
        help->whatsThis(windowHandle);
}

void HTMLHelp::HHSetHelpFile(qint16 kind, QString &path) const
{
    // Only kind 1 yields a full path; kind 2 yields a bare file name.
    if (kind == 1)
        path = Program_Folder_Get() + QStringLiteral("Library.chm");
    else if (kind == 2)
        path = QStringLiteral("Library.txt");
    else
        path.clear();
}
