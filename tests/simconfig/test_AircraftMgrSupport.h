#pragma once

// Helpers shared by the aircraft, panel and sound manager tests.
#include "fixtures/SimulatorFixture.h"
#include "platform/Drives.h"
#include "simconfig/ISceneryFolderRenamer.h"

#include <QDir>
#include <QStringList>

// The rename window and the move of a folder, scripted: while it lives it is
// the installed renamer. Each prompt answers with the next planned new folder
// portion (a folder path relative to the item's parent of the portion, ending
// in "\"), or refuses when none is planned. Moves rename on the host.
class ScriptedFolderRenamer : public ISceneryFolderRenamer
{
public:
    ScriptedFolderRenamer();
    ~ScriptedFolderRenamer() override;

    // The folder portion the next prompt answers: the item's folder is
    // replaced by this folder's last part ("C172 New\").
    QStringList plannedNewNames;
    // Each prompt: item path and kind; each move: old and new folder.
    QStringList prompts;
    QStringList moves;
    bool failMoves = false;
    QString lastValidationMessage;
    bool lastValidation = false;

    bool ItemFolder_NewName_Prompt(const QString &itemPath, int addonKind, const NameValidator &validator,
                                   bool standAlone, QStatusBar *statusBar, QString &pathBefore,
                                   QString &currentPortion, QString &newPortion) override;
    bool ItemFolder_RenameOrMove(const QString &oldFolder, const QString &newFolder, QStatusBar *statusBar) override;

private:
    ISceneryFolderRenamer *m_previous = nullptr;
};


inline ScriptedFolderRenamer::ScriptedFolderRenamer()
    : m_previous(SceneryFolderRenamer_Install(this))
{
}

inline ScriptedFolderRenamer::~ScriptedFolderRenamer()
{
    SceneryFolderRenamer_Install(m_previous);
}

inline bool ScriptedFolderRenamer::ItemFolder_NewName_Prompt(const QString &itemPath, int addonKind,
                                                      const NameValidator &validator, bool standAlone,
                                                      QStatusBar *statusBar, QString &pathBefore,
                                                      QString &currentPortion, QString &newPortion)
{
    Q_UNUSED(standAlone)
    Q_UNUSED(statusBar)
    prompts.append(itemPath + QLatin1Char('|') + QString::number(addonKind));
    if (plannedNewNames.isEmpty())
        return false;
    QString newName = plannedNewNames.takeFirst();
    // The item's folder: the folder of the configuration file.
    QString folder = itemPath.left(itemPath.lastIndexOf(QLatin1Char('\\')));
    const qsizetype cut = folder.lastIndexOf(QLatin1Char('\\'));
    pathBefore = folder.left(cut + 1);
    currentPortion = folder.mid(cut + 1) + QLatin1Char('\\');
    if (validator) {
        lastValidation = validator(newName, lastValidationMessage, currentPortion);
        if (!lastValidation)
            return false;
    }
    if (!newName.endsWith(QLatin1Char('\\')))
        newName += QLatin1Char('\\');
    newPortion = newName;
    return newPortion.compare(currentPortion, Qt::CaseInsensitive) != 0;
}

inline bool ScriptedFolderRenamer::ItemFolder_RenameOrMove(const QString &oldFolder, const QString &newFolder,
                                                    QStatusBar *statusBar)
{
    Q_UNUSED(statusBar)
    moves.append(oldFolder + QLatin1Char('>') + newFolder);
    if (failMoves)
        return false;
    QString from = WinePrefixFixture::hostPath(oldFolder);
    QString to = WinePrefixFixture::hostPath(newFolder);
    while (from.endsWith(QLatin1Char('/')))
        from.chop(1);
    while (to.endsWith(QLatin1Char('/')))
        to.chop(1);
    const bool ok = QDir().rename(from, to);
    Drives_Cache_Invalidate(from);
    Drives_Cache_Invalidate(to);
    return ok;
}
