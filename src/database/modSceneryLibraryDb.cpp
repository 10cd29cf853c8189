#include "database/modSceneryLibraryDb.h"
#include "database/modRecordsetSteps.h"

#include "addonmodel/CAddon_Item.h"
#include "common/Collection.h"
#include "common/modCollections.h"
#include "common/modErrors.h"
#include "startup/modGlobals_App.h"

#include <memory>

namespace {

const QString kTable = QStringLiteral("Addon_Details_SceneryLibrary");

} // namespace

QString SceneryParameters_ToText(const QStringList &parameters)
{
    Collection lines;
    for (const QString &line : parameters)
        lines.add(line);
    return Collection_ToText(lines);
}

QStringList SceneryParameters_FromText(const QString &text)
{
    // Lines end at CR LF or a lone CR; a line of blanks is a blank line.
    QStringList lines;
    QString rest = Db_Text_Trim(text);
    rest.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    for (const QString &line : rest.split(QLatin1Char('\r'))) {
        const QString trimmed = Db_Text_Trim(line);
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    return lines;
}

bool AddonDetailsSceneryLibrary_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs)
{
    return Addon_Database_Table_OpenAs(db, kTable, dbOpenTable, rs);
}

bool AddonDetailsSceneryLibrary_Record_Add(const CDbRecordsetPtr &rs, qint32 addonKey, const QVariant &fileKey,
                                           qint16 area, bool enabled, qint16 layer, const QStringList &parameters,
                                           const QString &path, const QString &title)
{
    const bool ok = Guard_Step(nullptr, [&] {
        requireOpen(rs);
        cancelPending(rs);
        rs->SetIndex(kPrimaryKey);
        rs->AddNew();
        rs->SetField(DbField_Addon_Master_Key(), addonKey);
        rs->SetField(DbField_Addon_Details_Key(), fileKey);
        rs->SetField(QStringLiteral("Area"), area);
        rs->SetField(QStringLiteral("Enabled"), enabled);
        rs->SetField(QStringLiteral("Layer"), layer);
        rs->SetField(DbField_Path(), Db_Text_Trim(path));
        rs->SetField(QStringLiteral("Title"), Db_Text_Trim(title));
        rs->SetField(QStringLiteral("Parameters"), SceneryParameters_ToText(parameters));
        rs->Update();
    });
    if (!ok)
        cancelPending(rs); // a refused row leaves nothing behind
    return ok;
}

bool AddonDetailsSceneryLibrary_Record_Delete(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 fileKey)
{
    bool deleted = false;
    const bool ok = Guard_Step(nullptr, [&] {
        requireOpen(rs);
        deleted = false;
        if (!seekPrimaryRow(*rs, addonKey, fileKey))
            return;
        rs->Delete();
        deleted = true;
    });
    return ok && deleted;
}

bool AddonDetailsSceneryLibrary_Records_Delete(const CDbRecordsetPtr &rs, qint32 addonKey, const QList<qint32> &fileKeys,
                                               QSet<qint32> &deleted)
{
    deleted.clear();
    try {
        requireOpen(rs);
        deleted = deleteFileRows(*rs, addonKey, fileKeys);
        return true;
    } catch (const TarvoError &) {
        // The caller goes on one row at a time, and each failure is reported.
        return false;
    }
}

bool AddonDetailsSceneryLibrary_Record_Get(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 fileKey, qint16 &area,
                                           bool &enabled, qint16 &layer, QStringList &parameters, QString &path,
                                           QString &title)
{
    bool found = false;
    const bool ok = Guard_Step(nullptr, [&] {
        requireOpen(rs);
        found = false;
        if (!seekPrimaryRow(*rs, addonKey, fileKey))
            return;
        // Read everything first, so that a failure leaves the out values as they were.
        const qint16 a = qint16(rs->Field(QStringLiteral("Area")).toInt());
        const bool e = rs->Field(QStringLiteral("Enabled")).toBool();
        const qint16 l = qint16(rs->Field(QStringLiteral("Layer")).toInt());
        const QStringList p = SceneryParameters_FromText(rs->Field(QStringLiteral("Parameters")).toString());
        const QString pa = Db_Text_Trim(rs->Field(DbField_Path()).toString());
        const QString t = Db_Text_Trim(rs->Field(QStringLiteral("Title")).toString());
        area = a;
        enabled = e;
        layer = l;
        parameters = p;
        path = pa;
        title = t;
        found = true;
    });
    return ok && found;
}

bool AddonItem_SceneryLibraryRecord_Read(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 fileKey,
                                         CAddon_Item &item)
{
    qint16 area = 0, layer = 0;
    bool enabled = false;
    QStringList parameters;
    QString path, title;
    const bool found =
        AddonDetailsSceneryLibrary_Record_Get(rs, addonKey, fileKey, area, enabled, layer, parameters, path, title);
    if (!found) {
        area = 0;
        layer = 0;
        enabled = false;
        parameters.clear();
        path.clear();
        title.clear();
    }
    item.boolScenery_Activate = enabled;
    item.intScenery_Area = area;
    item.intSceneryLayer = layer;
    item.colScenery_Parameters = std::make_shared<QStringList>(parameters);
    item.sScenery_Path = path;
    item.sScenery_Title = title;
    return true;
}
