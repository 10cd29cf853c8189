#pragma once

// Small steps that the record modules of the add-on database share.

#include "database/engine/CDbError.h"
#include "database/engine/CDbRecordset.h"

#include <QString>

// The name of every table's primary index.
inline const QString kPrimaryKey = QStringLiteral("PrimaryKey");

// Throws the engine's "object closed" error for a recordset that is not open.
inline void requireOpen(const CDbRecordsetPtr &rs)
{
    if (!rs || !rs->IsOpen())
        throw CDbError(dbErrObjectClosed, QStringLiteral("Object invalid or no longer set."));
}

// Abandons an AddNew or Edit still pending on the recordset.
inline void cancelPending(const CDbRecordsetPtr &rs)
{
    if (rs && rs->IsOpen() && rs->EditMode() != dbEditNone)
        rs->CancelUpdate();
}
