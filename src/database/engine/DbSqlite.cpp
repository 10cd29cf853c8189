/*
 * Translates between typed fields and values and what SQLite stores, and wraps prepared statements
 * so that failures arrive as CDbError. A field definition becomes column SQL whose declared type
 * is later parsed back into an equal kind of field. On the way in, a value is checked and
 * converted by Value_ToStorage, then handed to Bind; on the way out, Value_FromColumn rebuilds it
 * from the field type. Error codes go through Error_FromSqlite, which reads details kept on the
 * connection, so it has to run before another call there replaces them. The commit counter is
 * shared by every connection that Commits_Watch was called for.
 */
#include "database/engine/DbSqlite.h"
#include "common/DateTimeText.h"

#include <QDateTime>
#include <QRegularExpression>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <limits>

namespace DbSqlite {

namespace {

// The system's reason of a failed write of the database or of its log, as
// each file keeps it: SQLite passes on only the reason of a write into a full
// disk ("full"); one that may not grow any more, or a quota, comes as a plain
// I/O error without a reason.
int fileErrno(sqlite3 *db)
{
    int error = 0;
    if (!db)
        return 0;
    // The database file is asked first, and the log only when that file has no reason to give. A
    // result of 0 means that neither knows one.
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &error) == SQLITE_OK && error > 0)
        return error;
    sqlite3_file *journal = nullptr;
    error = 0;
    // SQLite leaves pMethods null in a file object that is not open, so the pointer chain is
    // tested before the call goes through it.
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK && journal
        && journal->pMethods && journal->pMethods->xFileControl)
        journal->pMethods->xFileControl(journal, SQLITE_FCNTL_LAST_ERRNO, &error);
    return error > 0 ? error : 0;
}

// Compares without regard to letter case. Plain ASCII is settled byte by byte with no allocation,
// and only the part from the first non-ASCII byte on is turned into QString. Indexes are sorted by
// this order, so a change to it would make existing indexes on such columns wrong until they are
// rebuilt.
int collate(void *, int n1, const void *p1, int n2, const void *p2)
{
    const auto *a = static_cast<const unsigned char *>(p1);
    const auto *b = static_cast<const unsigned char *>(p2);
    const int n = n1 < n2 ? n1 : n2;
    int i = 0;
    for (; i < n; ++i) {
        unsigned ca = a[i], cb = b[i];
        if ((ca | cb) & 0x80u)
            break;
        // The unsigned subtraction wraps for characters below 'A', so this one test covers both
        // ends of A to Z. For 'C' (67) the difference is 2 and it becomes 'c' (99); for '0' (48)
        // it is a huge number and nothing changes.
        if (ca - 'A' < 26u)
            ca += 32;
        if (cb - 'A' < 26u)
            cb += 32;
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // The common part is equal. If the longer text goes on with an ASCII byte, or the lengths
    // match, length decides: "ab" sorts before "abc". A non-ASCII byte next is left to the Unicode
    // comparison below.
    if (i == n && ((i < n1 ? a[i] : 0u) | (i < n2 ? b[i] : 0u)) < 0x80u) {
        if (n1 == n2)
            return 0;
        return n1 < n2 ? -1 : 1;
    }
    // Non-ASCII from here on (both texts are at a character boundary):
    // compare the rest with Unicode case folding.
    const QString sa = QString::fromUtf8(reinterpret_cast<const char *>(a + i), n1 - i);
    const QString sb = QString::fromUtf8(reinterpret_cast<const char *>(b + i), n2 - i);
    const int r = QString::compare(sa, sb, Qt::CaseInsensitive);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

struct TypeName
{
    DbFieldType type;
    bool counter;
    const char *word;
};

// Serves both directions: type and counter flag pick the word when a column is written, and the
// word picks both when it is read. dbLong has two rows, told apart only by the flag. The words are
// kept in the schema of existing databases; if COUNTER were renamed here, old COUNTER columns
// would be read as dbMemo by the fallback in Field_FromColumn.
const TypeName kTypes[] = {
    {dbBoolean, false, "YESNO"}, {dbInteger, false, "SHORT"},  {dbLong, false, "LONG"},
    {dbLong, true, "COUNTER"},   {dbDouble, false, "DOUBLE"},  {dbDate, false, "DATETIME"},
    {dbText, false, "TEXT"},     {dbMemo, false, "LONGTEXT"},  {dbBigInt, false, "BIGINT"},
};

// Expects a value already converted by Value_ToStorage, so dates come as text and get quoted.
// Inner quotes are doubled: O'Brien becomes 'O''Brien'.
QString sqlLiteral(const QVariant &storage)
{
    if (!storage.isValid() || storage.isNull())
        return QStringLiteral("NULL");
    if (storage.typeId() == QMetaType::QString) {
        QString s = storage.toString();
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    return storage.toString();
}

CDbError conversionError()
{
    return CDbError(dbErrTypeConversion, QStringLiteral("Data type conversion error."));
}

} // namespace

namespace {

// Relaxed order is enough because the number stands alone: no other data is published through it.
std::atomic<quint64> gDbCommits{0};

// A result other than 0 would make SQLite turn the commit into a rollback.
int commitCounted(void *)
{
    gDbCommits.fetch_add(1, std::memory_order_relaxed);
    return 0; // the commit goes ahead
}

} // namespace

// SQLite keeps one commit hook per connection, so another hook set later on the same connection
// would end the counting for it.
void Commits_Watch(sqlite3 *db)
{
    sqlite3_commit_hook(db, &commitCounted, nullptr);
}

quint64 Commits_Count()
{
    return gDbCommits.load(std::memory_order_relaxed);
}

// A collation belongs to one connection. Each connection needs this call before it runs statements
// that compare or sort columns declared with CollationName, or SQLite reports an unknown
// collation.
void Collation_Register(sqlite3 *db)
{
    sqlite3_create_collation(db, CollationName, SQLITE_UTF8, nullptr, &collate);
}

// Gives code outside SQL the same order as the collation, so that its results agree with sorted
// columns and indexes. Both arguments must be UTF-8.
int Text_Compare(const QByteArray &a, const QByteArray &b)
{
    return collate(nullptr, int(a.size()), a.constData(), int(b.size()), b.constData());
}

// Makes a name usable as an SQL identifier, even with blanks or reserved words. An inner quote is
// doubled: a"b becomes "a""b".
QString Quote(const QString &name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Builds the column part of a CREATE or ALTER statement in a form that Field_FromColumn can read
// back. A required text field Town of size 50 with default x gives "Town" TEXT REQUIRED(50)
// DEFAULT 'x', followed by the collation.
QString Column_Definition(const CDbField &field)
{
    QString word;
    for (const TypeName &t : kTypes)
        if (t.type == field.Type && t.counter == field.IsAutoNumber())
            word = QString::fromLatin1(t.word);
    // No row fits when the type is not in the table, or when the counter flag is set on a type
    // other than dbLong.
    if (word.isEmpty())
        throw CDbError(dbErrOperationNotSupported, QStringLiteral("Field type %1 is not supported.").arg(int(field.Type)));
    QString def = Quote(field.Name) + QLatin1Char(' ') + word;
    // REQUIRED is no SQL constraint: SQLite takes it as part of the declared type and does not
    // enforce it. It has to stand before the size, because a type name ends with its parentheses.
    if (field.Required)
        def += QStringLiteral(" REQUIRED");
    if (field.Type == dbText)
        def += QStringLiteral("(%1)").arg(field.Size > 0 ? field.Size : 255);
    // A boolean column holds no NULL, so it gets a default even if the field has none: 0 unless
    // the default is true.
    if (field.Type == dbBoolean) {
        def += QStringLiteral(" NOT NULL DEFAULT ") +
               ((field.DefaultValue.isValid() && field.DefaultValue.toBool()) ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (field.DefaultValue.isValid() && !field.DefaultValue.isNull()) {
        // The default passes the same checks as a stored value, so one that is too long or out of
        // range throws here instead of entering the schema.
        def += QStringLiteral(" DEFAULT ") + sqlLiteral(Value_ToStorage(field, field.DefaultValue, QString()));
    }
    if (field.Type == dbText || field.Type == dbMemo)
        def += QStringLiteral(" COLLATE ") + QString::fromLatin1(CollationName);
    return def;
}

// Reverses Column_Definition, and also accepts columns that were declared elsewhere. The inputs
// are the declared type, the default as SQL text and the NOT NULL flag, as SQLite reports them for
// a column.
CDbField Field_FromColumn(const QString &name, const QString &declaredType, const QString &defaultSql, bool notNull)
{
    CDbField f;
    f.Name = name;
    // Group 1 is the type word, group 2 any further words and group 3 the size: TEXT REQUIRED(50)
    // yields TEXT, REQUIRED and 50.
    static const QRegularExpression re(QStringLiteral("^\\s*([A-Za-z]+)((?:\\s+[A-Za-z]+)*)\\s*(?:\\(\\s*(\\d+)\\s*\\))?"));
    const QRegularExpressionMatch m = re.match(declaredType);
    const QString word = m.captured(1).toUpper();
    const QString extra = m.captured(2).toUpper();
    bool known = false;
    for (const TypeName &t : kTypes) {
        if (word == QLatin1String(t.word)) {
            f.Type = t.type;
            if (t.counter)
                f.Attributes |= dbAutoIncrField;
            known = true;
        }
    }
    if (!known) {
        // A column of a foreign schema: take SQLite's affinity rules.
        const QString up = declaredType.toUpper();
        // INT is looked for first, as in SQLite, so INTEGER becomes dbLong. VARCHAR(20) matches
        // none of the tests and becomes dbMemo, without a size limit.
        if (up.contains(QLatin1String("INT")))
            f.Type = dbLong;
        else if (up.contains(QLatin1String("REAL")) || up.contains(QLatin1String("FLOA")) || up.contains(QLatin1String("DOUB")))
            f.Type = dbDouble;
        else
            f.Type = dbMemo;
    }
    // Column_Definition writes NOT NULL on every boolean column, so there the flag says nothing
    // about the field being required. For other types it counts as much as the word REQUIRED.
    f.Required = extra.contains(QLatin1String("REQUIRED")) || (notNull && f.Type != dbBoolean);
    f.Size = f.Type == dbText ? (m.captured(3).isEmpty() ? 255 : m.captured(3).toInt()) : 0;
    const QString d = defaultSql.trimmed();
    if (!d.isEmpty() && d.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0) {
        QVariant v;
        // Undoes the quoting of sqlLiteral: the outer quotes go and each doubled quote becomes
        // one. The size test keeps a lone quote character from counting as both ends.
        if (d.startsWith(QLatin1Char('\'')) && d.endsWith(QLatin1Char('\'')) && d.size() >= 2)
            v = d.mid(1, d.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        else if (d.contains(QLatin1Char('.')))
            v = d.toDouble();
        else
            v = d.toLongLong();
        // The literal's form need not match the field type, so the value is brought to the type
        // here. A double default written as 5 is first read as a whole number and ends as 5.0.
        switch (f.Type) {
        case dbBoolean: f.DefaultValue = v.toLongLong() != 0; break;
        case dbInteger:
        case dbLong: f.DefaultValue = int(v.toLongLong()); break;
        case dbBigInt: f.DefaultValue = v.toLongLong(); break;
        case dbDouble: f.DefaultValue = v.toDouble(); break;
        case dbDate: f.DefaultValue = Date_FromText(v.toString()); break;
        default: f.DefaultValue = v.toString(); break;
        }
    }
    return f;
}

// Converts a value to the form its column stores: whole number, double, text or NULL. Throws
// CDbError when the value does not fit. NULL passes for every type, even for a required field, so
// that rule has to be kept elsewhere. The table name serves only the message about a text that is
// too long.
QVariant Value_ToStorage(const CDbField &field, const QVariant &value, const QString &table)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (field.Type) {
    case dbBoolean:
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString().trimmed();
            if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                return qlonglong(1);
            if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                return qlonglong(0);
            // Text other than True or False has to be a number, and any number except 0 counts as
            // true: "2" is stored as 1, "yes" throws.
            bool ok = false;
            const double d = s.toDouble(&ok);
            if (!ok)
                throw conversionError();
            return qlonglong(d != 0 ? 1 : 0);
        }
        return qlonglong(value.toBool() ? 1 : 0);
    case dbInteger:
    case dbLong:
    case dbBigInt: {
        bool ok = false;
        qlonglong n = 0;
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            const double d = value.toDouble();
            // The range is tested before rounding, because a double beyond 64 bits has no valid
            // whole number to convert to. The limit lies a little inside the true one of about
            // 9.22e18.
            if (d > 9.2e18 || d < -9.2e18)
                throw CDbError(dbErrNumericOverflow, QStringLiteral("Numeric field overflow."));
            n = qRound64(d);
            ok = true;
        } else if (value.typeId() == QMetaType::Bool) {
            // True becomes -1 in a whole number field, whereas a boolean field stores it as 1.
            n = value.toBool() ? -1 : 0;
            ok = true;
        } else {
            n = value.toLongLong(&ok);
            // Text with a fraction or exponent fails as a whole number and is tried as a double:
            // "3.7" is rounded to 4.
            if (!ok && value.typeId() == QMetaType::QString) {
                const double d = value.toString().trimmed().toDouble(&ok);
                n = ok ? qRound64(d) : 0;
            }
        }
        if (!ok)
            throw conversionError();
        // dbInteger is limited to 16 bits and dbLong to 32, though SQLite itself would take 64 in
        // either column. 40000 fits a dbLong but overflows a dbInteger, which ends at 32767.
        const qlonglong lo = field.Type == dbInteger ? std::numeric_limits<qint16>::min()
                             : field.Type == dbLong  ? std::numeric_limits<qint32>::min()
                                                     : std::numeric_limits<qint64>::min();
        const qlonglong hi = field.Type == dbInteger ? std::numeric_limits<qint16>::max()
                             : field.Type == dbLong  ? std::numeric_limits<qint32>::max()
                                                     : std::numeric_limits<qint64>::max();
        if (n < lo || n > hi)
            throw CDbError(dbErrNumericOverflow, QStringLiteral("Numeric field overflow."));
        return n;
    }
    case dbDouble: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            throw conversionError();
        return d;
    }
    // Takes a date with time, a plain date (stored as midnight) or text that Date_FromText can
    // read. Other types, numbers among them, leave dt invalid and throw.
    case dbDate: {
        QDateTime dt;
        if (value.typeId() == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (value.typeId() == QMetaType::QDate)
            dt = QDateTime(value.toDate(), QTime(0, 0));
        else if (value.typeId() == QMetaType::QString)
            dt = Date_FromText(value.toString());
        if (!dt.isValid())
            throw conversionError();
        return Date_ToText(dt);
    }
    case dbText:
    case dbMemo: {
        const QString s = value.toString();
        // The length counts UTF-16 units, so a character outside the basic plane, such as an
        // emoji, takes two. A size of 0 means no check, and dbMemo is not limited.
        if (field.Type == dbText && field.Size > 0 && s.size() > field.Size)
            throw CDbError(dbErrFieldTooSmall,
                           QStringLiteral("The field '%1' is too small to accept the amount of data you attempted to add.")
                               .arg(table.isEmpty() ? field.Name : table + QLatin1Char('.') + field.Name));
        return s;
    }
    }
    throw conversionError();
}

// Reads a column of the current row as the field's type, not as the type SQLite happened to store.
// NULL gives an invalid QVariant for every type, and a date text that cannot be read gives an
// invalid QDateTime.
QVariant Value_FromColumn(sqlite3_stmt *stmt, int column, DbFieldType type)
{
    // The type has to be asked before a value is fetched, since fetching may convert the column
    // and leaves its type undefined.
    const int ct = sqlite3_column_type(stmt, column);
    if (ct == SQLITE_NULL)
        return QVariant();
    switch (type) {
    case dbBoolean: return sqlite3_column_int64(stmt, column) != 0;
    case dbInteger:
    case dbLong: return int(sqlite3_column_int64(stmt, column));
    case dbBigInt: return qlonglong(sqlite3_column_int64(stmt, column));
    case dbDouble: return sqlite3_column_double(stmt, column);
    case dbDate: {
        // Fetch the text before its length: the first call may convert the value to UTF-8, and the
        // byte count has to be that of the converted text.
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        return Date_FromText(QString::fromUtf8(t, sqlite3_column_bytes(stmt, column)));
    }
    case dbText:
    case dbMemo: {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        return QString::fromUtf8(t, sqlite3_column_bytes(stmt, column));
    }
    }
    return QVariant();
}

// Types not listed here count as text. A QDateTime would thus be bound in QVariant's own format,
// so dates have to pass through Value_ToStorage first.
int StorageClass_Of(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return SQLITE_NULL;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::Bool:
        return SQLITE_INTEGER;
    case QMetaType::Double:
    case QMetaType::Float:
        return SQLITE_FLOAT;
    default:
        return SQLITE_TEXT;
    }
}

// Parameter indexes start at 1 in SQLite, unlike column indexes, which start at 0.
void Bind(sqlite3_stmt *stmt, int index, const QVariant &v)
{
    switch (StorageClass_Of(v)) {
    case SQLITE_NULL:
        sqlite3_bind_null(stmt, index);
        return;
    case SQLITE_INTEGER:
        sqlite3_bind_int64(stmt, index, v.toLongLong());
        return;
    case SQLITE_FLOAT:
        sqlite3_bind_double(stmt, index, v.toDouble());
        return;
    default: {
        const QByteArray u = v.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once; u is gone when this function
        // returns, before the statement is stepped.
        sqlite3_bind_text(stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

// Dates are stored as local time without a zone, which is how Date_FromText reads the stored form.
// A value in UTC or another zone is converted first.
QString Date_ToText(const QDateTime &when)
{
    return DateTime_Text_Sortable(when.timeSpec() == Qt::LocalTime ? when : when.toLocalTime(), true);
}

namespace {

// The stored form "yyyy-MM-dd HH:mm:ss" with an optional ".zzz", read
// without the general parser: every row of a table walk reads its dates.
bool dateText_ReadStored(const QString &t, QDateTime &result)
{
    // 19 characters without milliseconds, 23 with them. Any other length goes to the slower
    // parsers in Date_FromText.
    const qsizetype n = t.size();
    if (n != 19 && n != 23)
        return false;
    // Reads a fixed run of ASCII digits and fails on anything else, including signs and blanks.
    // For 2024-03-05 07:08:09, number(5, 2, mo) sets mo to 3.
    auto number = [&t](int from, int digits, int &value) {
        value = 0;
        for (int i = from; i < from + digits; ++i) {
            const char16_t c = t.at(i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c - u'0');
        }
        return true;
    };
    if (t.at(4) != u'-' || t.at(7) != u'-' || t.at(10) != u' ' || t.at(13) != u':' || t.at(16) != u':' ||
        (n == 23 && t.at(19) != u'.'))
        return false;
    int y, mo, d, h, mi, s, ms = 0;
    if (!number(0, 4, y) || !number(5, 2, mo) || !number(8, 2, d) || !number(11, 2, h) || !number(14, 2, mi) ||
        !number(17, 2, s) || (n == 23 && !number(20, 3, ms)))
        return false;
    const QDate date(y, mo, d);
    const QTime time(h, mi, s, ms);
    // Digits alone are not enough: 2023-02-30 passes the checks above and is stopped here.
    if (!date.isValid() || !time.isValid())
        return false;
    result = QDateTime(date, time);
    return result.isValid();
}

} // namespace

// Tries the stored form first, then looser forms down to a bare date, which means midnight. Text
// that fits none gives an invalid QDateTime, not an exception, so callers have to test the result.
QDateTime Date_FromText(const QString &text)
{
    const QString t = text.trimmed();
    QDateTime stored;
    if (dateText_ReadStored(t, stored))
        return stored;
    QDateTime dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (!dt.isValid())
        dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

// Maps an SQLite failure to the engine's own error number and message. Call it right after the
// failure: with a connection, the message and the extended code come from its last call. Without
// one, rc alone has to do.
CDbError Error_FromSqlite(sqlite3 *db, int rc, const QString &context)
{
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // The low byte is the general code and the higher bits are the detail.
    // SQLITE_CONSTRAINT_UNIQUE is 2067, that is 8 * 256 + 19, and 19 is SQLITE_CONSTRAINT. When rc
    // carries no detail, ext supplies it.
    const int primary = rc & 0xff;
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    // Every failure of the file itself names the file, also when it comes up
    // while a statement runs.
    QString file = context;
    if (file.isEmpty() && db) {
        // The name is empty for a database in memory or a temporary one; the message then names no
        // file.
        const char *name = sqlite3_db_filename(db, "main");
        if (name && *name)
            file = QString::fromUtf8(name);
    }
    switch (primary) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return CDbError(dbErrNotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(file));
    case SQLITE_CANTOPEN:
        return CDbError(dbErrCannotOpen, QStringLiteral("Cannot open the file '%1'. It is in use or you need permission to view its data.").arg(file));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return CDbError(dbErrLocked, QStringLiteral("Could not update '%1'; currently locked.").arg(file));
    case SQLITE_READONLY:
        return CDbError(3027, QStringLiteral("Cannot update '%1'. Database or object is read-only.").arg(file));
    case SQLITE_FULL:
        return CDbError(3026, QStringLiteral("Not enough space on disk for '%1'.").arg(file));
    case SQLITE_IOERR: {
        // The system's own reason says what went wrong (a device gone). A
        // file that may not grow any more has no space left, as on a full disk.
        // Only a write can find no room; the files keep the reason of their
        // last failure, which an error of another kind must not take over.
        const int code = rc > 0xff ? rc : ext;
        const bool writing = code == SQLITE_IOERR || code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_FSYNC
                             || code == SQLITE_IOERR_TRUNCATE || code == SQLITE_IOERR_SHMSIZE;
        int systemError = db ? sqlite3_system_errno(db) : 0;
        if (systemError <= 0 && writing)
            systemError = fileErrno(db);
        // A quota that is used up and a file at its size limit are reported like a full disk, as
        // error 3026.
        if (writing && (systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG))
            return CDbError(3026, QStringLiteral("Not enough space on disk for '%1'.").arg(file));
        const QString reason = systemError > 0 ? QString::fromLocal8Bit(std::strerror(systemError)) : QString();
        return CDbError(3043, QStringLiteral("Disk or network error on '%1'%2.")
                                  .arg(file, reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + QLatin1Char(')')));
    }
    case SQLITE_CONSTRAINT:
        if (ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY)
            return CDbError(dbErrDuplicateKey,
                            QStringLiteral("The changes you requested to the table were not successful because they would "
                                           "create duplicate values in the index, primary key, or relationship."));
        if (ext == SQLITE_CONSTRAINT_NOTNULL)
            return CDbError(dbErrNullInRequiredField, QStringLiteral("A field that is required holds no value (%1).").arg(msg));
        // These two prefixes mark messages about relations. What follows the first blank is taken
        // as the table name, so a name with blanks stays whole: "TARVO3201 Order Items" gives
        // Order Items.
        if (msg.startsWith(QLatin1String("TARVO3201")))
            return CDbError(dbErrRelatedRecordRequired,
                            QStringLiteral("You cannot add or change a record because a related record is required in table '%1'.")
                                .arg(msg.section(QLatin1Char(' '), 1)));
        if (msg.startsWith(QLatin1String("TARVO3200")))
            return CDbError(dbErrRelatedRecordsExist,
                            QStringLiteral("The record cannot be deleted or changed because table '%1' includes related records.")
                                .arg(msg.section(QLatin1Char(' '), 1)));
        break;
    case SQLITE_ERROR:
        // SQLite has no separate codes for these cases, so its English message text is what tells
        // them apart. A message with other wording ends in the general error.
        if (msg.startsWith(QLatin1String("duplicate column name")))
            return CDbError(dbErrFieldDefinedTwice, QStringLiteral("Cannot define field more than once."));
        if (msg.startsWith(QLatin1String("index ")) && msg.endsWith(QLatin1String("already exists")))
            return CDbError(dbErrIndexExists, QStringLiteral("Index already exists."));
        if (msg.startsWith(QLatin1String("table ")) && msg.endsWith(QLatin1String("already exists")))
            return CDbError(dbErrTableExists, QStringLiteral("Table already exists."));
        break;
    default:
        break;
    }
    return CDbError(dbErrGeneral, file.isEmpty() ? msg : QStringLiteral("%1 ('%2')").arg(msg, file));
}

void Raise(sqlite3 *db, int rc, const QString &context)
{
    throw Error_FromSqlite(db, rc, context);
}

// Runs one or more statements separated by semicolons and stops at the first that fails. Outside a
// transaction, the ones before it stay in effect.
void Exec(sqlite3 *db, const QString &sql)
{
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    // The text in err is not needed, because Raise reads the message from the connection. Freeing
    // a null pointer does nothing.
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        Raise(db, rc);
}

} // namespace DbSqlite

// Compiles the first statement in the text; anything after it is ignored, since no tail pointer is
// passed.
DbStatement::DbStatement(sqlite3 *db, const QString &sql) : m_db(db)
{
    const QByteArray u = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, u.constData(), int(u.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        // The error is built before the cleanup, while the connection still holds its details. The
        // cleanup is done here because a destructor does not run for an object whose constructor
        // throws.
        CDbError e = DbSqlite::Error_FromSqlite(db, rc);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw e;
    }
}

DbStatement::~DbStatement()
{
    sqlite3_finalize(m_stmt);
}

// True means that a row is ready to be read, false that the statement has finished. A failure
// throws after a reset, so the statement can be run again.
bool DbStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    CDbError e = DbSqlite::Error_FromSqlite(m_db, rc);
    sqlite3_reset(m_stmt);
    throw e;
}

// sqlite3_reset keeps the bound values, so they are cleared separately; a parameter not bound
// again is then NULL and not the value of the last run.
void DbStatement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

// Returns a copy, which outlives the next step. NULL comes back as an empty string; isNull tells
// the two apart.
QString DbStatement::text(int column) const
{
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(t, sqlite3_column_bytes(m_stmt, column));
}

// NULL reads as 0 here, so ask isNull where the difference matters.
qint64 DbStatement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

bool DbStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

// Resets the statement but does not finalize it, so it stays compiled for its next use. This also
// happens when step throws, which ends an open read and keeps old bindings out of the next run.
DbStatementUse::~DbStatementUse()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

// Unlike DbStatement::step, a failure leaves the reset to the destructor.
bool DbStatementUse::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The error details are kept on the connection until the reset.
    CDbError e = DbSqlite::Error_FromSqlite(m_db, rc);
    throw e;
}
