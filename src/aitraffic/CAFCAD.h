#pragma once

#include "plan/CAITrafficMetaGroups.h"
#include "mainwindow/CustomizeServices.h"

#include <QPointer>
#include <QStatusBar>
#include <QStringList>

#include <memory>

// The bridge to AFCAD, the outside airport-facilities editor, and to its
// installer, which puts airport files into the simulator and keeps a copy of
// each file it replaces. One object also stands for one AFCAD source text
// file of an add-on: its airport description and the name of its home file.
class CAFCAD : public CAITrafficSource, public IAIProgramLocation
{
public:
    CAFCAD();

    QPointer<QStatusBar> stsbarForm;
    bool boolAFCADValidated = false;
    bool boolAFInstallerValidated = false;
    const QString sAFCAD_NOPROMPT = QStringLiteral(" /W0");
    const QString sAFCAD_ALWAYSPROMPT = QStringLiteral(" /W");
    QString sProgramWindowPrompting;
    QString sNewSourceTextFile;
    QString sSourceTextDescription;
    QString sSourceTextHomeFileBGLFilename;
    // Why the last launch of a tool failed, when it was told ("" otherwise).
    QString sLaunchFailure;

    // The saved folder, else "AFCAD\" or "AFCAD2\" below the simulator folder,
    // the first holding the program (then saved). True when valid.
    bool Initialize(QStatusBar *stsbarFormToUse);
    void Initialize() override { Initialize(nullptr); }
    bool ProgramConfiguration_Validate(bool boolShowErrorReport = false) override;
    bool ProgramLocation_Specify() override;
    QString MessageText_PleaseSpecifyLocation() const override;

    bool Program_AFCAD_Launch();
    bool Program_AFInstaller_Launch(const QString &sParms, qint32 lngWaitPeriod);
    // Reads the two statements of sNewSourceTextFile; false when it is missing.
    bool NewSourceTextFile_Read();
    bool AFCADSourceStatements_Exist() const;
    // Writes the list file and starts the installer on it.
    bool NewSourceTextFile_Install(const QStringList &sNewSourceTextFiles);
    // Puts the copy the installer kept of the home file back.
    bool NewSourceTextFile_Remove();
    void Array_NewSourceTextFile_FileContents_Set(const QStringList &lines);
    QStringList Array_NewSourceTextFile_FileContents() const { return sarrayNewSourceTextFileContents; }
    // The status bar and the prompting choice are not copied.
    std::shared_ptr<CAITrafficSource> Clone() const override { return CloneAFCAD(); }
    std::shared_ptr<CAFCAD> CloneAFCAD() const;

    static QString AFCADExecutable() { return QStringLiteral("AFCAD.exe"); }
    static QString AFInstallerExecutable() { return QStringLiteral("AFInstaller.exe"); }
    static QString ListFileName() { return QStringLiteral("TVListFile.lst"); }

private:
    // Wine is there (else sLaunchFailure says so) and the folder is valid.
    bool launchReady();
    bool folderReady();
    QStringList sarrayNewSourceTextFileContents;
};
