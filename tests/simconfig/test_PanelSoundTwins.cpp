// The panel and sound models and managers run on one shared implementation:
// each kind must still use its own settings, table, add-on kind and texts,
// and meet damaged configuration files alike.
#include "test_AircraftMgrSupport.h"

#include "common/modAircraftPaths.h"
#include "common/modFiles.h"
#include "database/modAddonDatabase.h"
#include "database/modConfigFileRecords.h"
#include "database/modSoundSettings.h"
#include "platform/Registry.h"
#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modPaths.h"
#include "simconfig/CAircraft_SharedReads.h"
#include "simconfig/CPanel.h"
#include "simconfig/CPanelMgr.h"
#include "simconfig/CSound.h"
#include "simconfig/CSoundMgr.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "support/ChildProcess.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"

#include <QDateTime>

#include <functional>
#include <type_traits>

namespace tarvo_test_PanelSoundTwins {

namespace {

using TableOpen = bool (*)(const CDbDatabasePtr &, CDbRecordsetPtr &);
using RecordGet = bool (*)(const CDbRecordsetPtr &, const QString &, bool &, QDateTime &, qint32 &, QStringList &);

struct Twin {
    const char *kind;
    QString subfolder; // the C172's own folder of this kind
    QString fileName;
    QString subfolderKey, otherSubfolderKey;
    bool (*defaultFolder)(QString &);
    TableOpen ownTable, otherTable;
    RecordGet ownRecord, otherRecord;
    QString databaseError;
    // Loads the file and returns its error code.
    std::function<int(const QString &)> load;
    std::function<bool(const QString &, const CDbDatabasePtr &)> storeSuppressed;
    std::function<bool(const QString &, const QString &, bool *)> automatedRename;
    // Makes the file an alias of newAlias; the model's error code.
    std::function<int(const QString &, const QString &)> saveAlias;
    // The names of the files the import collects for the file's folder.
    std::function<QStringList(const QString &)> collect;
};

template <class Item>
QStringList collectedNames(const QString &file)
{
    Item item;
    item.sConfigurationFile = file;
    item.Load();
    CAddon_ItemGroup group;
    QString folder = Path_GetFolder(file);
    double total = 0;
    if constexpr (std::is_same_v<Item, CPanel>)
        item.PanelFiles_Get(folder, group, 0, true, true, total);
    else
        item.SoundFiles_Get(folder, group, true, 0, true, true, total);
    QStringList names;
    for (const auto &e : group.colAddonItems)
        names << e.item->sName;
    names.sort(Qt::CaseInsensitive);
    return names;
}

template <class Item>
int loadCode(const QString &file)
{
    Item item;
    item.sConfigurationFile = file;
    item.Load();
    return item.intErrorCode;
}

template <class Item>
int saveAlias(const QString &file, const QString &newAlias)
{
    Item item;
    item.sConfigurationFile = file;
    item.Load();
    item.sNewAlias = newAlias;
    item.Save(false);
    return item.intErrorCode;
}

template <class Item>
bool storeSuppressed(const QString &file, const CDbDatabasePtr &db)
{
    Item item;
    item.sConfigurationFile = file;
    return item.SuppressionStatus_Save(db, true, true);
}

const Twin kPanel{
    "panel",
    QStringLiteral("panel"),
    QStringLiteral("panel.cfg"),
    QStringLiteral("Auto Place Panels in Subfolder"),
    QStringLiteral("Auto Place Sounds in Subfolder"),
    &CPanelMgr::Panel_Folder_DefaultInstallation_Get,
    &PanelDetails_Table_Open,
    &SoundDetails_Table_Open,
    &PanelDetails_Record_Get,
    &SoundDetails_Record_Get,
    QStringLiteral("An error occured while updating the database"),
    &loadCode<CPanel>,
    &storeSuppressed<CPanel>,
    [](const QString &oldCfg, const QString &newCfg, bool *failed) {
        CPanelMgr m;
        CPanel p;
        p.sConfigurationFile = oldCfg;
        return m.Panel_Folder_Rename(p, QStringList{QString()}, QStringList{QString()}, nullptr, true, newCfg, failed);
    },
    &saveAlias<CPanel>,
    &collectedNames<CPanel>,
};

const Twin kSound{
    "sound",
    QStringLiteral("sound"),
    QStringLiteral("sound.cfg"),
    QStringLiteral("Auto Place Sounds in Subfolder"),
    QStringLiteral("Auto Place Panels in Subfolder"),
    &CSoundMgr::Sound_Folder_DefaultInstallation_Get,
    &SoundDetails_Table_Open,
    &PanelDetails_Table_Open,
    &SoundDetails_Record_Get,
    &PanelDetails_Record_Get,
    QStringLiteral("An error occured while updating the database."),
    &loadCode<CSound>,
    &storeSuppressed<CSound>,
    [](const QString &oldCfg, const QString &newCfg, bool *failed) {
        CSoundMgr m;
        CSound s;
        s.sConfigurationFile = oldCfg;
        return m.Sound_Folder_Rename(s, QStringList{QString()}, QStringList{QString()}, nullptr, true, newCfg, failed);
    },
    &saveAlias<CSound>,
    &collectedNames<CSound>,
};

bool stored(TableOpen open, RecordGet get, const CDbDatabasePtr &db, const QString &file)
{
    CDbRecordsetPtr rs;
    if (!open(db, rs))
        return false;
    bool suppress = false;
    QDateTime when;
    qint32 size = 0;
    QStringList custom;
    const bool found = get(rs, file, suppress, when, size, custom);
    Addon_Database_Recordset_Close(rs);
    return found && suppress;
}

} // namespace

class PanelSoundTwinsTest : public SimulatorTest, public ::testing::WithParamInterface<const Twin *>
{
protected:
    const Twin &twin() const { return *GetParam(); }
    QString folder(const QString &sub) const
    {
        return SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172")) + sub + QLatin1Char('\\');
    }
};

// The default folder follows the kind's own placement setting only.
TEST_P(PanelSoundTwinsTest, DefaultInstallationFolderReadsTheKindsOwnSetting)
{
    ASSERT_TRUE(fx.installDatabase());
    const QString section = QStringLiteral("Addon Installation");
    QString folder;
    Registry_SaveBoolean(section, twin().otherSubfolderKey, false);
    EXPECT_TRUE(twin().defaultFolder(folder));
    EXPECT_NE(folder, SimObjectsFolder);
    Registry_SaveBoolean(section, twin().otherSubfolderKey, true);
    Registry_SaveBoolean(section, twin().subfolderKey, false);
    EXPECT_FALSE(twin().defaultFolder(folder));
    EXPECT_EQ(folder, SimObjectsFolder);
}

// The suppression flag lives in the kind's own details table, and an
// automated folder rename carries that row to the new folder.
TEST_P(PanelSoundTwinsTest, SuppressionRowIsTheKindsOwnAndFollowsARename)
{
    ASSERT_TRUE(fx.installDatabase());
    ScriptedMsgBox boxes;
    RecordingStatusService status;
    const QString oldCfg = folder(twin().subfolder) + twin().fileName;
    const QString newCfg = folder(twin().subfolder + QStringLiteral(".new")) + twin().fileName;
    {
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        ASSERT_TRUE(twin().storeSuppressed(oldCfg, db));
        EXPECT_TRUE(stored(twin().ownTable, twin().ownRecord, db, oldCfg));
        EXPECT_FALSE(stored(twin().otherTable, twin().otherRecord, db, oldCfg));
        Addon_Database_Close(db);
    }
    ScriptedFolderRenamer renamer;
    ASSERT_TRUE(renamer.ItemFolder_RenameOrMove(folder(twin().subfolder), folder(twin().subfolder + ".new"), nullptr));
    bool failed = true;
    ASSERT_TRUE(twin().automatedRename(oldCfg, newCfg, &failed));
    EXPECT_FALSE(failed);
    CDbDatabasePtr db;
    ASSERT_TRUE(Addon_Database_Open(db));
    EXPECT_TRUE(stored(twin().ownTable, twin().ownRecord, db, newCfg));
    EXPECT_FALSE(stored(twin().ownTable, twin().ownRecord, db, oldCfg));
    Addon_Database_Close(db);
}

// Without a database the rename still moves on, and says so in the kind's
// own words (the panel's message has never ended with a full stop).
TEST_P(PanelSoundTwinsTest, RenameWithoutADatabaseReportsTheKindsDatabaseError)
{
    ScriptedMsgBox boxes;
    RecordingStatusService status;
    const QString oldCfg = folder(twin().subfolder) + twin().fileName;
    const QString newCfg = folder(twin().subfolder + QStringLiteral(".new")) + twin().fileName;
    ScriptedFolderRenamer renamer;
    ASSERT_TRUE(renamer.ItemFolder_RenameOrMove(folder(twin().subfolder), folder(twin().subfolder + ".new"), nullptr));
    bool failed = false;
    ASSERT_TRUE(twin().automatedRename(oldCfg, newCfg, &failed));
    EXPECT_TRUE(failed);
    QStringList prompts;
    for (const auto &c : boxes.calls())
        prompts << c.prompt;
    EXPECT_TRUE(prompts.contains(twin().databaseError)) << prompts.join(QLatin1Char('|')).toStdString();
}

// Damaged files: garbage, an empty file, a file cut inside its first
// section header, and an alias to a damaged file all load to an error code, and
// nothing is written.
TEST_P(PanelSoundTwinsTest, DamagedFilesLoadToAnErrorAndStayAsTheyAre)
{
    ScriptedMsgBox boxes;
    const QString target = folder(QStringLiteral("garbage")) + twin().fileName;
    const QByteArray garbage("\x00\x01\xff\xfe[\x00\n=\r\n\x7f", 11);
    ASSERT_TRUE(WinePrefixFixture::writeFile(target, garbage));
    // An aircraft whose name has an umlaut, blanks and an apostrophe.
    const QString dir = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\D\u00e4maged  O'Brien Jet"));
    const QString empty = dir + QStringLiteral("empty\\") + twin().fileName;
    ASSERT_TRUE(WinePrefixFixture::writeFile(empty, QByteArray()));
    const QString cut = dir + QStringLiteral("cut\\") + twin().fileName;
    ASSERT_TRUE(WinePrefixFixture::writeFile(cut, "[flt"));
    const QString alias = dir + twin().subfolder + QLatin1Char('\\') + twin().fileName;
    ASSERT_TRUE(WinePrefixFixture::writeFile(alias, "[fltsim]\r\nalias=C172\\garbage\r\n"));

    for (const QString &file : {target, empty, cut, alias}) {
        const QByteArray before = WinePrefixFixture::readFile(file);
        EXPECT_NE(twin().load(file), 0) << file.toStdString();
        EXPECT_EQ(WinePrefixFixture::readFile(file), before) << file.toStdString();
    }
}

// On a full disk (a small file-size limit in a child process) making a full
// definition an alias fails with "could not update" and keeps the definition.
TEST_P(PanelSoundTwinsTest, AliasSaveOnAFullDiskKeepsTheDefinition)
{
    ScriptedMsgBox boxes;
    const QString mine = folder(twin().subfolder) + twin().fileName;
    const QByteArray before = WinePrefixFixture::readFile(mine);
    ASSERT_GT(before.size(), 24);
    const QString target = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Twin Target")) + twin().subfolder +
                           QLatin1Char('\\') + twin().fileName;
    ASSERT_TRUE(WinePrefixFixture::writeFile(target, before));
    AircraftFolders_Load(); // the alias is resolved through the aircraft folders
    const QString alias = QStringLiteral("Twin Target\\") + twin().subfolder;
    ChildProcessLimits limits;
    limits.fileSizeLimit = 16;
    const int code = ChildProcess_Run(limits, [&] { return twin().saveAlias(mine, alias); });
    EXPECT_EQ(code, 7);
    EXPECT_EQ(WinePrefixFixture::readFile(mine), before);
    // With room on the disk the same change goes through.
    EXPECT_EQ(twin().saveAlias(mine, alias), 0);
}

// A thumbnail cache is collected only while the installation setting allows
// it; a run that collects many items reads the setting when it begins.
TEST_P(PanelSoundTwinsTest, ThumbnailCachesFollowTheSettingAsTheRunBeganWithIt)
{
    const QString section = QStringLiteral("Addon Installation");
    const QString value = QStringLiteral("Never Install Thumbnail Browser Files");
    const QString file = folder(twin().subfolder) + twin().fileName;
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder(twin().subfolder) + QStringLiteral("Thumbs.db"), "T"));
    Registry_SaveBoolean(section, value, false);
    EXPECT_TRUE(twin().collect(file).contains(QStringLiteral("Thumbs.db")));
    Registry_SaveBoolean(section, value, true);
    EXPECT_FALSE(twin().collect(file).contains(QStringLiteral("Thumbs.db")));
    Registry_SaveBoolean(section, value, false);
    {
        AircraftFiles_SettingScope run;
        Registry_SaveBoolean(section, value, true);
        EXPECT_TRUE(twin().collect(file).contains(QStringLiteral("Thumbs.db")));
        AircraftFiles_SettingScope nested;
        EXPECT_TRUE(twin().collect(file).contains(QStringLiteral("Thumbs.db")));
    }
    EXPECT_FALSE(twin().collect(file).contains(QStringLiteral("Thumbs.db")));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PanelSoundTwinsTest, ::testing::Values(&kPanel, &kSound),
                         [](const ::testing::TestParamInfo<const Twin *> &info) {
                             return std::string(info.param->kind);
                         });

} // namespace tarvo_test_PanelSoundTwins
