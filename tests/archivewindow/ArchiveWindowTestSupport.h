#pragma once

#include "UiTestSupport.h"
#include "archives/IArchiveServices.h"
#include "archivewindow/frmZIP_WorkWith.h"
#include "fixtures/WinePrefixFixture.h"
#include "fixtures/ZipFixture.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// Archive services that answer the folder picker and the replace question as
// planned and record the file commands on extracted files.
class RecordingArchiveServices : public IArchiveServices
{
public:
    RecordingArchiveServices() { m_previous = ArchiveServices_Install(this); }
    ~RecordingArchiveServices() override { ArchiveServices_Install(m_previous); }
    RecordingArchiveServices(const RecordingArchiveServices &) = delete;
    RecordingArchiveServices &operator=(const RecordingArchiveServices &) = delete;

    void statusText(QStatusBar *bar, const QString &text) override
    {
        texts.append(text);
        IArchiveServices::statusText(bar, text);
    }
    int confirmReplace(const QString &) override { return 7; }
    QString extractionFolderSelect(bool &useFolderNames, const QString &) override
    {
        useFolderNames = pickedUseFolderNames;
        return pickedFolder;
    }
    void filesInFolderOpen(const QStringList &names, const QString &folder, int, QStatusBar *,
                           CProgressBarEx *) override
    {
        record(QStringLiteral("open"), names, folder);
    }
    void filesInFolderPlay(const QStringList &names, const QString &folder, QStatusBar *, CProgressBarEx *) override
    {
        record(QStringLiteral("play"), names, folder);
    }
    void filesInFolderView(const QStringList &names, const QString &folder, QStatusBar *, CProgressBarEx *) override
    {
        record(QStringLiteral("view"), names, folder);
    }
    void filesInFolderPropertiesShow(const QStringList &names, const QString &folder, QWidget *, QStatusBar *,
                                     CProgressBarEx *) override
    {
        record(QStringLiteral("properties"), names, folder);
    }

    struct Action {
        QString kind;
        QStringList names;
        QString folder;
    };
    QList<Action> actions;
    QStringList texts; // status texts, in order
    QString pickedFolder;
    bool pickedUseFolderNames = true;

private:
    void record(const QString &kind, const QStringList &names, const QString &folder)
    {
        actions.append({kind, names, folder});
    }
    IArchiveServices *m_previous = nullptr;
};

// A window test with a Wine prefix, a work folder "C:\Work\" and the
// program's temporary folder.
class ArchiveWindowTest : public UiTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    QString work(const QString &relative = QString()) const { return QStringLiteral("C:\\Work\\") + relative; }
    static QString host(const QString &programPath) { return WinePrefixFixture::hostPath(programPath); }
    // Writes a ZIP under the work folder; its program path.
    QString makeZip(const QString &name, const QList<ZipSpec> &entries);
    // An add-on archive: folders, a readme, pictures, and an archive inside
    // it that holds another archive.
    QString addonArchive();
    // Every file below a host folder, relative, "/" separated, sorted.
    static QStringList filesBelow(const QString &hostFolder);
    // Opens the archive window on the archive, shown: the test's window.
    frmZIP_WorkWith &open(const QString &archive);

    WinePrefixFixture fx;
    RecordingArchiveServices services;
    std::unique_ptr<frmZIP_WorkWith> window;
};
