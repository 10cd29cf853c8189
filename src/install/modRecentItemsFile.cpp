/*
 * Reads and writes a list of paths with dates as a text file, one record per line. Loading parses
 * each line strictly and skips what does not fit, and saving leaves out paths the format cannot
 * hold, so both directions rest on the same path test. The change function ties them together as
 * load, alter and save, with nothing kept between calls. The date writer and the date parser must
 * agree on their three text forms.
 */
#include "install/modRecentItemsFile.h"

#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "platform/TextFile.h"

#include <QDate>
#include <QTime>

namespace {

// Shared by the parser, which gives this date to a time standing alone, and the writer, which
// recognises it. If the two differed, a time would come back with another date.
const QDate ZeroDate(1899, 12, 30);

// May leave i at the end of the line, so callers test the bound before they look at a character.
void skipBlanks(const QString &line, qsizetype &i)
{
    while (i < line.size() && (line.at(i) == QLatin1Char(' ') || line.at(i) == QLatin1Char('\t')))
        ++i;
}

// Each form has to match the whole text, so the order of the attempts cannot confuse them.
// "14:07:09" becomes 30 December 1899, 14:07:09. On failure result is untouched.
bool parseDate(const QString &text, QDateTime &result)
{
    const QString t = text.trimmed();
    const QDateTime full = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (full.isValid()) {
        result = full;
        return true;
    }
    const QDate date = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (date.isValid()) {
        result = QDateTime(date, QTime(0, 0));
        return true;
    }
    const QTime time = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    if (time.isValid()) {
        result = QDateTime(ZeroDate, time);
        return true;
    }
    return false;
}

} // namespace

bool RecentItem_PathIsStorable(const QString &path)
{
    if (path.isEmpty())
        return false;
    for (const QChar c : path)
        if (c == QLatin1Char('"') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

// Fractions of a second are not written. The zero date is tested first, so the zero date at
// midnight becomes "00:00:00", which reads back as the same moment.
QString RecentItemsFile_DateText(const QDateTime &dateTime)
{
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    if (date == ZeroDate)
        return time.toString(QStringLiteral("HH:mm:ss"));
    if (time == QTime(0, 0))
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString RecentItemsFile_Record(const CRecentItem &item)
{
    return QLatin1Char('"') + item.sRecentItem + QStringLiteral("\",#") + RecentItemsFile_DateText(item.dteDateAdded)
           + QLatin1Char('#');
}

// Walks the line with one index. For "C:\A.zip",#2008-03-15# the closing quote is at 9, the comma
// at 10 and the "#" marks at 11 and 22, so the date is the 10 characters from 12.
bool RecentItemsFile_ParseRecord(const QString &line, QString &path, QDateTime &dateAdded)
{
    qsizetype i = 0;
    skipBlanks(line, i);
    if (i >= line.size())
        return false;
    QString field;
    if (line.at(i) == QLatin1Char('"')) {
        const qsizetype close = line.indexOf(QLatin1Char('"'), i + 1);
        if (close < 0)
            return false;
        field = line.mid(i + 1, close - i - 1);
        i = close + 1;
        skipBlanks(line, i);
    } else {
        // An unquoted path ends at the first comma and therefore cannot contain one. The index
        // stays on that comma, so the check below serves both forms.
        const qsizetype comma = line.indexOf(QLatin1Char(','), i);
        if (comma < 0)
            return false;
        field = line.mid(i, comma - i).trimmed();
        i = comma;
    }
    if (i >= line.size() || line.at(i) != QLatin1Char(','))
        return false;
    ++i;
    skipBlanks(line, i);
    if (i >= line.size() || line.at(i) != QLatin1Char('#'))
        return false;
    const qsizetype close = line.indexOf(QLatin1Char('#'), i + 1);
    if (close < 0)
        return false;
    QDateTime date;
    if (!parseDate(line.mid(i + 1, close - i - 1), date))
        return false;
    i = close + 1;
    skipBlanks(line, i);
    // Text after the second "#" spoils the whole record. The path test catches an empty pair of
    // quotes and control characters inside the field.
    if (i != line.size() || !RecentItem_PathIsStorable(field))
        return false;
    // The outputs are set only once everything has passed, so a refused line leaves the caller's
    // values alone.
    path = field;
    dateAdded = date;
    return true;
}

bool RecentItemsFile_Load(const QString &path, CRecentItemGroup &group)
{
    group.Clear();
    if (!File_Exists(path))
        return true;
    QStringList lines;
    if (!TextFile_ReadLines(path, lines))
        return false;
    for (const QString &line : lines) {
        auto item = std::make_shared<CRecentItem>();
        if (RecentItemsFile_ParseRecord(line, item->sRecentItem, item->dteDateAdded))
            group.AddExisting(item);
    }
    return true;
}

bool RecentItemsFile_Save(const QString &path, const CRecentItemGroup &group)
{
    if (path.isEmpty())
        return false;
    QStringList lines;
    // An item with a path that cannot be stored stays in the group and is merely missing from the
    // file.
    for (const CRecentItemGroup::Item &item : group.colRecentItems())
        if (RecentItem_PathIsStorable(item->sRecentItem))
            lines.append(RecentItemsFile_Record(*item));
    TextFileFormat format;
    format.encoding = TextFileFormat::Utf8;
    format.lineEnd = QStringLiteral("\r\n");
    format.finalLineEnd = true;
    const QString folder = Path_GetFolder(path);
    if (!folder.isEmpty() && !Folder_Exists(folder))
        Folder_CreateAllLevels(folder);
    return TextFile_WriteLines(path, lines, format);
}

bool RecentItemsFile_Change(const QString &path, CRecentItemGroup &group,
                            const std::function<bool(CRecentItemGroup &)> &change)
{
    if (!RecentItemsFile_Load(path, group))
        return false; // never overwrite a file that could not be read
    // Whatever change altered before returning false stays in the group but is not saved.
    if (!change(group))
        return true;
    return RecentItemsFile_Save(path, group);
}

bool RecentItem_IsValid(const QString &path)
{
    // The type comes from the path as given, the existence test uses the trimmed text. A type
    // other than these three counts as not valid.
    const QString type = Path_Type_Get(path);
    const QString trimmed = PathText_Trim(path);
    if (type == QLatin1String("Drive") || type == QLatin1String("Folder"))
        return Folder_Exists(trimmed);
    if (type == QLatin1String("File"))
        return File_Exists(trimmed);
    return false;
}
