#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Profile files (the classic per-key INI access) on top of the text-file
// layer, with the semantics programs expect from the system's functions:
//
// Reading takes the first section and, in it, the first key whose names match
// (letter case ignored; lines are trimmed of blanks, ";" lines are comments).
// The value is trimmed, one pair of enclosing quotes ("..." or '...') is
// removed, and the result is cut to bufferSize - 1 characters. A missing file,
// section or key gives the default, cut the same way.
//
// Writing replaces the key's line in place, puts a missing key after the last
// key line of the section, appends a missing section at the end of the file
// and creates a missing file; it changes no other line, and writes the file
// back in its own encoding and line end (a new file, one the simulator reads,
// is Windows-1252 with CR LF). A file that is there but cannot be read, or
// cannot be written back as it was read, is never written: the write fails,
// and the first such failure for a file is reported in a message that names
// the file and its folder.

QString Profile_GetString(const QString &section, const QString &key, const QString &defaultText, int bufferSize,
                          const QString &file);
// Section names in file order, each once.
QStringList Profile_GetSectionNames(const QString &file);
// Key names of the first matching section, in file order.
QStringList Profile_GetKeyNames(const QString &section, const QString &file);

bool Profile_WriteString(const QString &section, const QString &key, const QString &value, const QString &file);
// Deletes the key's line (True also when there was nothing to delete).
bool Profile_DeleteKey(const QString &section, const QString &key, const QString &file);
// Deletes every occurrence of the section with its lines.
bool Profile_DeleteSection(const QString &section, const QString &file);

// One profile file read once and answered key by key with the semantics of
// Profile_GetString and Profile_GetSectionNames, for a caller that reads many
// keys of one file (a whole-file read per key made large files slow).
//
// Names and values are views into the text it holds; a copy shares that text.
// A section or key is found by comparing names (a few per file, mostly
// ASCII); files with many sections, and sections with many keys, get an index.
class ProfileSnapshot
{
    struct Section;

public:
    // False when the file cannot be read (then every key reads as missing).
    bool Load(const QString &file);
    // The same for a caller that knows the host path behind the program path
    // (file names the file in messages); the file is read as it is now, past
    // the cache of the file read last.
    bool LoadHost(const QString &hostPath, const QString &file);
    // The same from lines already read.
    void Parse(const QStringList &lines);

    // Section names in file order, each once.
    const QStringList &SectionNames() const { return m_sectionNames; }
    bool HasSection(const QString &section) const;
    // As Profile_GetString.
    QString GetString(const QString &section, const QString &key, const QString &defaultText,
                      int bufferSize) const;

    // One section found once for reading several of its keys (every key of a
    // missing section reads as missing). Valid while the snapshot lives and
    // is not loaded again; reading changes nothing, so threads may share it.
    class SectionKeys
    {
    public:
        // As GetString on the section.
        QString GetString(const QString &key, const QString &defaultText, int bufferSize) const;

    private:
        friend class ProfileSnapshot;
        const ProfileSnapshot *m_file = nullptr;
        const Section *m_section = nullptr;
    };
    SectionKeys Keys_Get(const QString &section) const;

private:
    struct Key {
        QStringView name;
        QStringView value; // trimmed; null for a line without "="
    };
    // The first occurrence of a section: its keys are m_keys[firstKey, endKey).
    struct Section {
        QStringView name;
        qsizetype firstKey = 0;
        qsizetype endKey = 0;
        QHash<QString, qsizetype> byKey; // folded key -> first index, for large sections only
    };

    void clear();
    void parseText(const QString &text);
    void addLine(QStringView line, bool &inFirstOccurrence);
    void finish();
    const Section *findSection(QStringView name) const;
    const Key *findKey(const Section &section, QStringView name) const;

    // What the views point into: the whole text, or the lines it was given.
    QString m_text;
    QStringList m_lines;
    QStringList m_sectionNames;
    QList<Section> m_sections;
    QList<Key> m_keys;
    QHash<QString, qsizetype> m_bySection; // folded name -> index, for files with many sections only
};
