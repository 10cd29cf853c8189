/*
 * Runs the shared row steps so that callers get a result instead of an exception. The single-row
 * routines go through Guard_Step, while the bulk delete catches the error itself and stays silent.
 */
#include "database/modRecordsetSteps.h"

#include "common/TarvoError.h"
#include "common/modErrors.h"

bool primaryRow_Read(const CDbRecordsetPtr &rs, const QVariant &key1, const QVariant &key2,
                     const std::function<void(CDbRecordset &)> &read)
{
    bool found = false;
    const bool ok = Guard_Step(nullptr, [&] {
        requireOpen(rs);
        // Cleared again inside the step, so that a step that is repeated does not keep the result
        // of an earlier run.
        found = false;
        if (!seekPrimaryRow(*rs, key1, key2))
            return;
        read(*rs);
        found = true;
    });
    return ok && found;
}

std::optional<bool> primaryRow_Delete(const CDbRecordsetPtr &rs, const QVariant &key1, const QVariant &key2,
                                      bool abandonPending)
{
    bool deleted = false;
    const bool ok = Guard_Step(nullptr, [&] {
        requireOpen(rs);
        if (abandonPending)
            cancelPending(rs);
        deleted = false;
        if (!seekPrimaryRow(*rs, key1, key2))
            return;
        rs->Delete();
        deleted = true;
    });
    if (!ok)
        return std::nullopt;
    return deleted;
}

bool fileRows_Delete(const CDbRecordsetPtr &rs, qint32 addonKey, const QList<qint32> &fileKeys, QSet<qint32> &deleted)
{
    deleted.clear();
    try {
        requireOpen(rs);
        // Assigned only once the statement has returned, so after a failure the set is still
        // empty, as cleared above.
        deleted = deleteFileRows(*rs, addonKey, fileKeys);
        return true;
    } catch (const TarvoError &) {
        return false;
    }
}
