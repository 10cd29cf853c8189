#pragma once

#include "database/engine/CDbField.h"

#include <QList>
#include <QString>

// One named index of a table. Text fields compare without regard to case.
struct CDbIndex
{
    QString Name;
    bool Primary = false;
    bool Unique = false;
    bool IgnoreNulls = false;  // rows with a Null key field are left out of the index order
    QList<CDbField> Fields;    // key fields in key order (Name and Required)

    CDbIndex() = default;
    explicit CDbIndex(const QString &name) : Name(name) {}

    // Creates a key field for this index (append it to Fields).
    CDbField CreateField(const QString &name, DbFieldType type = dbText, int size = 0) const
    {
        return CDbField(name, type, size);
    }
    QStringList FieldNames() const
    {
        QStringList names;
        for (const CDbField &f : Fields)
            names << f.Name;
        return names;
    }
};
