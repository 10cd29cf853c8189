#pragma once

#include <QString>

class CAircraft;
class CAddon_ItemGroup;

// One model.cfg of an aircraft variant: the normal and crash models named in
// its [models] section, and the collection of the model folder's files into
// an add-on group. The file is only read, never written.
class CModel
{
public:
    // Reads "normal" and "crash" of section "models"; an empty path leaves
    // both entries as they were.
    void Load();
    // The entry with ".mdl" appended unless it already ends with it.
    QString ModelFilename_Normal_Get() const;
    QString ModelFilename_Crash_Get() const;
    // Adds the files directly in the aircraft's model folder to the group:
    // every file, or only model.cfg and the two model files.
    void ModelFiles_Get(const CAircraft &clsAircraft, CAddon_ItemGroup &clsGroup, bool boolImportAllFoldersAndFiles,
                        bool boolGetSizeTotal, double &dblSizeTotal) const;

    void set_sModelEntry_Crash(const QString &value) { m_sModelEntry_Crash = value; }
    QString sModelEntry_Crash() const { return m_sModelEntry_Crash; }
    void set_sModelEntry_Normal(const QString &value) { m_sModelEntry_Normal = value; }
    QString sModelEntry_Normal() const { return m_sModelEntry_Normal; }
    void set_sConfigurationFile(const QString &value) { m_sConfigurationFile = value; }
    QString sConfigurationFile() const { return m_sConfigurationFile; }

private:
    QString m_sConfigurationFile;
    QString m_sModelEntry_Normal;
    QString m_sModelEntry_Crash;
};
