#pragma once

#include "archives/IArchiveServices.h"
#include "fixtures/ZipFixture.h"
#include "fixtures/WinePrefixFixture.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QQueue>
#include <QStatusBar>
#include <QString>
#include <QStringList>

// The host path of a RAR fixture kept with the tests.
QString RarFixture_HostPath(const QString &name);

// Archive services that record what the archive layer asked and answer as planned.
class FakeArchiveServices : public IArchiveServices
{
public:
    FakeArchiveServices();
    ~FakeArchiveServices() override;
    FakeArchiveServices(const FakeArchiveServices &) = delete;
    FakeArchiveServices &operator=(const FakeArchiveServices &) = delete;

    int confirmReplace(const QString &targetPath) override;
    QString extractionFolderSelect(bool &useFolderNames, const QString &startFolder) override;
    void filesInFolderOpen(const QStringList &names, const QString &folder, int showMode, QStatusBar *bar,
                           CProgressBarEx *progress) override;
    void filesInFolderPlay(const QStringList &names, const QString &folder, QStatusBar *bar,
                           CProgressBarEx *progress) override;
    void filesInFolderView(const QStringList &names, const QString &folder, QStatusBar *bar,
                           CProgressBarEx *progress) override;
    void filesInFolderPropertiesShow(const QStringList &names, const QString &folder, QWidget *owner,
                                     QStatusBar *bar, CProgressBarEx *progress) override;
    void workWithArchiveShow(const QString &archivePath) override;

    QList<int> replaceAnswers; // answers to the replace question, in order (No when none is left)
    QStringList replaceAsked;   // targets asked about
    QString pickedFolder;       // answer of the folder picker
    bool pickedUseFolderNames = false;
    struct Action {
        QString kind; // "open", "play", "view", "properties"
        QStringList names;
        QString folder;
    };
    QList<Action> actions;
    QStringList workWith;

private:
    IArchiveServices *m_previous = nullptr;
};

// A Wine prefix with a work folder, a status recorder, a scripted message box
// and fake archive services for each test.
class ArchiveTest : public WinePrefixTest
{
protected:
    void SetUp() override;

    // Program path of a file or folder under the work folder.
    QString work(const QString &relative = QString()) const { return m_work + relative; }
    QString host(const QString &programPath) const { return WinePrefixFixture::hostPath(programPath); }
    // Writes a ZIP into the work folder; its program path.
    QString makeZip(const QString &name, const QList<ZipSpec> &entries);
    // The full names of the entries of an archive's own listing, in order.
    QStringList entryNames(const QString &archive);
    // Copies a RAR fixture into the work folder; its program path.
    QString copyRar(const QString &fixture, const QString &as = QString());

    QByteArray read(const QString &programPath) const { return WinePrefixFixture::readFile(programPath); }
    bool fileThere(const QString &programPath) const;
    // Every file below a host folder, relative, "/" separated, sorted.
    static QStringList filesBelow(const QString &hostFolder);

    RecordingStatusService status;
    ScriptedMsgBox boxes;
    FakeArchiveServices services;
    QStatusBar bar; // a window's status bar; its texts reach the status recorder

private:
    QString m_work;
};
