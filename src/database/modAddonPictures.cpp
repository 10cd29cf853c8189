/*
 * Writes, deletes and lists picture rows on a recordset the caller has opened. Adding and updating
 * run their steps inside Guard_Step, which may run them again on a retry, so they begin by
 * checking the recordset and clearing a pending edit, and clear it again when the step has failed.
 * Both fill the row through the same helper, while listing switches to the add-on index and walks
 * the rows that share the key.
 */
#include "database/modAddonPictures.h"
#include "database/modRecordsetSteps.h"

#include "common/modArrays.h"
#include "common/modErrors.h"
#include "startup/modGlobals_App.h"

namespace {

// Must run between AddNew or Edit and Update. An update writes the key pair too, with the same
// values the row was sought by.
void fieldsWrite(CDbRecordset &rs, qint32 addonKey, const QVariant &fileKey, qint32 category, bool primary)
{
    rs.SetField(DbField_Addon_Master_Key(), addonKey);
    rs.SetField(DbField_Addon_Details_Key(), fileKey);
    rs.SetField(DbField_AddonTypeCategory(), category);
    rs.SetField(DbField_PrimaryAddonPicture(), primary);
}

} // namespace

bool AddonDetailsPicture_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs)
{
    return Addon_Database_Table_OpenAs(db, DbTable_Addon_Details_Picture(), dbOpenTable, rs);
}

bool AddonDetailsPicture_Record_Add(const CDbRecordsetPtr &rs, qint32 addonKey, const QVariant &fileKey,
                                    qint32 category, bool primary)
{
    const bool ok = Guard_Step(nullptr, [&] {
        requireOpen(rs);
        cancelPending(rs);
        rs->SetIndex(kPrimaryKey);
        rs->AddNew();
        fieldsWrite(*rs, addonKey, fileKey, category, primary);
        rs->Update();
    });
    if (!ok)
        cancelPending(rs);
    return ok;
}

bool AddonDetailsPicture_Record_Update(const CDbRecordsetPtr &rs, qint32 addonKey, const QVariant &fileKey,
                                       qint32 category, bool primary)
{
    // Kept outside the step so that a missing row (step succeeded, found False) ends as False
    // without an error, while a failed step ends as False through ok.
    bool found = false;
    const bool ok = Guard_Step(nullptr, [&] {
        requireOpen(rs);
        cancelPending(rs);
        found = seekPrimaryRow(*rs, addonKey, fileKey);
        if (!found)
            return;
        rs->Edit();
        fieldsWrite(*rs, addonKey, fileKey, category, primary);
        rs->Update();
    });
    if (!ok)
        cancelPending(rs);
    return ok && found;
}

bool AddonDetailsPicture_Record_Delete(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 fileKey)
{
    return primaryRow_Delete(rs, addonKey, fileKey, true).value_or(false);
}

bool AddonDetailsPicture_Records_Get(qint32 addonKey, QList<qint32> &fileKeys, QList<qint32> &categories,
                                     QList<bool> &primaryFlags, const CDbRecordsetPtr &rs)
{
    fileKeys = {0};
    categories = {0};
    primaryFlags = {false};
    bool found = false;
    const bool ok = Guard_Step(nullptr, [&] {
        requireOpen(rs);
        // A retried walk starts again.
        fileKeys = {0};
        categories = {0};
        primaryFlags = {false};
        found = false;
        // The used flags tell the append helpers whether the lone starting element is still a
        // placeholder: with file keys 7 and 9 the list goes {0}, {7}, {7, 9}.
        bool keysUsed = false, categoriesUsed = false, flagsUsed = false;
        rs->SetIndex(DbField_Addon_Master_Key());
        rs->Seek(QStringLiteral("="), addonKey);
        // The index keeps an add-on's rows together: the walk ends at the first other one.
        while (!rs->NoMatch() && !rs->Eof() && rs->Field(DbField_Addon_Master_Key()).toInt() == addonKey) {
            Array_Long_Append(rs->Field(DbField_Addon_Details_Key()).toInt(), fileKeys, keysUsed);
            Array_Long_Append(rs->Field(DbField_AddonTypeCategory()).toInt(), categories, categoriesUsed);
            Array_Boolean_Append(rs->Field(DbField_PrimaryAddonPicture()).toBool(), primaryFlags, flagsUsed);
            keysUsed = categoriesUsed = flagsUsed = true;
            found = true;
            rs->MoveNext();
        }
    });
    return ok && found;
}
