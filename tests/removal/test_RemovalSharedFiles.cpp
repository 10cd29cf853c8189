// What an add-on's removal takes of the files its own aircraft share (an
// effect, the effect's texture, a sound, a gauge cabinet): they go with the
// add-on unless an aircraft that stays uses them, be it another add-on's or
// the simulator's own. And the pictures: a removal takes only the add-on's
// own, never the picture of a panel it names as an alias, nor that of a
// panel or aircraft it only replaced files of.
#include "RemovalSafeguardsFixture.h"

#include "common/modFiles.h"
#include "common/modPaths.h"
#include "platform/Drives.h"

#include <QDirIterator>

namespace tarvo_test_RemovalSharedFiles {

namespace {

QByteArray aircraftCfg(const QByteArray &title)
{
    return "[fltsim.0]\r\ntitle=" + title +
           "\r\nsim=coll\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=\r\n\r\n"
           "[General]\r\natc_type=TEST\r\n\r\n[EFFECTS]\r\ncontrail=fx_coll_contrail\r\n";
}

const QByteArray PanelCfg =
    "[Window Titles]\r\nWindow00=Main\r\n\r\n[Window00]\r\nsize_mm=100,100\r\n"
    "gauge00=coll_gauges!needle, 0,0,10,10\r\n";
const QByteArray SoundCfg = "[fltsim]\r\nversion=1\r\n\r\n[ENGINE]\r\nfilename=coll_engine\r\n";

// Every file and folder below a folder, by relative path, with its bytes.
QMap<QString, QByteArray> Tree(const QString &folder)
{
    QMap<QString, QByteArray> tree;
    const QString root = WinePrefixFixture::hostPath(folder);
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        tree.insert(path.mid(root.size()), it.fileInfo().isDir()            ? QByteArray("<folder>")
                                           : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                            : QByteArray("<unreadable>"));
    }
    return tree;
}

} // namespace

class RemovalSharedFilesTest : public RemovalSafeguardsTest
{
protected:
    // Where the collection's shared files lie.
    static QStringList SharedFiles()
    {
        return {EffectsFolder + QStringLiteral("fx_coll_contrail.fx"),
                EffectsFolder + QStringLiteral("Texture\\fx_coll_contrail.bmp"),
                SoundFolder + QStringLiteral("coll_engine.wav"),
                GaugesFolder + QStringLiteral("coll_gauges.cab")};
    }

    // An aircraft whose configuration files name every shared file; its
    // folder inside the download is prefix + folder.
    static QList<InstallFileSpec> Aircraft(const QString &prefix, const QString &folder)
    {
        const QString target = Airplane(folder);
        return {{prefix + folder + QStringLiteral("/aircraft.cfg"), aircraftCfg(folder.toUtf8()), target},
                {prefix + folder + QStringLiteral("/panel/panel.cfg"), PanelCfg,
                 target + QStringLiteral("panel\\")},
                {prefix + folder + QStringLiteral("/sound/sound.cfg"), SoundCfg,
                 target + QStringLiteral("sound\\")}};
    }

    // An AI collection as published: three aircraft, and the effect, its
    // texture, the engine sound and the gauge cabinet they all use.
    static QList<InstallFileSpec> Collection()
    {
        QList<InstallFileSpec> files;
        for (const char *folder : {"Coll A", "Coll B", "Coll C"})
            files << Aircraft(QStringLiteral("Collection/"), QString::fromLatin1(folder));
        files
            << InstallFileSpec{QStringLiteral("Collection/Effects/fx_coll_contrail.fx"),
                               "[Library Effect]\r\nLifetime=5\r\n\r\n"
                               "[Emitter.0]\r\nTexture=fx_coll_contrail.bmp\r\n",
                               EffectsFolder}
            << InstallFileSpec{QStringLiteral("Collection/Effects/Texture/fx_coll_contrail.bmp"),
                               "BM contrail", EffectsFolder + QStringLiteral("Texture\\")}
            << InstallFileSpec{QStringLiteral("Collection/Sound/coll_engine.wav"), "RIFF engine", SoundFolder}
            << InstallFileSpec{QStringLiteral("Collection/Gauges/coll_gauges.cab"), "MSCF gauges",
                               GaugesFolder};
        return files;
    }

    qint32 InstallDownload(const QString &name, const QList<InstallFileSpec> &files)
    {
        CAddonInstaller installer;
        installer.CAddonInstallationDetails =
            ArchivePlan(QStringLiteral("C:\\Downloads\\") + name + QStringLiteral(".zip"), name, files);
        EXPECT_TRUE(installer.Install_Begin());
        return installer.AddonMasterKey();
    }

    static QStringList KeptLines(const Outcome &o)
    {
        return o.notProcessed.filter(QStringLiteral("depends on it"));
    }
};

// The shared files go with the collection when none of the aircraft that
// stay uses them; an aircraft of another add-on, or of the simulator's own,
// that names them keeps them, each under its own name and folder.
TEST_F(RemovalSharedFilesTest, AFileTheAddonsOwnAircraftShareGoesUnlessAnAircraftThatStaysUsesIt)
{
    enum Other { None, OtherAddon, Stock };
    const struct {
        const char *what;
        Other other;
    } cases[] = {
        {"the collection alone", None},
        {"another add-on's aircraft names them", OtherAddon},
        {"an aircraft of the simulator's own names them", Stock},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const qint32 key = InstallDownload(QStringLiteral("AI Collection"), Collection());
        ASSERT_GT(key, 0);
        for (const QString &file : SharedFiles())
            ASSERT_TRUE(Exists(file)) << file.toStdString();
        qint32 other = 0;
        if (c.other == OtherAddon) {
            other = InstallDownload(QStringLiteral("Other Jet"),
                                    Aircraft(QString(), QStringLiteral("Other Jet")));
            ASSERT_GT(other, 0);
        } else if (c.other == Stock) {
            for (const InstallFileSpec &f : Aircraft(QString(), QStringLiteral("Stock Jet")))
                ASSERT_TRUE(WinePrefixFixture::writeFile(
                    f.target + Path_GetFileName(QString(f.name).replace(QLatin1Char('/'), QLatin1Char('\\'))),
                    f.content));
        }
        questions.clear();

        const Outcome o = Remove(key, 1);
        EXPECT_TRUE(o.result);
        EXPECT_TRUE(questions.isEmpty());
        for (const QString &file : SharedFiles())
            EXPECT_EQ(Exists(file), c.other != None) << file.toStdString();
        EXPECT_EQ(KeptLines(o).size(), c.other == None ? 0 : 4)
            << o.notProcessed.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(Exists(Airplane(QStringLiteral("Coll A"))));

        if (c.other == None) {
            // Installed again, the download finds nothing of its own in the way.
            replaceQuestions.clear();
            const qint32 again = InstallDownload(QStringLiteral("AI Collection"), Collection());
            EXPECT_GT(again, 0);
            EXPECT_EQ(replaceQuestions, QStringList());
            EXPECT_TRUE(Remove(again, 1).result);
        }
        // The next case starts without them.
        if (other > 0) {
            EXPECT_TRUE(Remove(other, 1).result);
        }
        QDir(WinePrefixFixture::hostPath(Airplane(QStringLiteral("Stock Jet")))).removeRecursively();
        for (const QString &file : SharedFiles())
            File_Delete(file, FileDelete_ClearAndDelete);
    }
}

// Only some of the collection's files removed: an aircraft of the add-on that
// stays keeps using what it names; with every aircraft gone, they go.
TEST_F(RemovalSharedFilesTest, AnAircraftOfTheAddonThatStaysKeepsTheFilesItUses)
{
    const qint32 key = InstallDownload(QStringLiteral("AI Collection"), Collection());
    ASSERT_GT(key, 0);
    auto plan = RemovalPlan(key);
    for (const auto &e : plan->CAddon_ItemGroup->colAddonItems)
        e.item->boolProcess = !Path_AddBackslash(e.item->sFolder_Installation)
                                   .startsWith(Airplane(QStringLiteral("Coll C")), Qt::CaseInsensitive);
    const Outcome o = Remove(plan, 1, QString(), false, true);
    EXPECT_TRUE(Exists(Airplane(QStringLiteral("Coll C")) + QStringLiteral("aircraft.cfg")));
    EXPECT_FALSE(Exists(Airplane(QStringLiteral("Coll A"))));
    for (const QString &file : SharedFiles())
        EXPECT_TRUE(Exists(file)) << file.toStdString();
    EXPECT_EQ(KeptLines(o).size(), 4) << o.notProcessed.join(QLatin1Char('\n')).toStdString();
}

// An update that replaced another add-on's aircraft.cfg, panel.cfg and
// sound.cfg, and brings the files they name: removed, its configuration
// files stay with the other add-on, which holds them too, and so do the
// files they name.
TEST_F(RemovalSharedFilesTest, ConfigurationFilesThatStayWithAnotherAddonKeepTheFilesTheyName)
{
    const qint32 base = InstallDownload(QStringLiteral("Base Jet"), Aircraft(QString(), QStringLiteral("Jet")));
    ASSERT_GT(base, 0);
    replaceAnswers << vbYesToAll;
    QList<InstallFileSpec> update = Aircraft(QStringLiteral("Update/"), QStringLiteral("Jet"));
    for (const InstallFileSpec &f : Collection())
        if (!f.name.startsWith(QStringLiteral("Collection/Coll ")))
            update << f;
    const qint32 key = InstallDownload(QStringLiteral("Jet Update"), update);
    ASSERT_GT(key, 0);
    const QByteArray cfg = Read(Airplane(QStringLiteral("Jet")) + QStringLiteral("aircraft.cfg"));

    const Outcome o = Remove(key, 1);
    EXPECT_TRUE(o.result);
    EXPECT_EQ(Read(Airplane(QStringLiteral("Jet")) + QStringLiteral("aircraft.cfg")), cfg);
    for (const QString &file : SharedFiles())
        EXPECT_TRUE(Exists(file)) << file.toStdString();
    EXPECT_EQ(KeptLines(o).size(), 7) << o.notProcessed.join(QLatin1Char('\n')).toStdString();
}

// The simulator's own C172 with its panel's and its texture's pictures, and
// add-ons that name its panel as an alias, or replace its configuration
// files: deleted (1) or moved into a folder (3) or a zip (3), the C172 is as
// it was, byte for byte, and no picture of it goes with the add-on. The
// add-on's own panel in a folder it made gives its picture up as before.
TEST_F(RemovalSharedFilesTest, TheRemovalTakesOnlyPicturesOfTheAddonsOwnPanelsAndAircraft)
{
    const QString c172 = Airplane(QStringLiteral("C172"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(c172 + QStringLiteral("aircraft.cfg"), aircraftCfg("C172")));
    ASSERT_TRUE(WinePrefixFixture::writeFile(c172 + QStringLiteral("panel\\panel.cfg"), FullPanel("C172")));
    ASSERT_TRUE(
        WinePrefixFixture::writeFile(c172 + QStringLiteral("panel\\Thumbnail.jpg"), "JFIF stock panel"));
    ASSERT_TRUE(
        WinePrefixFixture::writeFile(c172 + QStringLiteral("texture\\Thumbnail.jpg"), "JFIF stock aircraft"));
    const QMap<QString, QByteArray> stock = Tree(c172);
    const QString own = Airplane(QStringLiteral("Alias Jet"));

    enum Shape { AliasPanel, ReplacedPanel, ReplacedAircraft };
    const struct {
        const char *what;
        Shape shape;
    } shapes[] = {
        {"a panel that is an alias of the C172's", AliasPanel},
        {"a panel.cfg in place of the C172's", ReplacedPanel},
        {"an aircraft.cfg in place of the C172's", ReplacedAircraft},
    };
    const struct {
        const char *what;
        qint32 method;
        bool zip;
    } methods[] = {{"deleted", 1, false}, {"moved into a folder", 3, false}, {"moved into a zip", 3, true}};
    for (const auto &s : shapes) {
        for (const auto &m : methods) {
            SCOPED_TRACE(std::string(s.what) + ", " + m.what);
            QList<InstallFileSpec> files;
            switch (s.shape) {
            case AliasPanel:
                files = {{QStringLiteral("Alias Jet/aircraft.cfg"), aircraftCfg("Alias Jet"), own},
                         {QStringLiteral("Alias Jet/panel/panel.cfg"), Alias("C172\\panel"),
                          own + QStringLiteral("panel\\")},
                         // The jet's own panel, in a folder the installation makes,
                         // has a picture (given later in Edit Panels).
                         {QStringLiteral("Alias Jet/panel.1/panel.cfg"), FullPanel("Jet"),
                          own + QStringLiteral("panel.1\\")}};
                break;
            case ReplacedPanel:
                files = {{QStringLiteral("Upgrade/panel.cfg"), FullPanel("Upgrade"),
                          c172 + QStringLiteral("panel\\")}};
                replaceAnswers << vbYes;
                break;
            case ReplacedAircraft:
                files = {{QStringLiteral("Upgrade/aircraft.cfg"), aircraftCfg("C172 Upgrade"), c172}};
                replaceAnswers << vbYes;
                break;
            }
            const qint32 key = InstallDownload(QStringLiteral("Upgrade"), files);
            ASSERT_GT(key, 0);
            if (s.shape == AliasPanel) {
                ASSERT_TRUE(WinePrefixFixture::writeFile(own + QStringLiteral("panel.1\\Thumbnail.jpg"),
                                                         "JFIF jet panel"));
            }
            const QString recreate = QStringLiteral("C:\\Recreated\\");
            const Outcome o = Remove(RemovalPlan(key), m.method, recreate, m.zip);
            EXPECT_TRUE(o.result) << o.notProcessed.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(Tree(c172), stock);
            // A picture moved into a zip is not taken from the simulator.
            if (!m.zip) {
                EXPECT_FALSE(Exists(own));
            }
            // The package holds the jet's own picture, none of the C172's.
            QStringList pictures;
            if (m.zip) {
                QDirIterator zips(WinePrefixFixture::hostPath(recreate), {QStringLiteral("*.zip")},
                                  QDir::Files);
                while (zips.hasNext())
                    for (const QString &entry : ArchiveEntries(ProgramPath_FromHostPath(zips.next())))
                        if (entry.endsWith(QStringLiteral("THUMBNAIL.JPG")))
                            pictures << entry;
            } else if (m.method == 3) {
                QDirIterator it(WinePrefixFixture::hostPath(recreate), {QStringLiteral("Thumbnail.jpg")},
                                QDir::Files, QDirIterator::Subdirectories);
                while (it.hasNext())
                    pictures << it.next().section(QLatin1Char('/'), -3).toUpper();
            }
            pictures.sort();
            const QStringList expected =
                s.shape == AliasPanel && m.method == 3
                    ? QStringList{m.zip ? QStringLiteral(
                                              "SIMOBJECTS\\AIRPLANES\\ALIAS JET\\PANEL.1\\THUMBNAIL.JPG")
                                        : QStringLiteral("ALIAS JET/PANEL.1/THUMBNAIL.JPG")}
                    : QStringList();
            EXPECT_EQ(pictures.join(QLatin1Char('|')), expected.join(QLatin1Char('|')));
            QDir(WinePrefixFixture::hostPath(recreate)).removeRecursively();
            QDir(WinePrefixFixture::hostPath(own)).removeRecursively();
        }
    }
}

} // namespace tarvo_test_RemovalSharedFiles
