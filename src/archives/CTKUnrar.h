#pragma once

#include <QDate>
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTime>

#include <memory>

class CZIP;
class CZIPFile;

// Lists, tests and extracts RAR archives through the RAR library
// (MTKUnrar.h). Listing fills the same listing model as ZIP archives do, and
// the listing counters of the calling CZIP. Every failure leaves its text in
// strLastErrorMsg, which the next operation does not clear.
class CTKUnrar
{
public:
    // A DOS date and time decoded as stored (no time-zone shift): date at
    // midnight and time of day into the outputs, their sum returned. A value
    // that is no valid date and time gives 1 January 1980 00:00 and leaves the
    // outputs unchanged.
    static QDateTime RARFileTimeToVBDate(quint32 dosDateTime, QDate &date, QTime &time);
    // A negative value plus 4294967296; any other value unchanged.
    static double LongToUnsigned(qint32 value);

    // Lists the archive into a new listing and the names of its entries.
    bool ListRarFiles(const QString &archivePath, QStringList &names, std::shared_ptr<CZIPFile> &listing, CZIP *zip,
                      const QString &password);
    bool TestRarFiles(const QString &archivePath, const QString &password);
    // Extracts the named entries (full names) into the folder, with or
    // without their folders. targetPath, when given with a single name, is
    // the program path the entry is written to instead (a new name).
    bool ExtractRarFiles(const QString &archivePath, const QStringList &items, const QString &folder,
                         bool boolUsePaths, const QString &password, const QString &targetPath = QString());

    // The first bytes (at most maxBytes) of the named entries (full names;
    // of two entries of one name the first), in one pass over the archive,
    // without writing anything: under each name's index in items. An entry
    // that cannot be read is left out; False when the archive cannot be.
    bool ReadRarFileStarts(const QString &archivePath, const QStringList &items, qint64 maxBytes,
                           QHash<int, QByteArray> &starts);

    qint16 intProgressSteps = 4;
    QString strLastErrorMsg;

private:
    bool RarFiles_Process(const QString &archivePath, int mode, std::shared_ptr<CZIPFile> *listing, CZIP *zip,
                          const QStringList &items, const QString &folder, const QString &password,
                          bool boolUsePaths, QStringList *names, const QString &targetPath);
    void OpenError(int code);
    void ProcessError(int code);

    double m_entrySize = 0;
    double m_entryPackedSize = 0;
    bool m_passwordInvolved = false;
};
