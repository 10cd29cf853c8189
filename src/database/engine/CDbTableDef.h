#pragma once

#include "database/engine/CDbField.h"
#include "database/engine/CDbIndex.h"

#include <QList>
#include <QString>

// The definition of one table: its fields in order and its indexes. A
// definition read from a database is a snapshot; one made with
// CDbDatabase::CreateTableDef is filled and then appended to the database.
struct CDbTableDef
{
    QString Name;
    QList<CDbField> Fields;
    QList<CDbIndex> Indexes;

    CDbTableDef() = default;
    explicit CDbTableDef(const QString &name) : Name(name) {}

    CDbField CreateField(const QString &name, DbFieldType type = dbText, int size = 0) const
    {
        return CDbField(name, type, size);
    }
    CDbIndex CreateIndex(const QString &name) const { return CDbIndex(name); }

    // Field or index by name (exact letter case); nullptr when there is none.
    const CDbField *Field(const QString &name) const
    {
        for (const CDbField &f : Fields)
            if (f.Name == name)
                return &f;
        return nullptr;
    }
    const CDbIndex *Index(const QString &name) const
    {
        for (const CDbIndex &i : Indexes)
            if (i.Name == name)
                return &i;
        return nullptr;
    }
};
