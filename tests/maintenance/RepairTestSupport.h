#pragma once

// A program folder with the supplied database, a simulator folder to search
// and helpers that lay out same-named files with chosen dates.
#include "database/AddonDatabaseTestBase.h"

#include "database/modAddonMaster.h"
#include "maintenance/CRepairPresentationManager.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <memory>

class RepairTest : public AddonDatabaseTest
{
protected:
    void SetUp() override
    {
        AddonDatabaseTest::SetUp();
        method(1);
    }

    static QString sim(const QString &rest = QString()) { return SimulatorFolder + rest; }

    // "Addon Repair"\"Method": 0 shows the window, 1 repairs without it.
    static void method(qint16 value) { Registry_SaveInteger(RegSection_AddonRepair(), RegValue_Method(), value); }

    // A file at a program path, last changed at the given day (noon, local time).
    static void place(const QString &path, const QByteArray &content, const QDate &day)
    {
        ASSERT_TRUE(WinePrefixFixture::writeFile(path, content));
        QFile file(WinePrefixFixture::hostPath(path));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(day, QTime(12, 0)), QFileDevice::FileModificationTime));
    }

    static std::shared_ptr<CRepairItem> item(const QString &name, const QString &target, const QStringList &roots)
    {
        auto it = std::make_shared<CRepairItem>();
        it->sName = name;
        it->sFolder_Installation = target;
        it->colFoldersToSearch = roots;
        return it;
    }

    static void add(CRepairPresentationManager &presenter, const std::shared_ptr<CRepairItem> &it)
    {
        qint32 key = 0;
        ASSERT_TRUE(presenter.CRepairItemGroup.Add(it, false, key));
    }

    // A master row; its key.
    qint32 addon(const QString &name)
    {
        CDbDatabasePtr db = open();
        CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Addon_Master"), dbOpenTable);
        const qint32 key = AddonMaster_Record_Add(db, rs, name, QStringLiteral("About"), 1, AddonContentFlags{},
                                                  QStringLiteral("Ann"), 0, QStringLiteral("src.zip"), 10, 1, 1);
        rs.reset();
        db->Close();
        return key;
    }

    // Each row of Addon_Details as "<add-on key>|<folder>|<name>".
    QStringList detailRows()
    {
        QStringList rows;
        CDbDatabasePtr db = open();
        CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Addon_Details"), dbOpenDynaset);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            rows << rs->Field(QStringLiteral("Addon_Master_Key")).toString() + QLatin1Char('|') +
                        rs->Field(QStringLiteral("Installed_To_Location")).toString() + QLatin1Char('|') +
                        rs->Field(QStringLiteral("Filename")).toString();
        rs.reset();
        db->Close();
        return rows;
    }
};
