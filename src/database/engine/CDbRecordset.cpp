/*
 * Walks, seeks and edits the rows of one table through SQLite, holding the current row in memory
 * as typed values, its rowid, and its index keys in the storage class the file gives them. Seeks
 * and moves build a SELECT, run it through Row_Load or Row_LoadAfter and end in Rows_Read, which
 * fills the current row; callers that find none usually clear the position. A table-type recordset
 * steps by comparing keys and rowid with the current position, while a dynaset walks a list of
 * rowids taken when it was opened. Writes pass through an edit buffer: AddNew or Edit fills it,
 * SetField changes it, Update stores it, and a move or seek abandons it. The kept statements, key
 * positions and read-ahead rows depend on the index and the chosen columns, so a change of either
 * must drop them before the next read.
 */
#include "database/engine/CDbRecordset.h"

#include "database/engine/CDbError.h"
#include "database/engine/DbSqlite.h"

#include <QDateTime>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <cstring>

using DbSqlite::Quote;

namespace {

// Rows one forward step reads inside a transaction (the current row and the
// rows after it): a table walk then seeks once per this many rows.
constexpr int ReadAhead_Rows = 64;

CDbError noCurrentRecord()
{
    return CDbError(dbErrNoCurrentRecord, QStringLiteral("No current record."));
}

CDbError notEditing()
{
    return CDbError(dbErrNotInEditMode, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
}

template <typename Key>
void storedKey_Read(sqlite3_stmt *stmt, int column, Key &key)
{
    // Each value is read in its own storage class, which converts nothing.
    key.type = sqlite3_column_type(stmt, column);
    switch (key.type) {
    case SQLITE_INTEGER:
        key.integer = sqlite3_column_int64(stmt, column);
        return;
    case SQLITE_FLOAT:
        key.real = sqlite3_column_double(stmt, column);
        return;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const void *data = key.type == SQLITE_TEXT ? static_cast<const void *>(sqlite3_column_text(stmt, column))
                                                   : sqlite3_column_blob(stmt, column);
        // The length is asked after the text or blob was fetched, so that it is the length of that
        // form. A null pointer, as SQLite gives for an empty blob, counts as length 0.
        const int size = data ? sqlite3_column_bytes(stmt, column) : 0;
        // The buffer of the key this one replaces is used again.
        key.bytes.resize(size);
        if (size > 0)
            std::memcpy(key.bytes.data(), data, size_t(size));
        return;
    }
    // Only the type is set for a null: the number and the bytes may still be those of an earlier
    // row, so a reader must look at the type first.
    default:
        key.type = SQLITE_NULL;
        return;
    }
}

// Binds a key in the storage class it was read in, so that SQLite compares exactly what the row
// stores. Text and blobs are copied (SQLITE_TRANSIENT): Row_LoadAfter is handed m_storedKeys
// itself, and Rows_Read overwrites those keys while the statement may still be stepped for more
// rows.
template <typename Key>
void storedKey_Bind(sqlite3_stmt *stmt, int index, const Key &key)
{
    switch (key.type) {
    case SQLITE_INTEGER:
        sqlite3_bind_int64(stmt, index, key.integer);
        return;
    case SQLITE_FLOAT:
        sqlite3_bind_double(stmt, index, key.real);
        return;
    case SQLITE_TEXT:
        sqlite3_bind_text(stmt, index, key.bytes.constData(), int(key.bytes.size()), SQLITE_TRANSIENT);
        return;
    case SQLITE_BLOB:
        sqlite3_bind_blob(stmt, index, key.bytes.constData(), int(key.bytes.size()), SQLITE_TRANSIENT);
        return;
    default:
        sqlite3_bind_null(stmt, index);
        return;
    }
}

// A storage value (DbSqlite::Value_ToStorage) as DbSqlite::Bind stores it.
template <typename Key>
void storedKey_FromStorage(const QVariant &v, Key &key)
{
    key.type = DbSqlite::StorageClass_Of(v);
    switch (key.type) {
    case SQLITE_INTEGER:
        key.integer = v.toLongLong();
        return;
    case SQLITE_FLOAT:
        key.real = v.toDouble();
        return;
    case SQLITE_TEXT:
        key.bytes = v.toString().toUtf8();
        return;
    default:
        return;
    }
}

} // namespace

// Prepares what every later call relies on: the column maps, the required fields, the select list
// and the INSERT text. Field i is parameter i + 1 of the INSERT, which Update depends on when it
// binds the buffer. The constructor ends on the first row, or with m_eof and m_bof both set when
// there is none.
CDbRecordset::CDbRecordset(std::shared_ptr<CDbDatabase> db, const CDbTableDef &def, int type)
    : m_db(std::move(db)), m_def(def), m_type(type)
{
    m_table = Quote(m_def.Name);
    QStringList cols, placeholders;
    for (int i = 0; i < m_def.Fields.size(); ++i) {
        const CDbField &f = m_def.Fields.at(i);
        cols << Quote(f.Name);
        placeholders << QStringLiteral("?%1").arg(i + 1);
        m_columns.insert(f.Name.toLower(), i);
        m_columnsExact.insert(f.Name, i);
        if (f.Required)
            m_required << i;
        if (f.IsAutoNumber())
            m_autoNumbers << AutoNumber{i, CDbDatabase::KeyPool_Key(m_def.Name, f.Name)};
    }
    // Primary key fields must hold a value even when they are not marked Required; Update reports
    // them with 3058 instead of the Required message. The contains test keeps a field that is both
    // from being listed twice.
    for (const CDbIndex &idx : m_def.Indexes)
        if (idx.Primary)
            for (const CDbField &kf : idx.Fields) {
                const int c = Column_Of(kf.Name);
                if (!m_required.contains(c))
                    m_required << c;
            }
    Select_Prepare();
    m_insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_table, cols.join(QLatin1String(", ")), placeholders.join(QLatin1String(", ")));
    m_values.resize(m_def.Fields.size());
    m_db->Recordset_Register(this);
    // An exception leaving a constructor means the destructor never runs, so Close would not take
    // this object off the database's list. The catch block does it, or the database would keep a
    // pointer to an object that is gone.
    try {
        if (m_type == dbOpenDynaset) {
            // The list is read once, in primary key order, or in rowid order when there is no
            // primary key. Rows added later by others do not join it, and Dynaset_Go passes over
            // rows deleted since.
            QString order = QStringLiteral("rowid");
            for (const CDbIndex &i : m_def.Indexes)
                if (i.Primary) {
                    QStringList k;
                    for (const CDbField &f : i.Fields)
                        k << Quote(f.Name);
                    order = k.join(QLatin1String(", ")) + QStringLiteral(", rowid");
                }
            DbStatement s(m_db->Handle(), QStringLiteral("SELECT rowid FROM %1 ORDER BY %2").arg(m_table, order));
            while (s.step())
                m_rowids << s.int64(0);
        }
        MoveFirst();
    } catch (...) {
        m_db->Recordset_Unregister(this);
        throw;
    }
}

CDbRecordset::~CDbRecordset()
{
    Close();
}

void CDbRecordset::Close()
{
    // A second call, or the destructor after an explicit Close, finds m_db empty and does nothing.
    if (!m_db)
        return;
    m_db->Recordset_Unregister(this);
    m_db.reset();
    m_hasRow = false;
    m_editMode = dbEditNone;
}

// The gate to the database: after Close, or once the database itself was closed, it throws
// dbErrObjectClosed. Some callers use it for that check alone and ignore the reference.
CDbDatabase &CDbRecordset::Db() const
{
    if (!m_db || !m_db->IsOpen())
        throw CDbError(dbErrObjectClosed, QStringLiteral("Object invalid or no longer set."));
    return *m_db;
}

int CDbRecordset::Column_Of(const QString &name) const
{
    // Callers mostly spell a field as the table does, and set or read a
    // row's fields in the table's order: the field after the one found last
    // is tried first.
    const int count = int(m_def.Fields.size());
    if (count > 0) {
        // With five fields and the last hit at 1, field 2 is tried first; after field 4 the guess
        // wraps to 0. A wrong guess costs one comparison and falls through to the exact map, then
        // to the lower-case one.
        const int next = m_columnHint + 1 < count ? m_columnHint + 1 : 0;
        if (m_def.Fields.at(next).Name == name) {
            m_columnHint = next;
            return next;
        }
    }
    const auto exact = m_columnsExact.constFind(name);
    if (exact != m_columnsExact.constEnd()) {
        m_columnHint = exact.value();
        return exact.value();
    }
    // A name spelled in another case is found here and leaves the hint as it was.
    const auto it = m_columns.constFind(name.toLower());
    if (it == m_columns.constEnd())
        throw CDbError(dbErrItemNotFound, QStringLiteral("Item not found in this collection."));
    return it.value();
}

QVariant CDbRecordset::Storage_Of(int column, const QVariant &typed) const
{
    const CDbField &f = m_def.Fields.at(column);
    // Text needs no conversion and skips the general path. A missing value becomes an invalid
    // QVariant, which Seek_Keys and Delete_WhereKeyIn recognise as null by isValid.
    if (f.Type == dbText || f.Type == dbMemo)
        return (!typed.isValid() || typed.isNull()) ? QVariant() : QVariant(typed.toString());
    if ((f.Type == dbLong || f.Type == dbBigInt) && typed.typeId() == QMetaType::Int)
        return qlonglong(*static_cast<const int *>(typed.constData())); // always in range
    return DbSqlite::Value_ToStorage(f, typed, m_def.Name);
}

// Binds one buffer value, straight from its QVariant where the value's type fits the field's type.
// A value that does not fit, such as a double given as the default of a Long field, leaves the
// switch and is converted by Storage_Of first.
void CDbRecordset::Bind_Typed(sqlite3_stmt *stmt, int index, int column, const QVariant &typed) const
{
    // The edit buffer holds values SetField converted already: the usual
    // ones are bound as they are.
    const DbFieldType type = m_def.Fields.at(column).Type;
    switch (typed.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(stmt, index);
        return;
    case QMetaType::QString:
        if (type == dbText || type == dbMemo) {
            Bind_Text(stmt, index, *static_cast<const QString *>(typed.constData()));
            return;
        }
        break;
    case QMetaType::Int:
        if (type == dbLong || type == dbInteger) {
            sqlite3_bind_int64(stmt, index, typed.toInt());
            return;
        }
        break;
    case QMetaType::Bool:
        if (type == dbBoolean) {
            sqlite3_bind_int64(stmt, index, typed.toBool() ? 1 : 0);
            return;
        }
        break;
    default:
        break;
    }
    DbSqlite::Bind(stmt, index, Storage_Of(column, typed));
}

void CDbRecordset::Bind_Text(sqlite3_stmt *stmt, int index, const QString &text) const
{
    // The UTF-8 form is written into a buffer kept per parameter, which the
    // statement reads in place: the binding is cleared when the statement's
    // use ends (DbStatementUse), before the buffer changes again. A long
    // text (a memo) is not kept.
    constexpr qsizetype kKeptText = 64 * 1024;
    if (text.size() > kKeptText) {
        const QByteArray u = text.toUtf8();
        sqlite3_bind_text(stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return;
    }
    // Growing the list moves the QByteArray objects but not their heap bytes, so texts of the same
    // row that were already bound in place stay where SQLite looks for them.
    if (index >= m_bindText.size())
        m_bindText.resize(index + 1);
    QByteArray &buffer = m_bindText[index];
    // One UTF-16 unit takes at most three bytes in UTF-8, and a surrogate pair takes four for its
    // two units, so the encoder cannot run past the buffer: a text of 10 units gets 31 bytes.
    // Buffers only grow, so rows after the first seldom allocate.
    const qsizetype room = text.size() * 3 + 1;
    if (buffer.size() < room)
        buffer.resize(room);
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const char *end = encoder.appendToBuffer(buffer.data(), text);
    if (encoder.hasError()) {
        // Unpaired surrogates: stored as toUtf8 writes them.
        const QByteArray u = text.toUtf8();
        sqlite3_bind_text(stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return;
    }
    sqlite3_bind_text(stmt, index, buffer.constData(), int(end - buffer.constData()), SQLITE_STATIC);
}

// The way back from Storage_Of: turns a storage value into the type the field shows its callers.
// SetField sends converted values through it too, so that the edit buffer holds the same types as
// a row read from the file. Null stays an invalid QVariant for every field type.
QVariant CDbRecordset::Typed_Of(int column, const QVariant &storage) const
{
    if (!storage.isValid() || storage.isNull())
        return QVariant();
    switch (m_def.Fields.at(column).Type) {
    case dbBoolean: return storage.toLongLong() != 0;
    case dbInteger:
    case dbLong: return int(storage.toLongLong());
    case dbBigInt: return storage.toLongLong();
    case dbDouble: return storage.toDouble();
    case dbDate: return DbSqlite::Date_FromText(storage.toString());
    case dbText:
    case dbMemo: return storage.toString();
    }
    return storage;
}

// Chooses the order in which a table-type recordset moves and seeks; an empty name returns to
// rowid order. The current row stays current, and the next step goes on from it in the new order.
void CDbRecordset::SetIndex(const QString &name)
{
    if (m_type != dbOpenTable)
        throw CDbError(dbErrOperationNotSupported, QStringLiteral("Operation is not supported for this type of object."));
    if (name.isEmpty()) {
        m_index.clear();
        Index_Prepare();
        return;
    }
    const CDbIndex *found = nullptr;
    for (const CDbIndex &i : m_def.Indexes)
        if (i.Name.compare(name, Qt::CaseInsensitive) == 0)
            found = &i;
    if (!found)
        throw CDbError(3015, QStringLiteral("'%1' isn't an index in this table.").arg(name));
    // The table's own spelling is kept, since Index_Prepare compares names exactly while the
    // caller may have used another case.
    m_index = found->Name;
    Index_Prepare();
}

void CDbRecordset::Index_Prepare()
{
    // The statement maps are keyed by shape alone, and a shape does not say which index it was
    // made for. A statement left from the old index would be taken for the new one and compare the
    // wrong columns.
    m_keys.clear();
    m_seekStatements.clear();
    m_stepStatements.clear();
    m_readAhead = ReadAhead();
    m_ignoreNulls = false;
    for (const CDbIndex &i : m_def.Indexes) {
        if (m_index.isEmpty() || i.Name != m_index)
            continue;
        m_ignoreNulls = i.IgnoreNulls;
        for (const CDbField &f : i.Fields) {
            const int c = Column_Of(f.Name);
            const DbFieldType t = m_def.Fields.at(c).Type;
            m_keys << KeyCol{c, t == dbText || t == dbMemo};
        }
    }
    Keys_Locate();
    // The current row was read for the keys of another index, and so was
    // the row an AddNew under way puts back.
    m_storedKeysKnown = false;
    m_beforeAdd.storedKeysKnown = false;
    // A step goes on from the current row's keys: a choice of fields reads
    // the new index's keys too.
    if (m_chosen) {
        // The order matters: the new select list first, then the old statements dropped, then the
        // row read again. Reading with an old statement would match its columns to the new
        // positions in m_readColumns and m_keyReadAt.
        Select_Prepare();
        Statements_Forget();
        Row_Reload();
    }
}

// Decides which columns a SELECT reads: all of them without a choice, else the chosen ones and the
// current index's keys. With fields A, B, C, D, a choice of C and an index on A, the list is
// rowid, A, C and m_readColumns is 0, 2. Result column i + 1 therefore belongs to field
// m_readColumns[i].
void CDbRecordset::Select_Prepare()
{
    const int count = int(m_def.Fields.size());
    QVector<bool> read(count, !m_chosen);
    for (const int c : std::as_const(m_chosenColumns))
        read[c] = m_chosen;
    if (m_chosen)
        for (const KeyCol &k : std::as_const(m_keys))
            read[k.column] = true;
    QStringList cols{QStringLiteral("rowid")};
    m_readColumns.clear();
    for (int i = 0; i < count; ++i) {
        if (!read.at(i))
            continue;
        m_readColumns << i;
        cols << Quote(m_def.Fields.at(i).Name);
    }
    m_readable = read;
    m_selectList = cols.join(QLatin1String(", "));
    Keys_Locate();
}

// Finds each key's place in the result, one further on because column 0 is the rowid. A key that
// is not read would come out as 0, the rowid's own column; Index_Prepare can pass through that
// state under a choice of fields, and puts it right with Select_Prepare before it reads a row.
void CDbRecordset::Keys_Locate()
{
    m_keyReadAt.clear();
    for (const KeyCol &k : std::as_const(m_keys))
        m_keyReadAt << int(m_readColumns.indexOf(k.column)) + 1;
}

// Works the stored keys out from the typed values, for a current row whose keys were not read in
// the present index's order: after SetIndex, or when Update made an inserted row current. m_values
// must hold the key columns.
void CDbRecordset::Keys_FromValues()
{
    m_storedKeys.resize(m_keys.size());
    for (int i = 0; i < m_keys.size(); ++i) {
        const int c = m_keys.at(i).column;
        storedKey_FromStorage(Storage_Of(c, m_values.at(c)), m_storedKeys[i]);
    }
    m_storedKeysKnown = true;
}

// Lets go of the statements whose text contains m_selectList, and of rows read with the old list.
// The INSERT statement stays, as its text does not depend on the choice. The maps hold plain
// pointers, so clearing them finalizes nothing here.
void CDbRecordset::Statements_Forget()
{
    m_seekStatements.clear();
    m_stepStatements.clear();
    m_byIdStmt = nullptr;
    m_readAhead = ReadAhead();
}

// Reads the current row again with the present select list. When the row has gone, only m_hasRow
// falls: rowid, keys and m_hasPosition stay, so a step can still go on from where the row was.
void CDbRecordset::Row_Reload()
{
    if (m_hasRow && !Row_LoadById(m_rowid))
        m_hasRow = false;
}

void CDbRecordset::Fields_ReadOnly(const QStringList &names)
{
    Db();
    // The names are resolved into a local list first: an unknown name throws before the earlier
    // choice or an edit under way is touched.
    QVector<int> columns;
    for (const QString &name : names)
        columns << Column_Of(name);
    // As a move would, the choice abandons an edit under way.
    if (m_editMode != dbEditNone)
        CancelUpdate();
    m_chosenColumns = columns;
    m_chosen = true;
    Select_Prepare();
    Statements_Forget();
    Row_Reload();
}

void CDbRecordset::Fields_ReadAll()
{
    Db();
    if (!m_chosen)
        return;
    m_chosen = false;
    m_chosenColumns.clear();
    Select_Prepare();
    Statements_Forget();
    Row_Reload();
}

// While a choice of fields holds, the columns not read have no value of the current row in
// m_values. Edit would copy them into the buffer as if they were the row's, so AddNew, Edit and
// the deletes are refused.
void CDbRecordset::Writable_Check() const
{
    if (m_chosen)
        throw CDbError(3027, QStringLiteral("Cannot update. Database or object is read-only."));
}

// Puts the rowid after the keys, so that rows with equal keys have a fixed order and a step can
// neither repeat nor miss one. All parts run the same way: keys City and Name descending give City
// DESC, Name DESC, rowid DESC, the exact reverse of the ascending order.
QString CDbRecordset::Order_Clause(bool descending) const
{
    QStringList parts;
    const QString dir = descending ? QStringLiteral(" DESC") : QString();
    for (const KeyCol &k : m_keys)
        parts << Quote(m_def.Fields.at(k.column).Name) + dir;
    parts << QStringLiteral("rowid") + dir;
    return QStringLiteral(" ORDER BY ") + parts.join(QLatin1String(", "));
}

// The condition that keeps rows with a null in any key field out of an index that ignores nulls.
// Moves, steps and seeks must all add it, or they would disagree on which rows the index has. It
// is empty when nothing is filtered, and callers then leave the WHERE or AND out.
QString CDbRecordset::Filter_Clause() const
{
    if (!m_ignoreNulls)
        return QString();
    QStringList parts;
    for (const KeyCol &k : m_keys)
        parts << Quote(m_def.Fields.at(k.column).Name) + QStringLiteral(" IS NOT NULL");
    return parts.join(QLatin1String(" AND "));
}

bool CDbRecordset::Row_Load(const QString &sql, const QVariantList &values)
{
    return Row_Load(Db().Statement(sql), values);
}

void CDbRecordset::Row_Columns_Read(sqlite3_stmt *stmt, qint64 &rowid, QVector<QVariant> &values,
                                    StoredKeys &keys) const
{
    rowid = sqlite3_column_int64(stmt, 0);
    // The stored keys first: reading a column as another type converts it.
    keys.resize(m_keyReadAt.size());
    for (int i = 0; i < m_keyReadAt.size(); ++i)
        storedKey_Read(stmt, m_keyReadAt.at(i), keys[i]);
    values.resize(m_def.Fields.size());
    // Only the columns read are written; the other places in values keep whatever the reused
    // buffer held, which is why Field asks m_readable before it hands a value out.
    for (int i = 0; i < m_readColumns.size(); ++i) {
        const int c = m_readColumns.at(i);
        const DbFieldType type = m_def.Fields.at(c).Type;
        if ((type == dbText || type == dbMemo) && Text_ReadInto(stmt, i + 1, values[c]))
            continue;
        values[c] = DbSqlite::Value_FromColumn(stmt, i + 1, type);
    }
}

bool CDbRecordset::Text_ReadInto(sqlite3_stmt *stmt, int column, QVariant &slot)
{
    // A text that the previous row left in this place, and that nothing else
    // holds, takes the new text in its own buffer.
    if (slot.typeId() != QMetaType::QString)
        return false;
    // A text still held elsewhere (the usual case once a row's texts were
    // taken) is left before the column is asked for its text.
    QString &text = *static_cast<QString *>(slot.data());
    if (!text.isDetached())
        return false;
    // No text for a null (or when memory ran out): the general read decides.
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    if (!bytes)
        return false;
    const int size = sqlite3_column_bytes(stmt, column);
    // The capacity counts UTF-16 units and the size counts bytes. UTF-8 never decodes to more
    // units than it has bytes, so a capacity of size is enough for both ways below. An empty text
    // goes to the general read.
    if (size == 0 || text.capacity() < size)
        return false;
    text.resize(size);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    // Plain ASCII, the usual text, is widened as it is; anything else is
    // decoded as QString::fromUtf8 decodes it.
    unsigned char high = 0;
    // Widens and tests in one pass: high gathers the bits of all bytes, and bit 0x80 is set in it
    // when at least one byte is not ASCII. "Zoë" has four bytes, two of them above 0x7F, so it is
    // decoded over the widened form and cut from four units to three.
    for (int i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        high |= byte;
        out[i] = byte;
    }
    if (high & 0x80) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QChar *end = decoder.appendToBuffer(text.data(), QByteArrayView(bytes, size));
        text.truncate(end - text.constData());
    }
    return true;
}

bool CDbRecordset::Row_Load(sqlite3_stmt *stmt, const QVariantList &values, bool readAhead)
{
    return Row_Load(stmt, values.constData(), values.size(), readAhead);
}

bool CDbRecordset::Row_Load(sqlite3_stmt *stmt, const QVariant *values, qsizetype count, bool readAhead)
{
    CDbDatabase &db = Db();
    DbStatementUse use(db.Handle(), stmt);
    for (qsizetype i = 0; i < count; ++i)
        use.bind(int(i + 1), values[i]);
    return Rows_Read(db, use, readAhead);
}

// Runs a step's query, with the keys as parameters 1 to n and the rowid, if given, as n + 1. The
// query for the next keys has no rowid condition and passes null. All parameters are bound before
// Rows_Read, which replaces the keys they came from.
bool CDbRecordset::Row_LoadAfter(sqlite3_stmt *stmt, const StoredKeys &keys, const qint64 *rowid, bool readAhead)
{
    CDbDatabase &db = Db();
    DbStatementUse use(db.Handle(), stmt);
    for (int i = 0; i < keys.size(); ++i)
        storedKey_Bind(stmt, i + 1, keys.at(i));
    if (rowid)
        sqlite3_bind_int64(stmt, int(keys.size()) + 1, *rowid);
    return Rows_Read(db, use, readAhead);
}

bool CDbRecordset::Rows_Read(CDbDatabase &db, DbStatementUse &use, bool readAhead)
{
    if (readAhead)
        m_readAhead.Clear();
    // Without a row nothing of the current position changes. Step relies on this to try a second
    // query with the same keys, and Row_LoadById to leave the decision to its caller.
    if (!use.step())
        return false;
    Row_Columns_Read(use.get(), m_rowid, m_values, m_storedKeys);
    m_storedKeysKnown = true;
    m_hasRow = true;
    m_hasPosition = true;
    m_eof = false;
    m_bof = false;
    if (readAhead) {
        ReadAhead &ahead = m_readAhead;
        ahead.rowids.reserve(ReadAhead_Rows);
        ahead.rows.reserve(ReadAhead_Rows);
        // With a limit of 64 the first step gave the current row, and this loop takes at most 63
        // more. Row buffers of earlier batches are filled again; a new one is added only when
        // count reaches their number.
        while (use.step()) {
            if (ahead.count == ahead.rows.size()) {
                ahead.rows.append(QVector<QVariant>());
                ahead.keys.append(StoredKeys());
            }
            ahead.rowids.append(0);
            Row_Columns_Read(use.get(), ahead.rowids.last(), ahead.rows[ahead.count], ahead.keys[ahead.count]);
            ++ahead.count;
        }
        // These three stamps tell Step_FromReadAhead whether the batch still holds: the row it
        // follows, the transaction it was read in, and the connection's count of changed rows at
        // that time.
        ahead.after = m_rowid;
        ahead.serial = db.Transaction_Serial();
        ahead.changes = sqlite3_total_changes64(db.Handle());
    }
    return true;
}

bool CDbRecordset::Row_LoadById(qint64 rowid)
{
    if (!m_byIdStmt)
        m_byIdStmt = Db().Statement(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1").arg(m_selectList, m_table));
    const QVariant id(rowid);
    return Row_Load(m_byIdStmt, &id, 1);
}

// Leaves no current row and no place to step from. Both flags set mean an empty table or a failed
// Seek; one flag alone means a step ran off that end.
void CDbRecordset::Position_Clear(bool eof, bool bof)
{
    m_hasRow = false;
    m_hasPosition = false;
    m_eof = eof;
    m_bof = bof;
}

void CDbRecordset::Seek(const QString &comparison, const QVariantList &keys)
{
    Seek_Keys(comparison, keys.constData(), keys.size());
}

// Finds the first row, in index order, that meets the comparison on the leading keys given; fewer
// keys than the index has are allowed. The outcome is in m_noMatch: a failed search throws nothing
// but clears the position, so a table-type step after it throws until a move or seek finds a row.
void CDbRecordset::Seek_Keys(const QString &comparison, const QVariant *keys, qsizetype keyCount)
{
    if (m_type != dbOpenTable)
        throw CDbError(dbErrOperationNotSupported, QStringLiteral("Operation is not supported for this type of object."));
    if (m_index.isEmpty())
        throw CDbError(3019, QStringLiteral("Operation invalid without a current index."));
    if (keyCount <= 0 || keyCount > m_keys.size())
        throw CDbError(3001, QStringLiteral("Invalid argument."));
    const QString op = comparison.trimmed();
    // Looking downwards needs the reversed order, so that LIMIT 1 gives the nearest row below.
    // With keys 3, 5 and 9, "<" 9 must find 5; in ascending order it would find 3.
    const bool descending = op == QLatin1String("<") || op == QLatin1String("<=");
    if (op != QLatin1String("=") && op != QLatin1String(">=") && op != QLatin1String(">") && !descending)
        throw CDbError(3001, QStringLiteral("Invalid argument."));
    if (m_editMode != dbEditNone)
        m_editMode = dbEditNone;

    QVarLengthArray<QVariant, 4> values;
    bool anyNull = false;
    // The statement depends on the comparison, the number of keys and which
    // of them are null: made once per shape.
    quint32 shape = quint32(keyCount) << 8;
    for (int i = 0; i < keyCount; ++i) {
        const QVariant v = Storage_Of(m_keys.at(i).column, keys[i]);
        anyNull = anyNull || !v.isValid();
        if (!v.isValid())
            shape |= 1u << i;
        values.append(v);
    }
    // In SQL an ordering comparison with null is never true, so such a search could not be
    // answered. Only "=" can look for a null, through IS below.
    if (op != QLatin1String("=") && anyNull)
        throw CDbError(3001, QStringLiteral("Invalid argument."));
    // The shape holds the null keys in its low bits, the number of keys from bit 8 and the
    // comparison from bit 16. Two keys with ">=" and no null give 0x10200; two keys with "=" and
    // the second null give 0x202.
    shape |= quint32(op == QLatin1String("=") ? 0 : op == QLatin1String(">=") ? 1 : op == QLatin1String(">") ? 2
                                                 : op == QLatin1String("<=")   ? 3
                                                                               : 4)
             << 16;
    sqlite3_stmt *&stmt = m_seekStatements[shape];
    if (!stmt) {
        QStringList conds, lhs, rhs;
        for (int i = 0; i < keyCount; ++i) {
            lhs << Quote(m_def.Fields.at(m_keys.at(i).column).Name);
            rhs << QStringLiteral("?%1").arg(i + 1);
        }
        if (op == QLatin1String("=")) {
            for (int i = 0; i < lhs.size(); ++i)
                conds << (values.at(i).isValid() ? lhs.at(i) + QStringLiteral(" = ") : lhs.at(i) + QStringLiteral(" IS ")) +
                             rhs.at(i);
        } else {
            // A row comparison goes from left to right over the keys given. One key on an index of
            // City and Name makes ">" pass over all rows of that city, as Name takes no part.
            conds << QStringLiteral("(%1) %2 (%3)").arg(lhs.join(QLatin1String(", ")), op, rhs.join(QLatin1String(", ")));
        }
        const QString filter = Filter_Clause();
        if (!filter.isEmpty())
            conds << filter;
        stmt = Db().Statement(QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 LIMIT 1")
                                  .arg(m_selectList, m_table, conds.join(QLatin1String(" AND ")), Order_Clause(descending)));
    }
    if (Row_Load(stmt, values.constData(), values.size())) {
        m_noMatch = false;
    } else {
        m_noMatch = true;
        Position_Clear(true, true);
    }
}

void CDbRecordset::MoveFirst()
{
    m_editMode = dbEditNone;
    if (m_type == dbOpenDynaset) {
        Dynaset_Go(0, 1);
        return;
    }
    const QString filter = Filter_Clause();
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3%4 LIMIT 1")
                            .arg(m_selectList, m_table, filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filter,
                                 Order_Clause(false));
    if (!Row_Load(sql, {}))
        Position_Clear(true, true);
}

void CDbRecordset::MoveLast()
{
    m_editMode = dbEditNone;
    if (m_type == dbOpenDynaset) {
        Dynaset_Go(int(m_rowids.size()) - 1, -1);
        return;
    }
    // The last row is found as the first one of the reversed order, under the same filter as
    // MoveFirst.
    const QString filter = Filter_Clause();
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3%4 LIMIT 1")
                            .arg(m_selectList, m_table, filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filter,
                                 Order_Clause(true));
    if (!Row_Load(sql, {}))
        Position_Clear(true, true);
}

void CDbRecordset::MoveNext()
{
    Step(true);
}

void CDbRecordset::MovePrevious()
{
    Step(false);
}

// Goes from a place in the rowid list in one direction to the first row that still exists. With
// rowids 10, 11, 12 and row 11 deleted, a step forward from 10 fails to load 11 and lands on 12.
void CDbRecordset::Dynaset_Go(int from, int direction)
{
    for (int p = from; p >= 0 && p < m_rowids.size(); p += direction) {
        if (Row_LoadById(m_rowids.at(p))) {
            m_pos = p;
            return;
        }
    }
    // Past an end the position is one place outside the list, so that a dynaset's step back from
    // the end starts at the last entry, and a step forward from before the start at entry 0. An
    // empty list sets both flags.
    m_pos = direction > 0 ? int(m_rowids.size()) : -1;
    m_hasRow = false;
    m_hasPosition = false;
    m_eof = direction > 0 || m_rowids.isEmpty();
    m_bof = direction < 0 || m_rowids.isEmpty();
}

// Moves one row on or back from the current position, which needs no current row: after Delete the
// keys and rowid of the deleted row still mark the place. A table-type recordset without a
// position throws.
void CDbRecordset::Step(bool forward)
{
    if (m_editMode == dbEditAdd)
        CancelUpdate();
    m_editMode = dbEditNone;
    if (m_type == dbOpenDynaset) {
        if ((forward && m_eof) || (!forward && m_bof))
            throw noCurrentRecord();
        Dynaset_Go(m_pos + (forward ? 1 : -1), forward ? 1 : -1);
        return;
    }
    if (!m_hasPosition || (forward && m_eof) || (!forward && m_bof))
        throw noCurrentRecord();
    if (forward && Step_FromReadAhead())
        return;

    // The rows after (before) the current position: (keys..., rowid) compared
    // as one value in index order, the keys as the row stores them. The
    // statement depends on the direction and on which keys are null: made
    // once per shape.
    if (!m_storedKeysKnown)
        Keys_FromValues();
    const StoredKeys &keys = m_storedKeys;
    quint32 shape = forward ? 1u : 0u;
    bool anyNull = false;
    // Bit 0 is the direction and key i takes bit i + 1, so a forward step whose second key is null
    // has shape 5. The high bits set below separate read-ahead statements and the two halves of a
    // forward step.
    for (int i = 0; i < keys.size(); ++i) {
        if (keys.at(i).type == SQLITE_NULL) {
            anyNull = true;
            shape |= 2u << i;
        }
    }
    // Inside a transaction a forward step reads the rows after it too.
    const bool readAhead = forward && Db().InTransaction();
    if (readAhead)
        shape |= 0x80000000u;
    // The limit is part of the SQL text, hence the shape bit of its own. Reading ahead is kept to
    // transactions, where SQLite shows one view of the file: other connections' writes do not
    // appear, and this connection's own are noticed by its change count.
    const int limit = readAhead ? ReadAhead_Rows : 1;
    if (forward && !anyNull) {
        // SQLite seeks a row comparison on the index's own columns only, not
        // on the rowid after them: one comparison over keys and rowid would
        // scan every row of the current keys on each step, and a step that
        // reads ahead would scan them again for each batch of a long run of
        // one key. So the rows of the same keys after this one are sought
        // first, then the next keys; a step that reads ahead reads up to its
        // batch from whichever of the two has rows.
        sqlite3_stmt *&same = m_stepStatements[shape | 0x40000000u];
        if (!same)
            same = Db().Statement(Step_SameKeys_Sql(limit));
        const qint64 rowid = m_rowid;
        // For a row with key 5 and rowid 7 this asks for key 5 with a rowid above 7, and the query
        // below for keys above 5. If the first finds nothing, the stored keys are untouched and
        // still serve the second.
        if (Row_LoadAfter(same, keys, &rowid, readAhead))
            return;
        // Without an index the rowid is the whole order, so no row after this one means the end.
        if (m_keys.isEmpty()) {
            Position_Clear(true, false);
            return;
        }
        sqlite3_stmt *&next = m_stepStatements[shape | 0x20000000u];
        if (!next)
            next = Db().Statement(Step_NextKeys_Sql(limit));
        if (!Row_LoadAfter(next, keys, nullptr, readAhead))
            Position_Clear(true, false);
        return;
    }
    sqlite3_stmt *&stmt = m_stepStatements[shape];
    // Backwards the rows with null keys (which sort first) lie ahead too:
    // a row comparison would leave them out, so the levels are spelled out.
    if (!stmt)
        stmt = Db().Statement(Step_Sql(forward, anyNull || !forward, keys, limit));
    const qint64 rowid = m_rowid;
    if (!Row_LoadAfter(stmt, keys, &rowid, readAhead))
        Position_Clear(forward, !forward);
}

// With keys City and Name the condition is City = ?1 AND Name = ?2 AND rowid > ?3; without an
// index it is rowid > ?1. Plain equality is enough because Step comes here only when no key is
// null.
QString CDbRecordset::Step_SameKeys_Sql(int limit) const
{
    QStringList conds;
    for (int i = 0; i < m_keys.size(); ++i)
        conds << QStringLiteral("%1 = ?%2").arg(Quote(m_def.Fields.at(m_keys.at(i).column).Name)).arg(i + 1);
    conds << QStringLiteral("rowid > ?%1").arg(m_keys.size() + 1);
    const QString filter = Filter_Clause();
    if (!filter.isEmpty())
        conds << filter;
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 LIMIT %5")
        .arg(m_selectList, m_table, conds.join(QLatin1String(" AND ")), Order_Clause(false), QString::number(limit));
}

// Makes the second half of a forward step, (City, Name) > (?1, ?2) for an index on those two. It
// has no rowid parameter and needs at least one key; Step returns before it when there is none.
QString CDbRecordset::Step_NextKeys_Sql(int limit) const
{
    QStringList names, ph;
    for (int i = 0; i < m_keys.size(); ++i) {
        names << Quote(m_def.Fields.at(m_keys.at(i).column).Name);
        ph << QStringLiteral("?%1").arg(i + 1);
    }
    QString cond = QStringLiteral("(%1) > (%2)").arg(names.join(QLatin1String(", ")), ph.join(QLatin1String(", ")));
    const QString filter = Filter_Clause();
    if (!filter.isEmpty())
        cond += QStringLiteral(" AND ") + filter;
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 LIMIT %5")
        .arg(m_selectList, m_table, cond, Order_Clause(false), QString::number(limit));
}

// Serves a forward step from the rows read before, without a query. It returns false, with the
// position unchanged, when the batch is used up, when the current row is not the one the batch
// follows, or when the transaction or the change count differs. Step then asks the database.
bool CDbRecordset::Step_FromReadAhead()
{
    ReadAhead &ahead = m_readAhead;
    if (ahead.next >= ahead.count || !m_hasPosition || ahead.after != m_rowid)
        return false;
    CDbDatabase &db = Db();
    // The database may have rolled the whole transaction back by itself (a
    // full disk or an I/O error during a statement): it is then in no
    // transaction, whatever the connection's own count says.
    if (!db.InTransaction() || ahead.serial != db.Transaction_Serial() ||
        ahead.changes != sqlite3_total_changes64(db.Handle()) || sqlite3_get_autocommit(db.Handle()))
        return false;
    m_rowid = ahead.rowids.at(ahead.next);
    // The row's buffer and the previous row's change places: the next
    // read-ahead reuses it.
    m_values.swap(ahead.rows[ahead.next]);
    m_storedKeys.swap(ahead.keys[ahead.next]);
    m_storedKeysKnown = true;
    ++ahead.next;
    // The batch now follows the row just served. With row 10 current and 11 and 12 ahead, serving
    // 11 makes after 11, so the next step takes 12, while a move elsewhere breaks the match.
    ahead.after = m_rowid;
    m_hasRow = true;
    m_hasPosition = true;
    m_eof = false;
    m_bof = false;
    return true;
}

// Builds a step whose keys include nulls, or one that goes backwards. Each level keeps the keys
// before it equal and moves on in its own; the last level is the rowid. Parameter numbers stay
// tied to the key's place, also where a null key's own test does not use its parameter.
QString CDbRecordset::Step_Sql(bool forward, bool anyNull, const StoredKeys &keys, int limit) const
{
    QStringList names;
    for (const KeyCol &k : m_keys)
        names << Quote(m_def.Fields.at(k.column).Name);
    names << QStringLiteral("rowid");
    QString cond;
    const QString op = forward ? QStringLiteral(">") : QStringLiteral("<");
    if (!anyNull) {
        QStringList ph;
        for (int i = 0; i < names.size(); ++i)
            ph << QStringLiteral("?%1").arg(i + 1);
        cond = QStringLiteral("(%1) %2 (%3)").arg(names.join(QLatin1String(", ")), op, ph.join(QLatin1String(", ")));
    } else {
        // Nulls order first; spell the comparison out level by level.
        QStringList levels;
        // Forward from A = 5, B null and rowid 7 the levels are: A > ?1; or A IS ?1 and B IS NOT
        // NULL; or A IS ?1 and B IS ?2 and rowid > ?3. IS is used because = is never true for a
        // null.
        for (int level = 0; level < names.size(); ++level) {
            QStringList parts;
            for (int j = 0; j < level; ++j)
                parts << QStringLiteral("%1 IS ?%2").arg(names.at(j)).arg(j + 1);
            const QString n = names.at(level);
            // The first test covers the rowid level, which has no entry in keys. Backwards from a
            // null key the level becomes 0, as nothing sorts before null; from any other key the
            // nulls lie ahead and are added to the smaller values.
            if (level == keys.size() || keys.at(level).type != SQLITE_NULL)
                parts << (forward ? QStringLiteral("%1 > ?%2").arg(n).arg(level + 1)
                                  : QStringLiteral("(%1 < ?%2 OR %1 IS NULL)").arg(n).arg(level + 1));
            else
                parts << (forward ? QStringLiteral("%1 IS NOT NULL").arg(n) : QStringLiteral("0"));
            levels << QStringLiteral("(") + parts.join(QLatin1String(" AND ")) + QStringLiteral(")");
        }
        cond = QStringLiteral("(") + levels.join(QLatin1String(" OR ")) + QStringLiteral(")");
    }
    const QString filter = Filter_Clause();
    if (!filter.isEmpty())
        cond += QStringLiteral(" AND ") + filter;
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 LIMIT %5")
        .arg(m_selectList, m_table, cond, Order_Clause(!forward))
        .arg(limit);
}

QVariant CDbRecordset::Field(const QString &name) const
{
    return Field(Column_Of(name));
}

QVariant CDbRecordset::Field(int column) const
{
    if (column < 0 || column >= m_def.Fields.size())
        throw CDbError(dbErrItemNotFound, QStringLiteral("Item not found in this collection."));
    // During an edit the buffer answers, so callers see the values they have set, a new row's
    // defaults and its key. This comes before the test for a current row, as AddNew works in an
    // empty table too.
    if (m_editMode != dbEditNone)
        return m_buffer.at(column);
    // A column left out of the choice is refused like an unknown one, instead of giving a value
    // that does not belong to the current row.
    if (!m_readable.at(column))
        throw CDbError(dbErrItemNotFound, QStringLiteral("Item not found in this collection."));
    if (!m_hasRow)
        throw noCurrentRecord();
    return m_values.at(column);
}

void CDbRecordset::SetField(const QString &name, const QVariant &value)
{
    const int c = Column_Of(name);
    if (m_editMode == dbEditNone)
        throw notEditing();
    const CDbField &f = m_def.Fields.at(c);
    if (f.IsAutoNumber())
        throw CDbError(dbErrFieldNotUpdatable, QStringLiteral("Field cannot be updated."));
    // A text for a text field is kept as it is once its length is checked,
    // and so is a whole number for a Long field.
    const int type = value.typeId();
    if ((f.Type == dbText || f.Type == dbMemo) && type == QMetaType::QString &&
        (f.Type == dbMemo || f.Size <= 0 || static_cast<const QString *>(value.constData())->size() <= f.Size))
        m_buffer[c] = value;
    else if (f.Type == dbLong && type == QMetaType::Int)
        m_buffer[c] = value;
    else
        m_buffer[c] = Typed_Of(c, DbSqlite::Value_ToStorage(f, value, m_def.Name));
    // Reached only when the value was accepted: a conversion that throws leaves both the field and
    // its flag as they were. Update of an existing row writes the flagged fields alone.
    m_dirty[c] = true;
}

void CDbRecordset::AddNew()
{
    CDbDatabase &db = Db();
    Writable_Check();
    m_beforeAdd = Saved{m_hasRow, m_hasPosition, m_eof, m_bof, m_rowid, m_values, m_pos, m_storedKeys, m_storedKeysKnown};
    if (m_newRow.size() != m_def.Fields.size()) {
        // The fields of a new row before any is set, made once.
        m_newRow.resize(m_def.Fields.size());
        for (int i = 0; i < m_def.Fields.size(); ++i) {
            const CDbField &f = m_def.Fields.at(i);
            if (f.Type == dbBoolean)
                m_newRow[i] = f.DefaultValue.isValid() ? f.DefaultValue.toBool() : false;
            else if (!f.IsAutoNumber())
                m_newRow[i] = f.DefaultValue;
        }
    }
    m_buffer = m_newRow;
    m_dirty.fill(false, m_def.Fields.size());
    for (const AutoNumber &a : std::as_const(m_autoNumbers)) {
        const CDbField &f = m_def.Fields.at(a.column);
        // The key is reserved when the row is begun, so callers can read it before Update.
        // CancelUpdate gives nothing back, so a cancelled row can leave a gap in the numbers.
        m_buffer[a.column] = int(db.AutoNumber_Reserve(a.poolKey, m_def.Name, f.Name));
        m_dirty[a.column] = true;
    }
    // Set last: when a reservation throws, the edit mode stays what it was.
    m_editMode = dbEditAdd;
}

void CDbRecordset::Edit()
{
    Db();
    Writable_Check();
    if (!m_hasRow)
        throw noCurrentRecord();
    // The buffer is a copy, and m_values keeps the row as read until Update succeeds. No statement
    // runs here; a row deleted in the meantime is noticed by Update.
    m_buffer = m_values;
    m_dirty.fill(false, m_def.Fields.size());
    m_editMode = dbEditInProgress;
}

void CDbRecordset::CancelUpdate()
{
    if (m_editMode == dbEditAdd) {
        // AddNew changed neither the rowid nor the row's values, so putting the flags back is
        // enough to return to the earlier row.
        m_hasRow = m_beforeAdd.hasRow;
        m_hasPosition = m_beforeAdd.hasPosition;
        m_eof = m_beforeAdd.eof;
        m_bof = m_beforeAdd.bof;
    }
    m_editMode = dbEditNone;
}

// Stores the edit buffer as a new row or as changes to the current one. When a check or the
// statement throws, the edit mostly stays open, so the caller can correct the fields and call
// again, or cancel; the exception is a row found deleted, which ends it.
void CDbRecordset::Update()
{
    CDbDatabase &db = Db();
    if (m_editMode == dbEditNone)
        throw notEditing();
    // Required fields and the primary key must hold a value.
    for (const int i : std::as_const(m_required)) {
        if (m_buffer.at(i).isValid())
            continue;
        const CDbField &f = m_def.Fields.at(i);
        if (f.Required)
            throw CDbError(dbErrNullInRequiredField,
                           QStringLiteral("The field '%1.%2' cannot contain a Null value because the Required property for "
                                          "this field is set to True. Enter a value in this field.")
                               .arg(m_def.Name, f.Name));
        throw CDbError(3058, QStringLiteral("Index or primary key cannot contain a Null value."));
    }

    if (m_editMode == dbEditAdd) {
        {
            if (!m_insertStmt)
                m_insertStmt = db.Statement(m_insertSql);
            DbStatementUse use(db.Handle(), m_insertStmt);
            for (int i = 0; i < m_def.Fields.size(); ++i)
                Bind_Typed(use.get(), i + 1, i, m_buffer.at(i));
            use.step();
        }
        // Taken at once, because another insert on this connection would replace the value.
        const qint64 newRowid = sqlite3_last_insert_rowid(db.Handle());
        m_editMode = dbEditNone;
        // The new row goes to the end of the list whatever its key, so a dynaset meets it last.
        if (m_type == dbOpenDynaset)
            m_rowids << newRowid;
        // A position without a row counts as well: after Delete, hasRow is false but hasPosition
        // is true, and MoveNext must go on from the deleted row's place and not from the new row.
        if (m_beforeAdd.hasRow || m_beforeAdd.hasPosition) {
            // As before the row was begun.
            m_hasRow = m_beforeAdd.hasRow;
            m_hasPosition = m_beforeAdd.hasPosition;
            m_eof = m_beforeAdd.eof;
            m_bof = m_beforeAdd.bof;
            m_rowid = m_beforeAdd.rowid;
            m_values = m_beforeAdd.values;
            m_pos = m_beforeAdd.pos;
            m_storedKeys = m_beforeAdd.storedKeys;
            m_storedKeysKnown = m_beforeAdd.storedKeysKnown;
        } else {
            // No row was current: the new row becomes current.
            m_rowid = newRowid;
            m_values = m_buffer;
            m_storedKeysKnown = false;  // as stored from these values, found when a step needs them
            m_hasRow = m_hasPosition = true;
            m_eof = m_bof = false;
            if (m_type == dbOpenDynaset)
                m_pos = int(m_rowids.size()) - 1;
        }
        return;
    }

    QStringList sets;
    QVariantList values;
    for (int i = 0; i < m_def.Fields.size(); ++i) {
        if (!m_dirty.at(i))
            continue;
        values << Storage_Of(i, m_buffer.at(i));
        // Parameters are numbered by the fields written, not by their column: with B and D changed
        // the text is SET B = ?1, D = ?2 and the rowid becomes ?3. With no field set, no statement
        // runs and the edit simply ends.
        sets << QStringLiteral("%1 = ?%2").arg(Quote(m_def.Fields.at(i).Name)).arg(values.size());
    }
    if (!sets.isEmpty()) {
        values << m_rowid;
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                .arg(m_table, sets.join(QLatin1String(", ")))
                                .arg(values.size());
        DbStatementUse use(db.Handle(), db.Statement(sql));
        for (int i = 0; i < values.size(); ++i)
            use.bind(i + 1, values.at(i));
        use.step();
        // The rowid names one row, so zero changes mean it was deleted after it was read. The edit
        // ends and the row is no longer current.
        if (sqlite3_changes(db.Handle()) == 0) {
            m_editMode = dbEditNone;
            m_hasRow = false;
            throw CDbError(3167, QStringLiteral("Record is deleted."));
        }
    }
    m_values = m_buffer;
    // The key fields written are stored as they were bound; the others as
    // they were.
    if (m_storedKeysKnown)
        for (int i = 0; i < m_keys.size(); ++i) {
            // When an update changes a key, the row moves in the index, and the next step must
            // start from its new place. Keys not known at this point stay unknown, and Step
            // derives them from the new values.
            const int c = m_keys.at(i).column;
            if (m_dirty.at(c))
                storedKey_FromStorage(Storage_Of(c, m_buffer.at(c)), m_storedKeys[i]);
        }
    m_editMode = dbEditNone;
}

void CDbRecordset::Delete()
{
    CDbDatabase &db = Db();
    Writable_Check();
    if (m_editMode != dbEditNone)
        throw CDbError(dbErrNotInEditMode, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    if (!m_hasRow)
        throw noCurrentRecord();
    {
        // A dynaset keeps the rowid in its list; Dynaset_Go passes over it because the row no
        // longer loads.
        DbStatementUse use(db.Handle(), db.Statement(QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(m_table)));
        use.bind(1, m_rowid);
        use.step();
    }
    // The position stays, so that MoveNext goes on with the next row.
    m_hasRow = false;
}

// Deletes the rows whose first keys equal leading and whose next key is one of values, and returns
// that next key for each row deleted. Keys without a row are missing from the result, and a key
// shared by several rows appears once per row. A null among values matches nothing, as IN compares
// by equality.
QVariantList CDbRecordset::Delete_WhereKeyIn(const QVariantList &leading, const QVariantList &values)
{
    if (m_type != dbOpenTable)
        throw CDbError(dbErrOperationNotSupported, QStringLiteral("Operation is not supported for this type of object."));
    if (m_index.isEmpty())
        throw CDbError(3019, QStringLiteral("Operation invalid without a current index."));
    // At least one key of the index must remain after the leading ones, as the IN list applies to
    // it.
    if (leading.size() >= m_keys.size())
        throw CDbError(3001, QStringLiteral("Invalid argument."));
    Writable_Check();
    if (m_editMode != dbEditNone)
        throw notEditing();
    QVariantList deleted;
    if (values.isEmpty())
        return deleted;
    CDbDatabase &db = Db();
    QStringList conds, placeholders;
    QVariantList bound;
    for (int i = 0; i < leading.size(); ++i) {
        const QVariant v = Storage_Of(m_keys.at(i).column, leading.at(i));
        conds << Quote(m_def.Fields.at(m_keys.at(i).column).Name) + (v.isValid() ? QStringLiteral(" = ?") : QStringLiteral(" IS ?"))
                     + QString::number(i + 1);
        bound << v;
    }
    const int keyColumn = m_keys.at(leading.size()).column;
    const QString keyName = Quote(m_def.Fields.at(keyColumn).Name);
    for (const QVariant &v : values)
        bound << Storage_Of(keyColumn, v);
    // The list is padded to a power of two with its last key (a row goes
    // once however often it is named), so that a few prepared statements
    // serve every batch size and each is kept by the connection.
    qsizetype padded = 1;
    // Five values are padded to eight by binding the fifth three times more; one value stays one.
    // With one leading key and three values the list is ?2 to ?5, and ?5 repeats the third value.
    while (padded < values.size())
        padded *= 2;
    for (qsizetype i = values.size(); i < padded; ++i)
        bound << bound.last();
    for (qsizetype i = leading.size(); i < bound.size(); ++i)
        placeholders << QStringLiteral("?") + QString::number(i + 1);
    conds << keyName + QStringLiteral(" IN (") + placeholders.join(QLatin1String(", ")) + QLatin1Char(')');
    DbStatementUse statement(db.Handle(), db.Statement(QStringLiteral("DELETE FROM %1 WHERE %2 RETURNING rowid, %3")
                                                           .arg(m_table, conds.join(QLatin1String(" AND ")), keyName)));
    for (int i = 0; i < bound.size(); ++i)
        statement.bind(i + 1, bound.at(i));
    // SQLite deletes every row at the first step; the steps after it only
    // hand out what went.
    bool currentGone = false;
    while (statement.step()) {
        const qint64 rowid = sqlite3_column_int64(statement.get(), 0);
        currentGone = currentGone || (m_hasRow && rowid == m_rowid);
        deleted << Typed_Of(keyColumn, DbSqlite::Value_FromColumn(statement.get(), 1, m_def.Fields.at(keyColumn).Type));
    }
    // As after Delete, only the row is given up and the position stays, so MoveNext goes on from
    // there.
    if (currentGone)
        m_hasRow = false;
    return deleted;
}

qint64 CDbRecordset::RecordCount()
{
    // A dynaset answers with the length of its list, which includes rows it added and rows deleted
    // since it was opened. A table-type recordset asks the database.
    if (m_type == dbOpenDynaset)
        return m_rowids.size();
    return Db().Table_RowCount(m_def.Name);
}

// Brings the recordset back in line with the file after a rollback: an edit under way is dropped,
// and the current row is read again, as its values and keys may be the old ones once more. A row
// that existed only in the transaction stops being current, while its position remains.
void CDbRecordset::Transaction_RolledBack()
{
    m_editMode = dbEditNone;
    if (m_hasRow && !Row_LoadById(m_rowid))
        m_hasRow = false;
}
