#include "addonmodel/modAddonFileKinds.h"

#include "addonmodel/AddonModelSupport.h"
#include "addonmodel/CAddon_Item.h"

#include <QHash>

#include <array>


namespace {

struct Ending {
    const char *text;
    qint32 kind;
};

// Endings tried by the first stage, in order. Most are compared with the last
// four characters; ".me" with the last three and ".mpeg" with the last five.
const Ending kStageOneEndings[] = {
    {".air", 1},  {".mpi", 2},  {".nmp", 3},  {".mdl", 4},  {".cdp", 5},  {".adv", 7},  {".fsp", 8},
    {".bmp", 9},  {".brf", 10}, {".gau", 11}, {".stn", 12}, {".flt", 13}, {".pln", 14}, {".bgl", 17},
    {".xcl", 17}, {".wav", 18}, {".mp3", 18}, {".wma", 18}, {".vid", 19}, {".fsr", 19},
    // documents
    {".doc", 20}, {".txt", 20}, {".diz", 20}, {".me", 20},  {".wri", 20}, {".1st", 20}, {".rtf", 20},
    {".wps", 20}, {".2nd", 20}, {".now", 20}, {".htm", 20}, {"html", 20}, {".hlp", 20}, {".pdf", 20},
    {".cfg", 20}, {".log", 20}, {".css", 20},
    // movies
    {".asf", 38}, {".avi", 38}, {".mov", 38}, {".mpg", 38}, {".mpeg", 38}, {".wmv", 38}, {".flv", 38},
    {".swf", 38},
    // other files
    {".zip", 21}, {".rar", 21}, {".arc", 21}, {".arj", 21}, {".com", 21}, {".bat", 21}, {".exe", 21},
    {".bas", 21}, {".ini", 21}, {".gif", 21}, {".tif", 21}, {".jpg", 21}, {".xls", 21}, {".mid", 21},
    {".mp2", 21}, {".pic", 21}, {".wk1", 21}, {".lst", 21}, {".pcx", 21}, {".url", 21}, {".lnk", 21},
    {".tvb", 21}, {".png", 21},
    // the rest
    {".dll", 22}, {".ttf", 23}, {".cab", 24}, {".xml", 25}, {".wtb", 26}, {".dds", 27}, {".rwd", 42},
};

const Ending kStageTwoEndings[] = {{".fx", 28}, {".ll", 29}, {".wx", 30}, {".dp", 31}, {".wt", 32}};

const Ending kConfigurationNames[] = {
    {"aircraft.cfg", 34}, {"model.cfg", 35}, {"panel.cfg", 36},  {"sound.cfg", 37},
    {"texture.cfg", 40},  {"soundai.cfg", 39}, {"sim.cfg", 41}, {"hidden.cfg", 34},
};

const std::array<const char *, 43> kKindNames = {
    "(Unknown)",
    "Aircraft",
    "Aircraft Animator Moving Parts",
    "Aircraft Animator Model",
    "Aircraft Model",
    "Cached Weapon Damage Profile",
    "Global Campaign Information",
    "Adventure",
    "Adventure Source",
    "Bitmap Image",
    "Briefing",
    "Panel Gauge",
    "Situation",
    "Flight",
    "Flight Plan",
    "Dynamic Mission Elements",
    "Mission",
    "Scenery",
    "Sound",
    "Video",
    "Document",
    "Other",
    "Dynamic Link Library",
    "Font",
    "Cabinet Archive",
    "XML File",
    "Weather Theme Binary",
    "Texture",
    "Effects",
    "Landing Lights Source",
    "Weather Resource",
    "Weapon Damage Profile",
    "Weather Theme",
    "Aircraft Texture",
    "Aircraft Configuration",
    "Model Configuration",
    "Panel Configuration",
    "Sound Configuration",
    "Movie",
    "Sound A.I. Configuration",
    "Texture Configuration",
    "Sim Configuration",
    "Reward",
};

bool NameIsOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

bool CaptionIs(const QString &caption, const QString &expected)
{
    return caption.compare(expected, Qt::CaseInsensitive) == 0;
}

QString KeyCaption(const char *prefix, qint32 key)
{
    return QLatin1String(prefix) + QString::number(key);
}

// The type test of the file lists: every file for category 99; otherwise the
// file's own category must be the list's, and a texture must belong to no
// aircraft, panel or sound.
bool TypeTest(const CAddon_Item &item, qint32 category)
{
    if (category == AddonItemCategory_All)
        return true;
    if (item.AnalyzeType() != category)
        return false;
    if (category == AddonItemCategory_Texture)
        return !item.IsMappedToAircraft() && !item.IsMappedToPanel() && !item.IsMappedToSound();
    return true;
}

bool OtherOrAll(const QString &caption)
{
    return CaptionIs(caption, QStringLiteral("Other")) || CaptionIs(caption, QStringLiteral("All"));
}

bool PictureViewMatches(const CAddon_Item &item, qint32 category, qint32 filter)
{
    if (filter == 0)
        return TypeTest(item, category);
    if (!File_IsImage(item.sName))
        return false;
    const bool mapped = item.IsMappedToAircraft() || item.IsMappedToPanel();
    switch (filter) {
    case 3:
        return true;
    case 2:
        return mapped;
    case 1:
        return (File_IsJPG(item.sName) || File_IsGIF(item.sName)) && !mapped;
    case 4:
        return File_IsBMP(item.sName) && !mapped;
    default:
        return false;
    }
}

} // namespace

namespace {

// The last four characters of a name packed into one number, or 0 for a
// shorter name. Endings of four characters are found by this number.
quint64 LastFour_Packed(QStringView name)
{
    if (name.size() < 4)
        return 0;
    quint64 packed = 0;
    for (QChar c : name.right(4))
        packed = (packed << 16) | c.unicode();
    return packed;
}

// The four-character endings of the first stage by packed value, each with
// the kind of its first entry in the list. No other ending can match a name
// that one of these matches (".me" and ".mpeg" cannot end a name that ends
// in ".xxx" or "html"), so the first matching entry is the one found here.
const QHash<quint64, qint32> &StageOneFourCharacterKinds()
{
    static const QHash<quint64, qint32> table = [] {
        QHash<quint64, qint32> t;
        for (const Ending &e : kStageOneEndings) {
            const QString text = QLatin1String(e.text);
            if (text.size() == 4 && !t.contains(LastFour_Packed(text)))
                t.insert(LastFour_Packed(text), e.kind);
        }
        return t;
    }();
    return table;
}

// The kind the first stage's endings give the lower-case name, 0 for none.
qint32 StageOne_Kind(QStringView name)
{
    const qint32 kind = StageOneFourCharacterKinds().value(LastFour_Packed(name), 0);
    if (kind != 0)
        return kind;
    for (const Ending &e : kStageOneEndings) {
        const QLatin1String ending(e.text);
        if (ending.size() != 4 && name.endsWith(ending))
            return e.kind;
    }
    return 0;
}

bool IsAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// A comparison of the lower-case name with a lower-case ASCII text that
// ignores letter case. A name of ASCII characters alone is already in the
// form the comparison would bring it to.
bool LowerName_Is(const QString &name, bool ascii, QLatin1String text)
{
    if (ascii)
        return name == text;
    return name.compare(text, Qt::CaseInsensitive) == 0;
}

// The name in lower case, as QString::toLower gives it; a name of ASCII
// characters alone has only A to Z to lower.
QString LowerCase(const QString &text, bool &ascii)
{
    ascii = IsAscii(text);
    if (!ascii) {
        QString lower = text.toLower();
        ascii = IsAscii(lower);
        return lower;
    }
    qsizetype i = 0;
    while (i < text.size() && !(text.at(i) >= QLatin1Char('A') && text.at(i) <= QLatin1Char('Z')))
        ++i;
    if (i == text.size())
        return text;
    QString lower = text;
    QChar *data = lower.data();
    for (; i < lower.size(); ++i)
        if (data[i] >= QLatin1Char('A') && data[i] <= QLatin1Char('Z'))
            data[i] = QChar(char16_t(data[i].unicode() + ('a' - 'A')));
    return lower;
}

} // namespace

void AddonFileType_Determine(CAddon_Item &item)
{
    bool ascii = false;
    const QString name = LowerCase(item.sName, ascii);

    // Stage 1: endings; a name no ending matches is a thumbnail cache or a texture.
    qint32 kind = StageOne_Kind(name);
    if (kind == 0) {
        const bool cache = LowerName_Is(name, ascii, QLatin1String("thumbs.db"))
                           || LowerName_Is(name, ascii, QLatin1String("pspbrwse.jbf"));
        kind = cache ? 21 : 27;
    }

    // Stage 2: two-letter endings replace what stage 1 found. Each begins
    // with the dot.
    if (name.size() >= 3 && name.at(name.size() - 3) == QLatin1Char('.')) {
        for (const Ending &e : kStageTwoEndings) {
            if (QStringView(name).right(3) == QLatin1String(e.text)) {
                kind = e.kind;
                break;
            }
        }
    }

    // Stage 3: a three-letter extension ending in "af" is an aircraft texture.
    if (name.size() >= 4 && QStringView(name).right(2) == QLatin1String("af") && name.at(name.size() - 4) == QLatin1Char('.')) {
        item.enumAddonFileType(33);
        return;
    }

    // Stage 4: configuration files by their whole name. Each ends in ".cfg":
    // a name of ASCII characters alone needs that ending to be one of them.
    if (!ascii || name.endsWith(QLatin1String(".cfg"))) {
        for (const Ending &e : kConfigurationNames) {
            if (LowerName_Is(name, ascii, QLatin1String(e.text))) {
                kind = e.kind;
                break;
            }
        }
    }
    item.enumAddonFileType(kind);
}

bool AddonFileType_IsUnmatched(CAddon_Item &item)
{
    return item.enumAddonFileType() == 27 && !item.sName.endsWith(QLatin1String(".dds"), Qt::CaseInsensitive);
}

QString AddonFileType_Name_FromCode(qint32 code)
{
    if (code < 1 || code >= qint32(kKindNames.size()))
        return QStringLiteral("(Unknown)");
    return QLatin1String(kKindNames[code]);
}

QString AddonFileType_Name_Get(CAddon_Item &item)
{
    return AddonFileType_Name_FromCode(item.enumAddonFileType());
}

QString FileType_Name_GetFromFilename(const QString &fileName)
{
    CAddon_Item probe;
    probe.sName = fileName.toLower();
    return AddonFileType_Name_Get(probe);
}

bool File_IsImage_NotBitmapType(const QString &fileName)
{
    return File_IsImage(fileName) && FileType_Name_GetFromFilename(fileName) != QLatin1String("Bitmap Image");
}

bool File_IsDocumentType(const QString &fileName)
{
    return FileType_Name_GetFromFilename(fileName) == QLatin1String("Document");
}

bool AddonFileType_RenameIsSafe(const QString &fileName)
{
    return NameIsOneOf(FileType_Name_GetFromFilename(fileName),
                       {"Aircraft Animator Moving Parts", "Aircraft Animator Model", "Adventure", "Adventure Source",
                        "Situation", "Flight", "Flight Plan", "Mission", "Video", "Document", "Other", "Movie",
                        "Landing Lights Source", "Global Campaign Information", "Briefing",
                        "Dynamic Mission Elements"});
}

bool AddonFile_IsAircraftKind(const QString &fileName)
{
    return NameIsOneOf(FileType_Name_GetFromFilename(fileName),
                       {"Aircraft", "Aircraft Model", "Aircraft Texture", "Aircraft Configuration",
                        "Model Configuration", "Effects", "Sim Configuration"});
}

bool AddonFile_IsPanelKind(const QString &fileName)
{
    return NameIsOneOf(FileType_Name_GetFromFilename(fileName),
                       {"Panel Gauge", "Panel Configuration", "Cabinet Archive", "XML File"});
}

bool AddonFile_IsTextureKind(const QString &fileName)
{
    return NameIsOneOf(FileType_Name_GetFromFilename(fileName), {"Texture", "Aircraft Texture", "Bitmap Image"});
}

bool AddonFile_IsSceneryKind(const QString &fileName)
{
    return FileType_Name_GetFromFilename(fileName) == QLatin1String("Scenery");
}

bool AddonFile_IsSoundKind(const QString &fileName)
{
    return NameIsOneOf(FileType_Name_GetFromFilename(fileName), {"Sound", "Sound Configuration"});
}

bool AddonItem_Category_Matches(CAddon_Item &item, bool boolGroupView, qint32 lngItemCategory,
                                const QString &sGroupCaption, qint32 lngPictureFilter)
{
    if (!boolGroupView)
        return PictureViewMatches(item, lngItemCategory, lngPictureFilter);

    const QString &caption = sGroupCaption;
    const bool all = CaptionIs(caption, QStringLiteral("All"));

    switch (lngItemCategory) {
    case AddonItemCategory_Aircraft: {
        if (item.IsMappedToAircraft() && !item.IsMappedToPanel() && !item.IsMappedToSound()) {
            const qint32 type = item.AnalyzeType();
            if (type == AddonItemCategory_Sound || type == AddonItemCategory_Panel)
                return false;
            const QString groupKey = QString::number(item.lngKey_AssociatedAircraftGroup) + QLatin1Char('-')
                                     + QString::number(item.lngKey_AssociatedAircraft);
            return all || CaptionIs(caption, groupKey);
        }
        return OtherOrAll(caption) && TypeTest(item, lngItemCategory);
    }
    case AddonItemCategory_Panel: {
        const qint32 kind = item.enumAddonFileType();
        const bool gaugeKind = kind == 11 || kind == 22 || kind == 24 || kind == 25;
        if (gaugeKind && (kind == 11 || item.IsMappedToPanel())) {
            if (CaptionIs(caption, QStringLiteral("Gauges")))
                return TypeTest(item, lngItemCategory);
            return all;
        }
        if (item.IsMappedToPanel()) {
            const qint32 type = item.AnalyzeType();
            if (type == AddonItemCategory_Aircraft || type == AddonItemCategory_Sound)
                return false;
            return all || CaptionIs(caption, KeyCaption("Panel ", item.lngKey_AssociatedPanel));
        }
        return OtherOrAll(caption) && TypeTest(item, lngItemCategory);
    }
    case AddonItemCategory_Scenery:
        if (item.IsMappedToSceneryGroup())
            return all || CaptionIs(caption, KeyCaption("Scenery Group ", item.lngKey_AssociatedSceneryGroup));
        return OtherOrAll(caption) && TypeTest(item, lngItemCategory);
    case AddonItemCategory_Sound: {
        if (item.IsMappedToMissionsGroup())
            return false;
        if (item.IsMappedToSound()) {
            const qint32 type = item.AnalyzeType();
            if (type == AddonItemCategory_Aircraft || type == AddonItemCategory_Panel)
                return false;
            return all || CaptionIs(caption, KeyCaption("Sound ", item.lngKey_AssociatedSound));
        }
        return OtherOrAll(caption) && TypeTest(item, lngItemCategory);
    }
    case AddonItemCategory_Texture:
        if (item.IsMappedToTextureGroup()) {
            if (item.IsMappedToAircraft() || item.IsMappedToPanel())
                return false;
            return all || CaptionIs(caption, KeyCaption("Texture Group ", item.lngKey_AssociatedTextureGroup));
        }
        return OtherOrAll(caption) && TypeTest(item, lngItemCategory);
    case AddonItemCategory_Missions:
        if (item.IsMappedToMissionsGroup())
            return all || CaptionIs(caption, KeyCaption("Mission Group ", item.lngKey_AssociatedMissionsGroup));
        return all && TypeTest(item, lngItemCategory);
    case AddonItemCategory_AITraffic:
        if (item.IsMappedToAFCADGroup())
            return all || CaptionIs(caption, KeyCaption("AFCAD ", item.lngKey_AssociatedAFCADGroup));
        if (item.IsMappedToTrafficToolsGroup())
            return all || CaptionIs(caption, KeyCaption("Flight Plan ", item.lngKey_AssociatedTrafficToolsGroup));
        return false;
    case AddonItemCategory_Other: {
        if (item.IsMappedToPanel() || item.IsMappedToAircraft() || item.IsMappedToSound()
            || item.IsMappedToMissionsGroup())
            return false;
        // Captions of this category are compared exactly.
        const qint32 type = item.AnalyzeType();
        if (caption == QLatin1String("Documentation"))
            return type == AddonItemCategory_Document;
        if (caption == QLatin1String("Movies"))
            return type == AddonItemCategory_Movies;
        if (caption == QLatin1String("Other"))
            return type == AddonItemCategory_Other;
        if (caption == QLatin1String("All"))
            return type == AddonItemCategory_Document || type == AddonItemCategory_Movies
                   || type == AddonItemCategory_Other;
        return false;
    }
    default:
        return false;
    }
}
