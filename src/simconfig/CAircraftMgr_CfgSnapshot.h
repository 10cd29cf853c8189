#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// One aircraft configuration file read once and answered key by key with the
// semantics of the single-key profile routines (INI_Profile_GetSectionNames,
// INI_Profile_ReadKey): the first section of a name, the first key of a name
// in it (letter case ignored), the value trimmed, one pair of enclosing
// quotes removed, cut to the buffer, then without its comment.
//
// The aircraft walk reads a handful of keys of every variant of every file;
// reading the file once per key made the walk many times slower than reading
// the tree. The walk uses this snapshot; everything that edits files goes
// through CAircraft and the profile routines.
class CAircraftCfgSnapshot
{
public:
    // False when the file cannot be read (then every key reads as missing).
    bool Load(const QString &configurationFile);

    // Section names in file order, each once (as INI_Profile_GetSectionNames).
    const QStringList &SectionNames() const { return m_sectionNames; }
    bool HasSection(const QString &section) const;
    // As INI_Profile_ReadKey with an empty default.
    QString ReadKey(const QString &section, const QString &key, int bufferSize = 255) const;

private:
    struct Section {
        QHash<QString, QString> values; // folded key -> raw value (trimmed)
    };
    QStringList m_sectionNames;
    QHash<QString, Section> m_sections; // folded section name -> first occurrence
};
