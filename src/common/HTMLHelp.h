#pragma once

#include <QString>

// The program's door to its help. The program's own help file
// (HelpFilePath) is the built-in help: its topics are pages of the help
// window, which installs itself with HelpService_Install. Any other help
// file is checked as a compiled help file would be (its name must end in
// "chm" and it must exist, else a warning titled "HTML Help Class"); such a
// file has no viewer here, so nothing opens for it.
class HTMLHelp
{
public:
    QString CHMFile;
    QString HHWindow;
    QString HHTopicURL;
    qint32 HHTopicID = 0;
    QString HHKeyword;
    QString HHALink;
    QString HHDefaultURL;
    QString HHMsgText;
    QString HHMsgTitle;
    bool HHShowOnTop = false;

    // 1 when the last display call reached the help window, else 0 (and
    // the warning "No HTML Help window handle to retrieve.").
    qint32 HHWndHandle() const;

    // Text popups. Type 1: text HHPopupID of the popup file HHPopupFile in
    // the help file; 2: the program's string resource HHPopupID; 4:
    // HHPopupText. Colours are Windows colour values (0x00BBGGRR); an empty
    // font name is "Arial", an empty size "10".
    QString HHPopupFile;
    qint32 HHPopupType = 0;
    QString HHPopupText;
    qint32 HHPopupID = 0;
    quint32 HHPopupTextColor = 0, HHPopupBackColor = 0;
    quint32 HHPopupCustomTextColor = 0, HHPopupCustomBackColor = 0;
    bool HHPopupCustomColors = false;
    QString HHPopupTextFont;
    QString HHPopupTextSize;
    bool HHPopupTextBold = false, HHPopupTextItalic = false, HHPopupTextUnderline = false;
    // The popup's font as the help viewer takes it: "Arial, 10, ascii, Bold ".
    QString HHPopupFontText() const;
    // Shows the popup at the mouse pointer, owned by the window; afterwards
    // the colours are 0 again and the font Arial 10 without styles.
    void HHDisplayPopup(qintptr windowHandle = 0);
    // Context help for the window: its next click shows the help topic of
    // the control under the pointer (property "WhatsThisHelpID", else
    // "HelpContextID", of the control or the nearest parent that has one).
    void HHInvokeWhatsThisHelp(qintptr windowHandle = 0);
    // The help window's jump-to-address entry of a system menu: the help
    // here has no such entry, so there is nothing to remove.
    void HHDeleteJumpURLSysMenu(qintptr windowHandle = 0) { Q_UNUSED(windowHandle); }
    // Kind 1: the program folder followed by "Library.chm"; 2: "Library.txt";
    // any other kind: "". CHMFile is not changed.
    void HHSetHelpFile(qint16 kind, QString &path) const;

    void HHDisplayTopicID(qintptr windowHandle = 0);
    void HHDisplayContents(qintptr windowHandle = 0);
    // Index, search, keyword and link look-ups open the contents.
    void HHDisplayIndex(qintptr windowHandle = 0) { HHDisplayContents(windowHandle); }
    void HHDisplaySearch(qintptr windowHandle = 0) { HHDisplayContents(windowHandle); }
    void HHDisplayKeyword(qintptr windowHandle = 0) { HHDisplayContents(windowHandle); }
    void HHDisplayALink(qintptr windowHandle = 0) { HHDisplayContents(windowHandle); }
    void HHClose();

    // True when the path is the program's own help.
    static bool IsBuiltIn(const QString &path);
    // The name must end in "chm" (any case); else a warning and False.
    static bool HelpFile_Check(const QString &path);
    // A bare name is completed with the program folder; False (with a
    // warning) when the file does not exist. The built-in help always exists.
    bool EnsureFileExists(QString &path);

    // Registration and version checks: the built-in help needs no
    // registration and no outside viewer.
    QString HHRegFileName;
    QString HHRegFilePath;
    bool HHRegFileExists = false;
    void HHCheckRegistry(const QString &path);
    bool HHInstalled() const { return true; }
    QString HHVersion() const { return QStringLiteral("built-in"); }
    bool HHVerifyMinConfig(qint32, qint32) const { return true; }

    // The name must end in "txt" (any case); else a warning and False.
    static bool PopupFile_Check(const QString &name);

private:
    bool prepare();
    qint32 m_handle = 0;
};
