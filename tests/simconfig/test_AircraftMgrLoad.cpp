// Everything one aircraft load leaves behind, on a tree that is messy on
// purpose: every list of every load mode and option, the category folders,
// and every message, compared whole with what the walk is known to give.
#include "test_AircraftMgrSupport.h"

#include "common/modAircraftPaths.h"
#include "common/modFolderListings.h"
#include "platform/TextFile.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftMgr.h"
#include "startup/modGlobals_App.h"
#include "support/ScriptedMsgBox.h"

#include <QDir>
#include <QFile>

#include <optional>
#include <string>

namespace tarvo_test_AircraftMgrLoad {

namespace {

// Paths below SimObjects are shown as "<SO>\...".
QString shown(QString text)
{
    text.replace(SimObjectsFolder, QStringLiteral("<SO>\\"), Qt::CaseInsensitive);
    return text;
}

void dumpList(QString &out, const char *name, const QStringList &list)
{
    out += QLatin1String(name) + QStringLiteral(" (%1)\n").arg(list.size());
    for (const QString &s : list)
        out += QStringLiteral("  |") + shown(s) + QStringLiteral("|\n");
}

// Parallel lists as rows: element i of each, joined by " | " ("-" where a
// list is shorter).
void dumpRows(QString &out, const char *name, const QList<QStringList> &lists)
{
    qsizetype rows = 0;
    for (const QStringList &l : lists)
        rows = qMax(rows, l.size());
    out += QLatin1String(name) + QStringLiteral(" (%1)\n").arg(rows);
    for (qsizetype i = 0; i < rows; ++i) {
        QStringList cells;
        for (const QStringList &l : lists)
            cells.append(i < l.size() ? shown(l.at(i)) : QStringLiteral("-"));
        out += QStringLiteral("  ") + cells.join(QStringLiteral(" | ")) + QLatin1Char('\n');
    }
}

QString dumpAircraft(const CAircraftMgr &m)
{
    QString out;
    QStringList l[10];
    m.Arrays_All_Get(l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9]);
    QStringList raw[7];
    m.Arrays_AircraftStructures_Get(raw[0], raw[1], raw[2], raw[3], raw[4], raw[5], raw[6]);
    QList<qint32> states;
    m.Array_State_Get(states);
    QStringList s;
    for (qint32 v : std::as_const(states))
        s.append(QString::number(v));
    // title | file | header | manufacturer | model | variation | created by | role | category | state
    dumpRows(out, "variants", {l[0], l[1], l[2], l[3], l[4], l[5], l[7], l[8], l[9], s});
    dumpList(out, "manufacturers sorted", l[6]);
    dumpList(out, "manufacturers as found", raw[3]);
    QStringList textures;
    m.Array_sarrayAircraftTextureFolders_Get(textures);
    dumpList(out, "textures", textures);
    dumpList(out, "category folders", AircraftFolders);
    dumpList(out, "category names", AircraftFolderNames);
    return out;
}

QString dumpBoxes(const ScriptedMsgBox &boxes)
{
    QString out;
    for (const ScriptedMsgBox::Call &c : boxes.calls())
        out += QStringLiteral("box |") + c.title + QStringLiteral("| ") + shown(c.prompt) + QLatin1Char('\n');
    return out;
}

// One load with the options of Initialize; the parsed-file cache and a
// listings scope as asked.
QString load(bool onePerFile, bool identities, bool textures, bool state, bool parsedCache = true,
             bool listingsScope = false)
{
    ScriptedMsgBox boxes;
    std::optional<FolderListings_Scope> scope;
    if (listingsScope)
        scope.emplace();
    CAircraftMgr m;
    m.Initialize(onePerFile, identities, textures, state, nullptr, nullptr);
    m.boolUseParsedFileCache = parsedCache;
    if (!m.Aircraft_LoadAll(false))
        return QStringLiteral("refused");
    return dumpAircraft(m) + dumpBoxes(boxes);
}

QString loadPanelsAndSounds()
{
    ScriptedMsgBox boxes;
    QString out;
    CAircraftMgr panels;
    panels.miLoadMode = CAircraftMgr::LoadPanels;
    if (!panels.AircraftPanelSound_LoadAll(SimObjectsFolder))
        return QStringLiteral("refused");
    // name | file | alias | first window title
    dumpRows(out, "panels", {panels.msarrayPanelNames, panels.msarrayPanelConfigurationFiles,
                             panels.msarrayPanelAliases, panels.msarrayPanelFirstWindowTitles});
    CAircraftMgr sounds;
    sounds.miLoadMode = CAircraftMgr::LoadSounds;
    sounds.boolProcessSoundAI = true;
    if (!sounds.AircraftPanelSound_LoadAll(SimObjectsFolder))
        return QStringLiteral("refused");
    // name | file | alias
    dumpRows(out, "sounds", {sounds.msarraySoundNames, sounds.msarraySoundConfigurationFiles,
                             sounds.msarraySoundAliases});
    dumpRows(out, "AI sounds", {sounds.msarraySoundAINames, sounds.msarraySoundAIConfigurationFiles,
                                sounds.msarraySoundAIAliases});
    return out + dumpBoxes(boxes);
}

bool writeBytes(const QString &relative, const QByteArray &bytes)
{
    return WinePrefixFixture::writeFile(SimObjectsFolder + relative, bytes);
}

bool writeHost(const QString &relativeHost, const QByteArray &bytes)
{
    return WinePrefixFixture::writeHostFile(WinePrefixFixture::hostPath(SimObjectsFolder) + relativeHost, bytes);
}

} // namespace

class AircraftMgrLoadTest : public SimulatorTest
{
protected:
    void SetUp() override
    {
        SimulatorTest::SetUp();
        bool ok = true;
        // Sections and keys as found in published files: text before the
        // first section, a repeated section and key, blanks and tabs around
        // names, a header without its bracket, leading zeros, quotes, a
        // comment after a value, a variant with a title only, one with
        // neither, a value longer than a key read keeps.
        ok = writeBytes(QStringLiteral("Airplanes\\Odd Sections\\Aircraft.cfg"),
                        "title=Stray\r\nsim=Stray\r\n"
                        "[fltsim.0]\r\ntitle=Odd Zero\r\nsim=Odd\r\ntitle=Odd Zero Again\r\n"
                        "ui_manufacturer='Quoted Maker'\r\n ui_type =\tOdd Type ; a comment\r\n"
                        "ui_variation=\"Half quoted\r\nui_typerole=\"\"\r\nui_createdby= Somebody \r\n\r\n"
                        "[fltsim.0]\r\ntitle=Odd Zero Repeated\r\nsim=Odd\r\n\r\n"
                        "[ FLTSIM.1 ]\r\ntitle=Odd One\r\nsim=Odd\r\nUI_MANUFACTURER=quoted maker\r\n\r\n"
                        "[fltsim.2\r\ntitle=Odd Two Unclosed\r\nsim=Odd\r\n\r\n"
                        "[fltsim.003]\r\ntitle=Odd Three\r\nsim=Odd\r\n\r\n"
                        "[fltsim.4]\r\ntitle=Odd Four Title Only\r\n\r\n"
                        "[fltsim.5]\r\nui_manufacturer=Nobody\r\n\r\n"
                        "[fltsim.6]\r\ntitle=" + QByteArray(300, 'L') + "\r\nsim=Odd\r\n\r\n"
                        "[fltsim.x7]\r\ntitle=Odd Not A Variant\r\nsim=Odd\r\n\r\n"
                        "[GENERAL]\r\ncategory = Helicopter\r\n[general]\r\ncategory=Airplane\r\n") && ok;
        // Names in every letter case: a lower-case file beside an upper-case
        // one, an upper-case file alone, a second category folder that differs
        // from Airplanes only in case.
        ok = writeHost(QStringLiteral("Airplanes/Two Cases/aircraft.cfg"),
                       "[fltsim.0]\r\ntitle=Two Cases Lower\r\nsim=TwoL\r\n") && ok;
        ok = writeHost(QStringLiteral("Airplanes/Two Cases/AIRCRAFT.CFG"),
                       "[fltsim.0]\r\ntitle=Two Cases Upper\r\nsim=TwoU\r\n") && ok;
        ok = writeHost(QStringLiteral("Airplanes/Shouting/AIRCRAFT.CFG"),
                       "[FLTSIM.0]\r\nTITLE=Shouting\r\nSIM=SHOUT\r\n") && ok;
        ok = writeHost(QStringLiteral("AIRPLANES/Case Twin Category/Aircraft.cfg"),
                       "[fltsim.0]\r\ntitle=Case Twin Category\r\nsim=CTC\r\n") && ok;
        ok = writeHost(QStringLiteral("Gliders/Sailplane/Aircraft.cfg"),
                       "[fltsim.0]\r\ntitle=Sailplane\r\nsim=Sail\r\n[General]\r\nCategory=Glider\r\n") && ok;
        ok = writeHost(QStringLiteral("misc/Lower Misc/Aircraft.cfg"),
                       "[fltsim.0]\r\ntitle=Lower Misc\r\nsim=LM\r\n") && ok;
        // Aircraft.cfg, Sim.cfg and Hidden.cfg together; Sim.cfg and
        // Aircraft.cfg without a hidden one.
        ok = writeHost(QStringLiteral("Airplanes/Three Files/Aircraft.cfg"),
                       "[fltsim.0]\r\ntitle=Three Aircraft\r\nsim=Three\r\n") && ok;
        ok = writeHost(QStringLiteral("Airplanes/Three Files/Sim.cfg"),
                       "[fltsim.0]\r\ntitle=Three Sim\r\nsim=Three\r\n") && ok;
        ok = writeHost(QStringLiteral("Airplanes/Three Files/Hidden.cfg"),
                       "[fltsim.0]\r\ntitle=Three Hidden\r\nsim=Three\r\n") && ok;
        ok = writeHost(QStringLiteral("Airplanes/Sim And Aircraft/sim.cfg"),
                       "[fltsim.0]\r\ntitle=Both Sim\r\nsim=Both\r\n") && ok;
        ok = writeHost(QStringLiteral("Airplanes/Sim And Aircraft/aircraft.CFG"),
                       "[fltsim.0]\r\ntitle=Both Aircraft\r\nsim=Both\r\n") && ok;
        // Folders whose names a look-up changes or that a walk passes over:
        // trailing dot and blank, a leading dot, a folder named like the
        // file, a dangling link, a folder with files only.
        ok = writeHost(QStringLiteral("Airplanes/Dotted./Aircraft.cfg"),
                       "[fltsim.0]\r\ntitle=Dotted Host\r\nsim=Dot\r\n") && ok;
        ok = writeHost(QStringLiteral("Airplanes/Dotted/Aircraft.cfg"),
                       "[fltsim.0]\r\ntitle=Dotted Plain\r\nsim=Dot\r\n") && ok;
        ok = writeHost(QStringLiteral("Airplanes/Blank /Aircraft.cfg"),
                       "[fltsim.0]\r\ntitle=Blank Host\r\nsim=Blank\r\n") && ok;
        ok = writeHost(QStringLiteral("Airplanes/.Dot First/Aircraft.cfg"),
                       "[fltsim.0]\r\ntitle=Dot First\r\nsim=DF\r\n") && ok;
        ok = writeHost(QStringLiteral("Airplanes/Folder Named Like File/Aircraft.cfg/Aircraft.cfg"),
                       "[fltsim.0]\r\ntitle=Inside A Folder Named Aircraft.cfg\r\nsim=FN\r\n") && ok;
        ok = SimulatorFixture::link(SimObjectsFolder + QStringLiteral("Airplanes\\Dangling"),
                                    WinePrefixFixture::hostPath(SimObjectsFolder) + QStringLiteral("Nowhere")) && ok;
        ok = writeHost(QStringLiteral("Airplanes/Readme Only/readme.txt"), "nothing to load\r\n") && ok;
        // Aircraft inside another aircraft's subfolders: the filter judges
        // them by the outer folder's name.
        ok = writeHost(QStringLiteral("Airplanes/Nest Outer/Aircraft.cfg"),
                       "[fltsim.0]\r\ntitle=Nest Outer\r\nsim=Nest\r\ntexture=1\r\n"
                       "[fltsim.1]\r\ntitle=Nest Outer Blue\r\nsim=Nest\r\ntexture=Blue\r\n") && ok;
        ok = writeHost(QStringLiteral("Airplanes/Nest Outer/texture.1/Inner/Aircraft.cfg"),
                       "[fltsim.0]\r\ntitle=Nest In Texture\r\nsim=NestIn\r\n") && ok;
        ok = writeHost(QStringLiteral("Airplanes/Nest Outer/texture.Blue/thumbnail.jpg"), "JPG") && ok;
        ok = writeHost(QStringLiteral("Airplanes/Skipper/model/Deep/Aircraft.cfg"),
                       "[fltsim.0]\r\ntitle=Deep In Model\r\nsim=Deep\r\n") && ok;
        ok = writeHost(QStringLiteral("Airplanes/Filter Ends XY/Aircraft.cfg"),
                       "[fltsim.0]\r\ntitle=Ends XY\r\nsim=XY\r\n") && ok;
        ok = writeHost(QStringLiteral("Airplanes/Filter Ends xy/Aircraft.cfg"),
                       "[fltsim.0]\r\ntitle=Ends xy\r\nsim=xy\r\n") && ok;
        ok = writeHost(QStringLiteral("Airplanes/a=b/Aircraft.cfg"),
                       "[fltsim.0]\r\ntitle=Equals Folder\r\nsim=EQ\r\n") && ok;
        // Encodings and line ends: Windows-1252, UTF-16 with its mark, LF
        // only, a lone CR inside a line, an empty file.
        ok = writeHost(QStringLiteral("Airplanes/Code Page/Aircraft.cfg"),
                       "[fltsim.0]\r\ntitle=Caf\xe9 Cr\xe8me\r\nsim=CP\r\nui_manufacturer=M\xfcller\r\n") && ok;
        {
            const QString text = QStringLiteral("[fltsim.0]\r\ntitle=Wide \u00c5ngstr\u00f6m\r\nsim=Wide\r\n");
            QByteArray bytes("\xFF\xFE", 2);
            for (QChar c : text) {
                bytes.append(char(c.unicode() & 0xFF));
                bytes.append(char(c.unicode() >> 8));
            }
            ok = writeHost(QStringLiteral("Airplanes/Wide/Aircraft.cfg"), bytes) && ok;
        }
        ok = writeHost(QStringLiteral("Airplanes/Line Feeds/Aircraft.cfg"),
                       "[fltsim.0]\ntitle=Line Feeds\rInside\nsim=LF\n[fltsim.1]\ntitle=Line Feeds Two\nsim=LF") && ok;
        ok = writeHost(QStringLiteral("Airplanes/Empty File/Aircraft.cfg"), QByteArray()) && ok;
        // Panels and sounds beside them, for the other load modes.
        ok = writeHost(QStringLiteral("Airplanes/Odd Sections/panel/PANEL.CFG"),
                       "[fltsim]\r\nalias=C172\\panel\r\n") && ok;
        ok = writeHost(QStringLiteral("Airplanes/Odd Sections/sound/sound.cfg"),
                       "[fltsim]\r\nversion=1\r\n") && ok;
        ok = writeHost(QStringLiteral("Airplanes/Odd Sections/SoundAI/soundai.CFG"),
                       "[fltsim]\r\nalias=C172\\sound\r\n") && ok;
        if (!ok)
            ADD_FAILURE() << "the messy tree could not be built";

        // The filter: every kind of entry, and lines that are no entry.
        CAircraftMgr m;
        ASSERT_TRUE(SimulatorFixture::writeText(
            m.sFILE_AIRCRAFT_FILTER_EXCLUSION,
            QStringLiteral("' comment\n[EXCLUDE_BY_FOLDER_NAME]\nCSL=0\nPAI=1\nNest Outer=0\nXY=2\na=b=c\n"
                           "Skip=1 ' trailing comment\n[Other]\nDupA=0\n")));
    }
};

// What the walk gives for the tree above: with every option (each row a
// variant: title | file | header | manufacturer | model | variation | created
// by | role | category | state), then one variant per file without the
// other lists, then the panels and sounds.
const char *const kExpected = R"(variants (47)
  Case Twin Category | <SO>\AIRPLANES\Case Twin Category\Aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Equals Folder | <SO>\Airplanes\a=b\Aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Boeing 737-800 Test | <SO>\Airplanes\B737\Aircraft.cfg | fltsim.0 | Boeing | 737-800 | Test |  |  | Airplane | 1
  Cessna Skyhawk 172SP | <SO>\Airplanes\C172\Aircraft.cfg | fltsim.0 | Cessna | 172 | Paint1 |  |  | Airplane | 1
  Céssna 172 Skýhawk | <SO>\Airplanes\C172 Skyhawk\aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Café Crème | <SO>\Airplanes\Code Page\Aircraft.cfg | fltsim.0 | Müller |  |  |  |  |  | 1
  CSL Inner Jet | <SO>\Airplanes\CSL\Inner Jet\Aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Cub Repaint | <SO>\Airplanes\Cub Repaint\Aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Dotted Plain | <SO>\Airplanes\Dotted\Aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Dup Title | <SO>\Airplanes\DupA\Aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Dup Title | <SO>\Airplanes\DupB\Aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Dup Title | <SO>\Airplanes\DupC\Aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Extra 300S | <SO>\Airplanes\Extra300\Aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Ends xy | <SO>\Airplanes\Filter Ends xy\Aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Flügel Ä | <SO>\Airplanes\Flyer Ä\Aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Inside A Folder Named Aircraft.cfg | <SO>\Airplanes\Folder Named Like File\Aircraft.cfg\Aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Hidden Only | <SO>\Airplanes\HiddenOnly\Hidden.cfg | fltsim.0 |  |  |  |  |  |  | 2
  Learjet 45 | <SO>\Airplanes\Lear45\Aircraft.cfg | fltsim.0 | Learjet |  |  |  |  | Airplane | 1
  Learjet 45 Paint2 | <SO>\Airplanes\Lear45\Aircraft.cfg | fltsim.1 | learjet |  |  |  |  | Airplane | 1
  Line FeedsInside | <SO>\Airplanes\Line Feeds\Aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Line Feeds Two | <SO>\Airplanes\Line Feeds\Aircraft.cfg | fltsim.1 |  |  |  |  |  |  | 1
  Multi A | <SO>\Airplanes\Multi Variant\Aircraft.cfg | fltsim.0 | Acme |  |  |  |  | Airplane | 1
  Multi B | <SO>\Airplanes\Multi Variant\Aircraft.cfg | FLTSIM.1 | ACME |  |  |  |  | Airplane | 1
   | <SO>\Airplanes\Multi Variant\Aircraft.cfg | fltsim.2 |  |  |  |  |  | Airplane | 1
  My C172 Mod | <SO>\Airplanes\MyC172Mod\Aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Odd Zero | <SO>\Airplanes\Odd Sections\Aircraft.cfg | fltsim.0 | Quoted Maker | Odd Type | "Half quoted | Somebody |  | Helicopter | 1
  Odd One | <SO>\Airplanes\Odd Sections\Aircraft.cfg | FLTSIM.1 | quoted maker |  |  |  |  | Helicopter | 1
  Odd Two Unclosed | <SO>\Airplanes\Odd Sections\Aircraft.cfg | fltsim.2 |  |  |  |  |  | Helicopter | 1
  Odd Three | <SO>\Airplanes\Odd Sections\Aircraft.cfg | fltsim.003 |  |  |  |  |  | Helicopter | 1
  Odd Four Title Only | <SO>\Airplanes\Odd Sections\Aircraft.cfg | fltsim.4 |  |  |  |  |  | Helicopter | 1
  LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL | <SO>\Airplanes\Odd Sections\Aircraft.cfg | fltsim.6 |  |  |  |  |  | Helicopter | 1
  pai 738 | <SO>\Airplanes\pai_b738\Aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Piper Cub Addon | <SO>\Airplanes\Piper Cub Addon\Aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Shouting | <SO>\Airplanes\Shouting\AIRCRAFT.CFG | FLTSIM.0 |  |  |  |  |  |  | 1
  Both Aircraft | <SO>\Airplanes\Sim And Aircraft\aircraft.CFG | fltsim.0 |  |  |  |  |  |  | 1
  Both Sim | <SO>\Airplanes\Sim And Aircraft\sim.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Deep In Model | <SO>\Airplanes\Skipper\model\Deep\Aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Three Hidden | <SO>\Airplanes\Three Files\Hidden.cfg | fltsim.0 |  |  |  |  |  |  | 2
  Three Sim | <SO>\Airplanes\Three Files\Sim.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Twin Equal Hidden | <SO>\Airplanes\TwinEqual\Hidden.cfg | fltsim.0 |  |  |  |  |  |  | 2
  Twin Newer Hidden | <SO>\Airplanes\TwinNewerHidden\Hidden.cfg | fltsim.0 |  |  |  |  |  |  | 2
  Twin Older Visible | <SO>\Airplanes\TwinOlderHidden\Aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Two Cases Upper | <SO>\Airplanes\Two Cases\AIRCRAFT.CFG | fltsim.0 |  |  |  |  |  |  | 1
  Wide Ångström | <SO>\Airplanes\Wide\Aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Sailplane | <SO>\Gliders\Sailplane\Aircraft.cfg | fltsim.0 |  |  |  |  |  | Glider | 1
  Bell 206 | <SO>\Rotorcraft\Bell206\Sim.cfg | fltsim.0 |  |  |  |  |  |  | 1
  Robinson R22 | <SO>\Rotorcraft\Robinson_R22\Sim.cfg | fltsim.0 |  |  |  |  |  |  | 1
manufacturers sorted (7)
  ||
  |Acme|
  |Boeing|
  |Cessna|
  |Learjet|
  |Müller|
  |Quoted Maker|
manufacturers as found (7)
  |Boeing|
  |Cessna|
  ||
  |Müller|
  |Learjet|
  |Acme|
  |Quoted Maker|
textures (6)
  |<SO>\Airplanes\B737\texture\|
  |<SO>\Airplanes\C172\texture\|
  |<SO>\Airplanes\C172 Skyhawk\Texture\|
  |<SO>\Airplanes\Lear45\texture\|
  |<SO>\Airplanes\Lear45\texture.2\|
  |<SO>\Airplanes\MyC172Mod\texture\|
category folders (3)
  |<SO>\Airplanes\|
  |<SO>\Rotorcraft\|
  |<SO>\Gliders\|
category names (3)
  |Airplanes|
  |Rotorcraft|
  |Gliders|
variants (38)
  Case Twin Category | <SO>\AIRPLANES\Case Twin Category\Aircraft.cfg | fltsim.0 |  |  |  |  |  |  | 0
  Equals Folder | <SO>\Airplanes\a=b\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Boeing 737-800 Test | <SO>\Airplanes\B737\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Cessna Skyhawk 172SP | <SO>\Airplanes\C172\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Céssna 172 Skýhawk | <SO>\Airplanes\C172 Skyhawk\aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Café Crème | <SO>\Airplanes\Code Page\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  CSL Inner Jet | <SO>\Airplanes\CSL\Inner Jet\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Cub Repaint | <SO>\Airplanes\Cub Repaint\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Dotted Plain | <SO>\Airplanes\Dotted\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Dup Title | <SO>\Airplanes\DupA\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Dup Title | <SO>\Airplanes\DupB\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Dup Title | <SO>\Airplanes\DupC\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Extra 300S | <SO>\Airplanes\Extra300\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Ends xy | <SO>\Airplanes\Filter Ends xy\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Flügel Ä | <SO>\Airplanes\Flyer Ä\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Inside A Folder Named Aircraft.cfg | <SO>\Airplanes\Folder Named Like File\Aircraft.cfg\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Hidden Only | <SO>\Airplanes\HiddenOnly\Hidden.cfg | fltsim.0 | - | - | - | - | - | - | -
  Learjet 45 | <SO>\Airplanes\Lear45\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Line FeedsInside | <SO>\Airplanes\Line Feeds\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Multi A | <SO>\Airplanes\Multi Variant\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  My C172 Mod | <SO>\Airplanes\MyC172Mod\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Odd Zero | <SO>\Airplanes\Odd Sections\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  pai 738 | <SO>\Airplanes\pai_b738\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Piper Cub Addon | <SO>\Airplanes\Piper Cub Addon\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Shouting | <SO>\Airplanes\Shouting\AIRCRAFT.CFG | fltsim.0 | - | - | - | - | - | - | -
  Both Aircraft | <SO>\Airplanes\Sim And Aircraft\aircraft.CFG | fltsim.0 | - | - | - | - | - | - | -
  Both Sim | <SO>\Airplanes\Sim And Aircraft\sim.cfg | fltsim.0 | - | - | - | - | - | - | -
  Deep In Model | <SO>\Airplanes\Skipper\model\Deep\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Three Hidden | <SO>\Airplanes\Three Files\Hidden.cfg | fltsim.0 | - | - | - | - | - | - | -
  Three Sim | <SO>\Airplanes\Three Files\Sim.cfg | fltsim.0 | - | - | - | - | - | - | -
  Twin Equal Hidden | <SO>\Airplanes\TwinEqual\Hidden.cfg | fltsim.0 | - | - | - | - | - | - | -
  Twin Newer Hidden | <SO>\Airplanes\TwinNewerHidden\Hidden.cfg | fltsim.0 | - | - | - | - | - | - | -
  Twin Older Visible | <SO>\Airplanes\TwinOlderHidden\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Two Cases Upper | <SO>\Airplanes\Two Cases\AIRCRAFT.CFG | fltsim.0 | - | - | - | - | - | - | -
  Wide Ångström | <SO>\Airplanes\Wide\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Sailplane | <SO>\Gliders\Sailplane\Aircraft.cfg | fltsim.0 | - | - | - | - | - | - | -
  Bell 206 | <SO>\Rotorcraft\Bell206\Sim.cfg | fltsim.0 | - | - | - | - | - | - | -
  Robinson R22 | <SO>\Rotorcraft\Robinson_R22\Sim.cfg | fltsim.0 | - | - | - | - | - | - | -
manufacturers sorted (1)
  ||
manufacturers as found (1)
  ||
textures (1)
  ||
category folders (3)
  |<SO>\Airplanes\|
  |<SO>\Rotorcraft\|
  |<SO>\Gliders\|
category names (3)
  |Airplanes|
  |Rotorcraft|
  |Gliders|
panels (6)
  Airplanes\B737\panel\ | <SO>\Airplanes\B737\panel\Panel.cfg |  | Main Panel
  Airplanes\C172\panel\ | <SO>\Airplanes\C172\panel\Panel.cfg |  | C172 Main
  Airplanes\Cub Repaint\panel\ | <SO>\Airplanes\Cub Repaint\panel\Panel.cfg | Piper Cub Addon\panel\ | C172 Main
  Airplanes\Lear45\panel\ | <SO>\Airplanes\Lear45\panel\Panel.cfg |  | Lear Main
  Airplanes\Odd Sections\panel\ | <SO>\Airplanes\Odd Sections\panel\Panel.cfg | C172\panel\ | C172 Main
  Airplanes\Piper Cub Addon\panel\ | <SO>\Airplanes\Piper Cub Addon\panel\Panel.cfg | C172\panel\ | C172 Main
sounds (4)
  Airplanes\B737\sound\ | <SO>\Airplanes\B737\sound\Sound.cfg | 
  Airplanes\C172\sound\ | <SO>\Airplanes\C172\sound\Sound.cfg | 
  Airplanes\Odd Sections\sound\ | <SO>\Airplanes\Odd Sections\sound\Sound.cfg | 
  Airplanes\Piper Cub Addon\sound\ | <SO>\Airplanes\Piper Cub Addon\sound\Sound.cfg | C172\sound\
AI sounds (1)
  Airplanes\Odd Sections\SoundAI\ | <SO>\Airplanes\Odd Sections\SoundAI\SoundAI.cfg | C172\sound\
)";

TEST_F(AircraftMgrLoadTest, TheWholeLoadedStateOfAMessyTree)
{
    const QString all = load(false, true, true, true);
    const QString onePerFile = load(true, false, false, false);
    const QString panelsAndSounds = loadPanelsAndSounds();
    EXPECT_EQ((all + onePerFile + panelsAndSounds).toStdString(), std::string(kExpected));

    // The same walk inside a run that keeps its listings, and reading every
    // key through the aircraft entry itself.
    EXPECT_EQ(load(false, true, true, true, true, true).toStdString(), all.toStdString());
    EXPECT_EQ(load(false, true, true, true, false, false).toStdString(), all.toStdString());
    EXPECT_EQ(load(true, false, false, false, true, true).toStdString(), onePerFile.toStdString());
}

TEST_F(AircraftMgrLoadTest, AFilterFileThatCannotBeReadIsReportedAndFiltersNothing)
{
    CAircraftMgr m;
    const QString host = WinePrefixFixture::hostPath(m.sFILE_AIRCRAFT_FILTER_EXCLUSION);
    ASSERT_TRUE(QFile::remove(host));
    ASSERT_TRUE(QDir().mkpath(host)); // a folder where the file belongs
    const QString all = load(false, false, false, false);
    EXPECT_TRUE(all.contains(QStringLiteral("\n  CSL Base | ")));
    EXPECT_TRUE(all.contains(QStringLiteral("\n  Nest Outer | ")));
    EXPECT_TRUE(all.contains(QStringLiteral("\n  PAI 737 | ")));
    EXPECT_TRUE(all.endsWith(QStringLiteral("box |Error| Could not load aircraft filter exclusion list\n")))
        << all.toStdString();
}

// The first aircraft of a title, as the removal's default-aircraft check
// asks for it: the search that stops at the first of each title must name
// the file and section that a whole walk names, for every title of the tree
// and for titles written otherwise, and leave the category folders as the
// whole walk does.
TEST_F(AircraftMgrLoadTest, ASearchForTitlesFindsTheFirstAircraftAWholeWalkFinds)
{
    // One title in many places: a texture folder of an earlier aircraft, a
    // hidden twin, excluded categories, a file whose name is Sim.cfg only
    // when letter case is ignored beyond ASCII (a long s), a link to another
    // aircraft, among many files that are no configuration file.
    bool ok = true;
    for (int n = 0; n < 30; ++n)
        ok = writeHost(QStringLiteral("Airplanes/Alpha/texture.1/t%1.bmp").arg(n), "BMP") && ok;
    const std::pair<const char16_t *, const char *> files[] = {
        {u"Airplanes/Alpha/texture.1/Aircraft.cfg", "[fltsim.0]\r\ntitle=  DUP TITLE \r\nsim=AlphaTex\r\n"},
        {u"Airplanes/Alpha/Aircraft.cfg.bak", "[fltsim.0]\r\ntitle=Dup Title\r\nsim=Bak\r\n"},
        {u"Airplanes/Alpha/aircraft.cf", "[fltsim.0]\r\ntitle=Dup Title\r\nsim=Cf\r\n"},
        {u"Animals/Cow/Aircraft.cfg", "[fltsim.0]\r\ntitle=Dup Title\r\nsim=Cow\r\n"},
        {u"Boats/Ferry/Aircraft.cfg", "[fltsim.0]\r\ntitle=Ferry\r\nsim=Ferry\r\n"},
        {u"Airplanes/CSL/Dup/Aircraft.cfg", "[fltsim.0]\r\ntitle=dup title\r\nsim=CSL\r\n"},
        {u"Airplanes/0 Long S/\u017Fim.cfg", "[fltsim.0]\r\ntitle=Long S\r\nsim=LongS\r\n"},
        {u"Airplanes/0 Long S/readme.txt", "text"},
        {u"Airplanes/Zulu/Hidden.cfg", "[fltsim.0]\r\ntitle=Zulu\r\nsim=Zulu\r\n"},
        {u"Airplanes/Zulu/AIRCRAFT.cfg", "[fltsim.0]\r\ntitle=Zulu Visible\r\nsim=Zulu\r\n"},
    };
    for (const auto &[path, text] : files)
        ok = writeHost(QString::fromUtf16(path), text) && ok;
    ok = SimulatorFixture::link(SimObjectsFolder + QStringLiteral("Airplanes\\Link To Dup B"),
                                WinePrefixFixture::hostPath(SimObjectsFolder) + QStringLiteral("Airplanes/DupB")) && ok;
    ASSERT_TRUE(ok);

    struct Found {
        bool found = false;
        QString file, header;
        bool operator==(const Found &) const = default;
    };
    const auto firstOf = [](const CAircraftMgr &m, const QString &title) {
        std::unique_ptr<CAircraft> aircraft;
        qint32 index = 0;
        Found f;
        f.found = m.Aircraft_GetCAircraftGivenAircraftTitle(title, aircraft, index);
        f.file = aircraft->sConfigurationFile;
        f.header = aircraft->sHeader;
        return f;
    };

    for (const bool listingsScope : {false, true}) {
        SCOPED_TRACE(listingsScope ? "in a listings scope" : "without a listings scope");
        std::optional<FolderListings_Scope> scope;
        if (listingsScope)
            scope.emplace();
        AircraftFolders.clear();
        CAircraftMgr whole;
        ASSERT_TRUE(whole.Aircraft_LoadAll(false));
        const QStringList wholeFolders = AircraftFolders;
        ASSERT_TRUE(whole.msarrayAircraftNames.contains(QStringLiteral("Long S")));

        QStringList titles = whole.msarrayAircraftNames;
        titles << QStringLiteral("dup title") << QStringLiteral(" Dup Title ") << QStringLiteral("DUP TITLE")
               << QStringLiteral("zulu") << QStringLiteral("Nowhere To Be Found") << QString() << QStringLiteral("  ");
        titles.removeDuplicates();
        // Each title alone, then with another one sought beside it (the
        // removal asks for the startup flight's and the default aircraft's).
        for (const QString &first : std::as_const(titles)) {
            for (const QString &second :
                 {QString(), QStringLiteral("Dup Title"), QStringLiteral("Nowhere To Be Found")}) {
                SCOPED_TRACE(("'" + first + "' and '" + second + "'").toStdString());
                AircraftFolders.clear();
                CAircraftMgr search;
                ASSERT_TRUE(search.Aircraft_LoadUntilTitlesFound({first, second}));
                EXPECT_TRUE(firstOf(search, first) == firstOf(whole, first))
                    << firstOf(whole, first).file.toStdString();
                EXPECT_TRUE(firstOf(search, second) == firstOf(whole, second));
                EXPECT_EQ(AircraftFolders, wholeFolders);
            }
        }

        // The walk stops at the first aircraft of the titles sought.
        CAircraftMgr early;
        ASSERT_TRUE(early.Aircraft_LoadUntilTitlesFound({QStringLiteral("dup title")}));
        EXPECT_EQ(firstOf(early, QStringLiteral("Dup Title")).file,
                  SimObjectsFolder + QStringLiteral("Airplanes\\Alpha\\texture.1\\Aircraft.cfg"));
        EXPECT_LT(early.msarrayAircraftNames.size(), whole.msarrayAircraftNames.size());
        // A later full walk of the same manager is whole again.
        ASSERT_TRUE(early.Aircraft_LoadAll(false));
        EXPECT_EQ(early.msarrayAircraftNames, whole.msarrayAircraftNames);
    }
}

} // namespace tarvo_test_AircraftMgrLoad
