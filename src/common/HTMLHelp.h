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

    // 1 when the last display call reached the help window, else 0.
    qint32 HHWndHandle() const { return m_handle; }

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

private:
    bool prepare();
    qint32 m_handle = 0;
};
