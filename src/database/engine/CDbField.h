#pragma once

#include <QString>
#include <QVariant>

// Field types, numbered as the stored schema numbers them.
enum DbFieldType : int {
    dbBoolean = 1,  // Yes/No; never Null, False when not written
    dbInteger = 3,  // 16-bit
    dbLong = 4,     // 32-bit
    dbDouble = 7,
    dbDate = 8,     // local date and time, kept to the millisecond
    dbText = 10,    // text of at most Size characters
    dbMemo = 12,    // text without a size limit
    dbBigInt = 16,  // 64-bit
};

// Field attributes.
enum DbFieldAttribute : int {
    dbAutoIncrField = 16,  // AutoNumber: the key is assigned when a row is begun
};

// One field of a table (or, inside an index or a relation, one key field).
struct CDbField
{
    QString Name;
    DbFieldType Type = dbText;
    int Size = 0;             // text size in characters; 0 for other types
    int Attributes = 0;       // dbAutoIncrField
    bool Required = false;
    QVariant DefaultValue;    // null: none
    QString ForeignName;      // relation fields only

    CDbField() = default;
    CDbField(const QString &name, DbFieldType type = dbText, int size = 0)
        : Name(name), Type(type), Size(type == dbText && size <= 0 ? 255 : (type == dbText ? size : 0))
    {
    }

    bool IsAutoNumber() const { return (Attributes & dbAutoIncrField) != 0; }
};
