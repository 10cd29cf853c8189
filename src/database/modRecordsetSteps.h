#pragma once

// Small steps that the record modules of the add-on database share.

#include "database/engine/CDbError.h"
#include "database/engine/CDbRecordset.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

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

// Seeks the row of the two-field primary index; true when it was found. A
// date that could not be read (a damaged row's) names no row.
inline bool seekPrimaryRow(CDbRecordset &rs, const QVariant &key1, const QVariant &key2)
{
    rs.SetIndex(kPrimaryKey);
    if (key2.typeId() == QMetaType::QDateTime && !key2.toDateTime().isValid())
        return false;
    rs.Seek(QStringLiteral("="), key1, key2);
    return !rs.NoMatch() && !rs.Eof();
}

// Deletes, in one statement, the add-on's rows whose file key (the second
// field of the primary index) is one of fileKeys; the keys whose row went.
inline QSet<qint32> deleteFileRows(CDbRecordset &rs, qint32 addonKey, const QList<qint32> &fileKeys)
{
    rs.SetIndex(kPrimaryKey);
    QVariantList values;
    values.reserve(fileKeys.size());
    for (const qint32 key : fileKeys)
        values << key;
    QSet<qint32> deleted;
    for (const QVariant &key : rs.Delete_WhereKeyIn({addonKey}, values))
        deleted.insert(key.toInt());
    return deleted;
}

// The row of the two-field primary index, under the error reporter (a
// failure is shown there).

// Reads the row: read runs on it when there is one. False when there is none
// or the reading failed.
bool primaryRow_Read(const CDbRecordsetPtr &rs, const QVariant &key1, const QVariant &key2,
                     const std::function<void(CDbRecordset &)> &read);
// Deletes the row (abandonPending: an AddNew or Edit still pending is
// abandoned first): nullopt when it failed, else whether there was a row.
std::optional<bool> primaryRow_Delete(const CDbRecordsetPtr &rs, const QVariant &key1, const QVariant &key2,
                                      bool abandonPending = false);

// deleteFileRows on a recordset that must be open. False, with nothing
// deleted and nothing reported, when the statement failed: the callers then
// delete the rows one at a time, which reports each failure.
bool fileRows_Delete(const CDbRecordsetPtr &rs, qint32 addonKey, const QList<qint32> &fileKeys, QSet<qint32> &deleted);
