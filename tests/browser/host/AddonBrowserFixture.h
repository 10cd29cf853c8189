#pragma once

// A program folder with the supplied empty database, a private registry, a
// scripted message box and a recording status service, and helpers that
// write add-on rows with the dates, flags and damage a test needs.
#include "database/AddonContentFlags.h"
#include "fixtures/WinePrefixFixture.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// One add-on row as the fixture writes it into Addon_Master or Addon_History.
struct AddonFixtureRow
{
    QString name = QStringLiteral("Addon");
    qint32 status = 1;
    QDateTime installed = QDateTime(QDate(2024, 3, 14), QTime(9, 26, 53));
    QDateTime uninstalled;           // history rows: set for a removed installation
    AddonContentFlags flags;
    QString authors;
    qint32 rating = 0;
    QString source = QStringLiteral("addon.zip");
    qint64 size = 0;
    qint32 sourceType = 1;
    qint32 files = 0;
    QString description;
    bool withDescription = true;     // write its description row too
};

// One file row of an add-on as the installer records it.
struct FixtureFile {
    FixtureFile(const QString &fileName, const QString &installedFolder, bool onDisk = true,
                const QByteArray &bytes = "x")
        : name(fileName), folder(installedFolder), write(onDisk), content(bytes)
    {
    }
    // A scenery file with its library folder, area and layer.
    static FixtureFile scenery(const QString &fileName, const QString &installedFolder,
                               const QString &library, qint16 area = 0, qint16 layer = 0)
    {
        FixtureFile f(fileName, installedFolder);
        f.sceneryPath = library;
        f.area = area;
        f.layer = layer;
        return f;
    }
    QString name;
    QString folder; // installed folder (with "\")
    bool write;     // put the file on disk
    QByteArray content;
    QString sceneryPath;
    qint16 area = 0, layer = 0;
};

class AddonBrowserTest : public ::testing::Test
{
protected:
    WinePrefixFixture fx;
    ScriptedMsgBox boxes;
    RecordingStatusService status;

    void SetUp() override;
    void TearDown() override;

    // A master row (with its description row) and the history row of its
    // installation (with its history description). Returns the add-on key.
    qint32 addAddon(const AddonFixtureRow &row, bool withHistory = true);
    // An add-on with its file rows; the files marked so are written to disk.
    qint32 addWithFiles(const AddonFixtureRow &row, const QList<FixtureFile> &files);
    // A history row only, for an add-on key that may or may not be in Addon_Master.
    void addHistory(qint32 key, const AddonFixtureRow &row);
    // Runs SQL on the database file directly (damage the typed layer refuses).
    void sql(const QString &statement);
    // Every row of the table as text, for "nothing was written" checks.
    QStringList tableDump(const QString &table);
    // A field of a row, read back: keyed by the add-on, or with the date by one installation.
    QString field(const QString &table, qint32 key, const QString &name, const QDateTime &installed = QDateTime());
    QStringList prompts() const;

private:
    QString m_oldRegistry;
};

// Local date and time at whole seconds, as the database keeps dates.
QDateTime Fixture_Now();
