/*
 * Picks effect file names out of single lines of an aircraft configuration file. Each
 * Load_GetEffects handler first drops lines that are no key/value pair, then finds the field its
 * section uses and hands it to effect_Append. That helper alone decides what enters the list, so
 * the rules on numbers, extension, folder and duplicates are the same for the three sections.
 */
#include "simconfig/modAircraftFiles.h"

#include "common/modArrays.h"
#include "common/modPaths.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"

namespace {

void effect_Append(const QString &name, QStringList &effects)
{
    const QString trimmed = name.trimmed();
    if (!EffectEntry_IsFileName(trimmed))
        return;
    // The extension is added before the duplicate test, so "fx_wake" and "fx_wake.fx" count as one
    // entry.
    const QString file = FileName_Extension_Ensure(trimmed, QStringLiteral(".fx"));
    if (!FileName_StaysInFolder(EffectsFolder, file))
        return;
    Array_Item_AppendUnique(file, effects);
}

// The line without one trailing ",", split at ",".
QStringList fields_Get(const QString &line)
{
    QString text = line.trimmed();
    // Without this a closing comma would add an empty last field and raise the field count the
    // callers test.
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text.split(QLatin1Char(','));
}

bool hasKeyValue(const QString &line)
{
    QString key, value;
    return INI_Line_SplitKeyValue(line, key, value);
}

} // namespace

bool FileName_StaysInFolder(const QString &folder, const QString &name)
{
    if (folder.trimmed().isEmpty() || name.trimmed().isEmpty())
        return false;
    return Path_IsUnderFolder(Path_AddBackslash(folder) + name, folder);
}

bool EffectEntry_IsFileName(const QString &entry)
{
    const QString text = entry.trimmed();
    if (text.isEmpty())
        return false;
    bool number = false;
    // Only the success flag matters: "2.0" and "1e3" are numbers, "fx_wake" is not.
    text.toDouble(&number);
    return !number;
}

void Load_GetEffects_Lights(const QString &line, QStringList &effects)
{
    // The legend line beginning "Types: 1=" contains an equals sign too, so it is ruled out by its
    // text.
    if (!hasKeyValue(line) || line.trimmed().startsWith(QLatin1String("Types: 1="), Qt::CaseInsensitive))
        return;
    // The fifth field of the line as fields_Get splits it, found in place.
    QStringView text = QStringView(line).trimmed();
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    // Skips four commas: in "light.0 = 3, -37.5, 0, 3.7, fx_navred" start ends up just after
    // "3.7,". A line with fewer commas has no fifth field and adds nothing.
    qsizetype start = 0;
    for (int field = 0; field < 4; ++field) {
        const qsizetype comma = text.indexOf(QLatin1Char(','), start);
        if (comma < 0)
            return;
        start = comma + 1;
    }
    const qsizetype end = text.indexOf(QLatin1Char(','), start);
    const QStringView fifth = end < 0 ? text.mid(start) : text.mid(start, end - start);
    if (!fifth.trimmed().isEmpty())
        effect_Append(fifth.toString(), effects);
}

void Load_GetEffects_Effects(const QString &line, QStringList &effects)
{
    if (!hasKeyValue(line))
        return;
    // "water_effect = fx_spray, 1" is cut to "water_effect = fx_spray", whose last part is the
    // effect name.
    const QString beforeComma = line.section(QLatin1Char(','), 0, 0);
    const QStringList parts = beforeComma.split(QLatin1Char('='));
    if (parts.size() < 2)
        return;
    const QString last = parts.last().trimmed();
    const QString key = parts.first().trimmed();
    if (last.isEmpty() || key.compare(QLatin1String("windshield_rain_effect_available"), Qt::CaseInsensitive) == 0)
        return;
    effect_Append(last, effects);
}

void Load_GetEffects_SmokeSystem(const QString &line, QStringList &effects)
{
    if (!hasKeyValue(line))
        return;
    const QStringList fields = fields_Get(line);
    if (fields.size() < 4 || fields.at(3).trimmed().isEmpty())
        return;
    QString name = fields.at(3).trimmed();
    // In "smoke.0 = 1, -6.5, 0.0, 2.0, fx_smoke_w" the fourth field is 2.0, so the fifth is taken.
    // If there is no fifth, the number stays and effect_Append rejects it.
    if (!EffectEntry_IsFileName(name) && fields.size() >= 5 && !fields.at(4).trimmed().isEmpty())
        name = fields.at(4).trimmed();
    effect_Append(name, effects);
}
