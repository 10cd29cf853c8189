#pragma once

#include "database/engine/CDbField.h"

#include <QList>
#include <QString>

enum DbRelationAttribute : int {
    dbRelationUnique = 1,          // one-to-one
    dbRelationDontEnforce = 2,
    dbRelationUpdateCascade = 256,
    dbRelationDeleteCascade = 4096,
};

// A relation between a primary table and a foreign table. Unless
// dbRelationDontEnforce is set, a foreign row needs its primary row, and a
// primary row with related foreign rows cannot be deleted.
struct CDbRelation
{
    QString Name;
    QString Table;         // primary table
    QString ForeignTable;
    int Attributes = 0;
    QList<CDbField> Fields;  // Name in Table, ForeignName in ForeignTable

    CDbRelation() = default;
    CDbRelation(const QString &name, const QString &table, const QString &foreignTable, int attributes)
        : Name(name), Table(table), ForeignTable(foreignTable), Attributes(attributes)
    {
    }
    CDbField CreateField(const QString &name) const { return CDbField(name, dbLong); }
};
