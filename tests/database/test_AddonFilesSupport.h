#pragma once

// Shared set-up of the file-record tests: a fresh database with add-on
// master rows and helpers to write and read raw rows.
#include "AddonDatabaseTestBase.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "database/modAddonMaster.h"
#include "startup/modGlobals_App.h"

#include <memory>

class AddonFilesTest : public AddonDatabaseTest
{
protected:
    CDbDatabasePtr db;

    void SetUp() override
    {
        AddonDatabaseTest::SetUp();
        db = open();
        ASSERT_TRUE(db);
    }
    void TearDown() override
    {
        if (db)
            db->Close();
        AddonDatabaseTest::TearDown();
    }

    CDbRecordsetPtr table(const QString &name, int type = dbOpenTable) { return db->OpenRecordset(name, type); }

    // A master row; status 1 installed, 2 File Cabinet.
    qint32 addAddon(const QString &name, qint32 status = 1)
    {
        CDbRecordsetPtr rs = table(QStringLiteral("Addon_Master"));
        return AddonMaster_Record_Add(db, rs, name, QStringLiteral("About"), status, AddonContentFlags{},
                                      QStringLiteral("Ann"), 0, QStringLiteral("src.zip"), 10, 1, 1);
    }

    qint64 rowCount(const QString &name) { return db->Table_RowCount(name); }

    // The raw values of one column, in row order.
    QStringList column(const QString &tableName, const QString &field)
    {
        QStringList values;
        CDbRecordsetPtr rs = table(tableName, dbOpenDynaset);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            values << rs->Field(field).toString();
        return values;
    }

    QString sim(const QString &rest = QString()) const { return SimulatorFolder + rest; }

    static std::shared_ptr<CAddon_Item> makeItem(const QString &name, const QString &folder,
                                                 const QString &preferredFolder = QString())
    {
        auto item = std::make_shared<CAddon_Item>();
        item->sName = name;
        item->sName_Installation = name;
        item->sName_PreferredInstallation = name;
        item->sFolder_Installation = folder;
        item->sFolder_Current = folder;
        item->sFolder_PreferredInstallation = preferredFolder.isEmpty() ? folder : preferredFolder;
        return item;
    }
};
