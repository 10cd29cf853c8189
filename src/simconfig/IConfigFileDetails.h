#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

// The per-file settings rows of the add-on database (tables Panel_Details
// and Sound_Details) as the panel and sound models use them. The database
// module provides an implementation over its recordsets; tests use a fake.

// One row: the suppress flag, the file's date/time and size when the flag
// was stored (a date/time the row does not hold is an invalid QDateTime, a
// missing size 0), and ten free texts.
struct ConfigFileDetailsRow
{
    bool boolSuppressErrors = false;
    QDateTime dteFileDateTime;
    qint32 lngFileSize = 0;
    QStringList sCustom = QStringList(10, QString());
};

// An open Panel_Details or Sound_Details table. Paths are passed plain; the
// implementation tokenises and lower-cases them as the table stores them.
class IConfigFileDetailsTable
{
public:
    virtual ~IConfigFileDetailsTable() = default;
    // True when the file's row exists; row filled.
    virtual bool Record_Get(const QString &configurationFile, ConfigFileDetailsRow &row) = 0;
    // True when the row existed and was rewritten.
    virtual bool Record_Update(const QString &configurationFile, const ConfigFileDetailsRow &row) = 0;
    // True when the row was added.
    virtual bool Record_Add(const QString &configurationFile, const ConfigFileDetailsRow &row) = 0;
};

// An open add-on database, as far as the configuration models need it.
class IConfigFileDetailsDatabase
{
public:
    virtual ~IConfigFileDetailsDatabase() = default;
    // nullptr when the table does not open (the implementation reports why).
    virtual std::unique_ptr<IConfigFileDetailsTable> PanelDetails_Table_Open() = 0;
    virtual std::unique_ptr<IConfigFileDetailsTable> SoundDetails_Table_Open() = 0;
};
