#include "database/modFolderRenameDb.h"
#include "database/modRecordsetSteps.h"

#include "common/modErrors.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "database/modAddonDatabase.h"
#include "database/modConfigFileRecords.h"
#include "database/modSceneryLibraryDb.h"
#include "database/modSoundSettings.h"

#include <functional>

namespace {

// Visits every row of the recordset, running the row's step under the
// guard. False when a step failed (the walk goes on with the next row) or
// when the walk itself could not go on.
bool rowsWalk(const CDbRecordsetPtr &rs, const std::function<void(CDbRecordset &)> &rowStep)
{
    bool ok = true;
    bool more = false;
    if (!Guard_Step(nullptr, [&] {
            rs->MoveFirst();
            more = !rs->Eof();
        }))
        return false;
    while (more) {
        if (!Guard_Step(nullptr, [&] {
                cancelPending(rs);
                rowStep(*rs);
            })) {
            ok = false;
            cancelPending(rs);
        }
        if (!Guard_Step(nullptr, [&] {
                rs->MoveNext();
                more = !rs->Eof();
            }))
            return false;
    }
    return ok;
}

QString renameFieldText(const CDbRecordset &rs, const QString &name)
{
    return rs.Field(name).toString();
}

// Every occurrence of `from` replaced by `to`, letter case ignored in the search.
QString replaceAllNoCase(const QString &text, const QString &from, const QString &to)
{
    QString out = text;
    out.replace(from, to, Qt::CaseInsensitive);
    return out;
}

// Addon_Details: both folders of every row. The token form of a folder ends
// with "\", so a match is always a whole folder.
bool detailsRewrite(const CDbDatabasePtr &db, const QString &oldToken, const QString &newToken)
{
    CDbRecordsetPtr rs;
    if (!AddonDetails_Dynaset_Open(db, rs))
        return false;
    const QStringList fields{QStringLiteral("Installed_To_Location"), QStringLiteral("Preferred_Install_To_Location")};
    const bool ok = rowsWalk(rs, [&](CDbRecordset &row) {
        for (const QString &field : fields) {
            const QString value = renameFieldText(row, field);
            if (!Db_Text_Trim(value).contains(oldToken, Qt::CaseInsensitive))
                continue;
            row.Edit();
            row.SetField(field, Db_Text_Trim(replaceAllNoCase(value, oldToken, newToken)));
            row.Update();
        }
    });
    Addon_Database_Recordset_Close(rs);
    return ok;
}

// One settings table: every key of a configuration file below the old
// folder. A stale row already standing under the new key gives way.
bool settingsRewrite(const CDbDatabasePtr &db, const QString &table, const QString &keyField,
                     const QString &sectionField, const std::function<bool(CDbRecordsetPtr &)> &dynasetOpen,
                     const QString &oldToken, const QString &newToken)
{
    CDbRecordsetPtr rs, seeker;
    if (!dynasetOpen(rs))
        return false;
    if (!Addon_Database_Table_OpenAs(db, table, dbOpenTable, seeker)) {
        Addon_Database_Recordset_Close(rs);
        return false;
    }
    const QString oldKey = oldToken.toLower();
    const QString newKey = newToken.toLower();
    const bool ok = rowsWalk(rs, [&](CDbRecordset &row) {
        const QString value = renameFieldText(row, keyField);
        if (!Db_Text_Trim(value).toLower().contains(oldKey))
            return;
        const QString renamed = Db_Text_Trim(replaceAllNoCase(value, oldKey, newKey)).toLower();
        if (renamed == Db_Text_Trim(value).toLower())
            return; // a rename that changes only letter case leaves the key as it is
        QVariantList keys{renamed};
        if (!sectionField.isEmpty())
            keys << row.Field(sectionField);
        seeker->SetIndex(QStringLiteral("PrimaryKey"));
        seeker->Seek(QStringLiteral("="), keys);
        if (!seeker->NoMatch() && !seeker->Eof())
            seeker->Delete();
        row.Edit();
        row.SetField(keyField, renamed);
        row.Update();
    });
    Addon_Database_Recordset_Close(seeker);
    Addon_Database_Recordset_Close(rs);
    return ok;
}

// Scenery-library folders are stored as written to scenery.cfg (no token):
// the old folder is matched as a whole folder.
bool sceneryRewrite(const CDbDatabasePtr &db, const QString &oldFolder, const QString &newFolder)
{
    const QString from = Path_WithoutBackslash(Db_Text_Trim(oldFolder));
    const QString to = Path_WithoutBackslash(Db_Text_Trim(newFolder));
    CDbRecordsetPtr rs;
    if (!AddonDetailsSceneryLibrary_Table_Open(db, rs))
        return false;
    const bool ok = rowsWalk(rs, [&](CDbRecordset &row) {
        const QString value = renameFieldText(row, QStringLiteral("Path"));
        const QString renamed = Db_Text_Trim(FolderPath_ReplaceWhole(value, from, to));
        if (renamed == Db_Text_Trim(value))
            return;
        row.Edit();
        row.SetField(QStringLiteral("Path"), renamed);
        row.Update();
    });
    Addon_Database_Recordset_Close(rs);
    return ok;
}

} // namespace

QString FolderPath_ReplaceWhole(const QString &text, const QString &from, const QString &to)
{
    if (from.isEmpty())
        return text;
    const QChar bs = QLatin1Char('\\');
    QString out;
    qsizetype pos = 0;
    while (pos <= text.size()) {
        const qsizetype at = text.indexOf(from, pos, Qt::CaseInsensitive);
        if (at < 0)
            break;
        const qsizetype end = at + from.size();
        const bool startOk = at == 0 || text.at(at - 1) == bs || from.startsWith(bs);
        const bool endOk = end == text.size() || text.at(end) == bs || from.endsWith(bs);
        if (startOk && endOk) {
            out += text.mid(pos, at - pos) + to;
            pos = end;
        } else {
            out += text.mid(pos, at + 1 - pos);
            pos = at + 1;
        }
    }
    out += text.mid(pos);
    return out;
}

bool Addon_Database_FolderPath_Replace(const QString &oldFolder, const QString &newFolder, int kind)
{
    if (Db_Text_Trim(oldFolder).isEmpty() || Db_Text_Trim(newFolder).isEmpty())
        return false;
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return false;

    const QString oldToken = Path_AddBackslash(Path_Tokenize(oldFolder));
    const QString newToken = Path_AddBackslash(Path_Tokenize(newFolder));

    if (!Guard_Step(nullptr, [&] { db->BeginTrans(); })) {
        Addon_Database_Close(db);
        return false;
    }

    bool result = detailsRewrite(db, oldToken, newToken);

    const bool aircraft = kind == 0 || kind == 99;
    const bool panel = aircraft || kind == 1;
    const bool sound = aircraft || kind == 4;
    if (aircraft &&
        !settingsRewrite(db, QStringLiteral("Aircraft_Details"), QStringLiteral("Aircraft"), QStringLiteral("Section"),
                         [&](CDbRecordsetPtr &rs) { return AircraftDetails_Dynaset_Open(db, rs); }, oldToken, newToken))
        result = false;
    if (panel && !settingsRewrite(db, QStringLiteral("Panel_Details"), QStringLiteral("Panel"), QString(),
                                  [&](CDbRecordsetPtr &rs) { return PanelDetails_Dynaset_Open(db, rs); }, oldToken,
                                  newToken))
        result = false;
    if (sound && !settingsRewrite(db, QStringLiteral("Sound_Details"), QStringLiteral("Sound"), QString(),
                                  [&](CDbRecordsetPtr &rs) { return SoundDetails_Dynaset_Open(db, rs); }, oldToken,
                                  newToken))
        result = false;
    if ((kind == 2 || kind == 99) && !sceneryRewrite(db, oldFolder, newFolder))
        result = false;

    // All or nothing: a half-rewritten database would name both folders.
    if (result) {
        if (!Guard_Step(nullptr, [&] { db->CommitTrans(); }))
            result = false;
    }
    if (!result) {
        try {
            if (db->InTransaction())
                db->Rollback();
        } catch (const std::exception &) {
            // Closing the connection gives the transaction up.
        }
    }
    Addon_Database_Close(db);
    return result;
}
