#pragma once

#include <QString>

#include <functional>

// Confinement of paths read from panel.cfg and sound.cfg. Entries, alias
// values and install subfolders in those files are outside input: what they
// resolve to is checked against the tree the configuration file lies in
// before anything is written, copied, imported or removed for them.

// The path with "/" as "\" and "." and ".." parts collapsed (never above the
// drive root); a trailing "\" is kept.
QString ConfigPath_Normalize(const QString &path);

// True when the path lies below the folder (a path equal to the folder does
// not), after both are normalised; letter case ignored. An empty folder or a
// relative path accepts nothing, and a path that leaves the folder through a
// link on the host is not below it.
bool ConfigPath_IsWithin(const QString &path, const QString &folder);
// The link-aware test of a normalised path against a folder:
// Path_IsUnderFolder, or one that answers exactly as it does.
using ConfigPath_UnderTest = std::function<bool(const QString &path, const QString &folder)>;
// The same with that test given (Path_IsUnderFolder when empty).
bool ConfigPath_IsWithin(const QString &path, const QString &folder, const ConfigPath_UnderTest &isUnder);

// True when both name the same file or folder (normalised, letter case ignored).
bool ConfigPath_IsSame(const QString &path1, const QString &path2);

// A path made ready once for many ConfigPath_IsSame comparisons (a folder
// walk compares each subfolder with several of an item's folders).
class ConfigPath_Prepared
{
public:
    explicit ConfigPath_Prepared(const QString &path);
    // ConfigPath_IsSame of both paths.
    bool IsSame(const ConfigPath_Prepared &other) const;

private:
    QString m_normal; // normalised
    qsizetype m_size = 0; // its length without trailing "\" characters
};

// An install subfolder taken from an entry, made relative: drive, leading
// separators and empty, "." and ".." parts dropped; each remaining part
// followed by "\". "" when nothing remains.
QString InstallSubfolder_Sanitize(const QString &subfolder);
