#pragma once

// The program as a user runs it, over a fresh copy of the demo: the start-up
// sequence with every window and service the program installs, modal windows
// played by the test (the file selection, the removal's add-on selection;
// every other one closed as Escape would, and recorded), message boxes
// answered with their default button unless planned otherwise.
#include "DemoWorld.h"

#include "support/ScriptedMsgBox.h"
#include "ui/modFormMembers.h"
#include "ui/modFormFactories.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

class CFormBase;
class frmControl;
class frmInstall_Wizard;
class frmRemove_Wizard;

// One file of an add-on as recorded in the database.
struct E2ERecordedFile {
    QString path;       // program path where it was installed
    QString sourceName; // the name it had in the add-on
};

// One recorded add-on.
struct E2ERecordedAddon {
    qint32 key = 0;
    QString name;
    qint32 typeCategory = 0;
    qint32 installationCategory = 0;
    QList<E2ERecordedFile> files;
};

class E2ETest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Starts the program; the main window, or nullptr.
    frmControl *startUp();
    // Closes the main window as File > Exit does.
    void shutDown();

    // File > Install an Addon (or what open does), then the add-on taken in
    // on the "Select Addon Files" page: a file of the folder (an archive), or
    // the whole folder when file is empty; with folder empty the page must
    // accept its own choice by itself (a handed-over file), and that choice
    // must be the file. The wizard, or nullptr.
    frmInstall_Wizard *installWizard_Open(const QString &folder, const QString &file,
                                          const std::function<void()> &open = {});
    // Every file the wizard's plan installs, as program paths ("" for a
    // target the plan keeps in the program's storage folder).
    static QStringList plannedTargets(const frmInstall_Wizard &wizard);
    // Finish with the proposed defaults; the status bar's last text.
    QString installWizard_Finish(frmInstall_Wizard *wizard);

    // File > Remove an Addon, the add-on selected, Finish with the default
    // method; true when the wizard's run said so.
    bool remove(qint32 key);
    // The same with the given removal method (IAddonRemover.h) in place of
    // the default; beforeRemovalFinish runs too.
    bool removeWith(qint32 key, qint32 method);

    // The recorded add-ons (master rows with their files).
    static QList<E2ERecordedAddon> recordedAddons();
    // The names of the add-ons with the type shown by the add-on list of
    // that type (mnuInstalledAddons with the type chosen), each with its
    // "Files" column: "name|files".
    QStringList addonList(qint32 typeCategory);

    // The whole simulator tree and the prefix's configuration files.
    TreeSnapshot snapshot() const { return Tree_Snapshot(world.driveCHost()); }

    DemoWorld world;
    ScriptedMsgBox boxes;
    QPointer<frmControl> main;
    // The windows shown modally and the texts of the results windows.
    QStringList modalWindows;
    QStringList reports;
    // The replace questions (their targets; answered Yes with the stored
    // method, as a user who wants the add-on does) and the confirmation
    // dialogs (caption: message; answered from confirmAnswers, else with
    // their initial button).
    QStringList replaceQuestions;
    // Tried first for every modal window: true when it handled the window.
    std::function<bool(CFormBase *)> onModal;
    // Runs right before a removal's Finish.
    std::function<void()> beforeRemovalFinish;
    QStringList confirmations;
    QList<qint16> confirmAnswers;

private:
    std::function<void(CFormBase *)> m_selectFiles;
    std::function<void(CFormBase *)> m_selectAddons;
    QHash<QString, FormFactory> m_factories;
    ConfirmDialogWindow m_confirmBefore;
};

void E2E_ProcessEvents();
