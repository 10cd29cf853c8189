// libFuzzer target for the INI line engine and the profile functions:
// parses every line of an arbitrary file, runs one edit chosen by the input,
// and checks what the edit promises (a key that was set reads back; other
// lines stay as they were; the lines survive a write and a read). Then the
// same bytes, as a file, go through the profile functions: a snapshot answers
// as the single-key reads do, a written key reads back, keys of other sections
// keep their values, every line an edit did not change keeps its bytes, a file that cannot be
// written back as it was is left alone, and no temporary file is left behind.
// Built and run by fuzz/run_ini_fuzz.sh, not part of the normal build.
#include "FuzzSupport.h"
#include "startup/modIniEngine.h"
#include "startup/modIniProfile.h"

#include "common/modMessages.h"
#include "platform/Drives.h"
#include "platform/TextFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>

#include <QHash>

#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace {

void check(bool condition, const char *what)
{
    Fuzz_Check(condition, "INI", what);
}

// Lines as the text-file layer splits them: at every LF, a CR right before
// it belonging to the line end.
QStringList splitAsRead(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].endsWith(QLatin1Char('\r')))
            lines[i].chop(1);
    return lines;
}

// The file form: every element followed by CR LF, an empty last element not written.
QString asWritten(const QStringList &lines)
{
    QStringList out = lines;
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out.isEmpty() ? QString() : out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool holdsNothing(const QStringList &lines)
{
    return lines.isEmpty() || (lines.size() == 1 && lines.first().isEmpty());
}

// Lines equal except that one element of `after` was inserted or changed.
bool differsByAtMostOneLine(const QStringList &before, const QStringList &after)
{
    if (before.size() == after.size()) {
        int diff = 0;
        for (qsizetype i = 0; i < before.size(); ++i)
            diff += before.at(i) != after.at(i);
        return diff <= 1;
    }
    const QStringList &longer = before.size() > after.size() ? before : after;
    const QStringList &shorter = before.size() > after.size() ? after : before;
    if (longer.size() != shorter.size() + 1)
        return false;
    qsizetype i = 0;
    while (i < shorter.size() && shorter.at(i) == longer.at(i))
        ++i;
    for (qsizetype j = i; j < shorter.size(); ++j)
        if (shorter.at(j) != longer.at(j + 1))
            return false;
    return true;
}

// A file's lines as bytes: split at LF, the empty element after a final line
// end dropped, CRs at a line's end left out: they belong to the line end
// before an LF, and a lone CR that ends the file stays in its line until a
// line written after it turns it into part of a line end. Only for the
// encodings of one byte per ASCII character.
QList<QByteArray> byteLines(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (bytes.endsWith('\n'))
        lines.removeLast();
    for (QByteArray &line : lines)
        while (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

// The bytes of every line an edit did not change are kept, in order: after is
// before with one run of at most `removed` lines replaced by at most `added`
// lines (the line end may change, a line's bytes may not).
bool keepsUnchangedLines(const QByteArray &before, const QByteArray &after, qsizetype removed, qsizetype added)
{
    const QList<QByteArray> b = byteLines(before), a = byteLines(after);
    qsizetype head = 0;
    while (head < b.size() && head < a.size() && b.at(head) == a.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < b.size() - head && tail < a.size() - head && b.at(b.size() - 1 - tail) == a.at(a.size() - 1 - tail))
        ++tail;
    return b.size() - head - tail <= removed && a.size() - head - tail <= added;
}

bool isByteEncoding(TextFileFormat::Encoding e)
{
    return e == TextFileFormat::Windows1252 || e == TextFileFormat::Utf8 || e == TextFileFormat::Utf8Bom ||
           e == TextFileFormat::Windows1252Bom;
}

// A name as a file of the encoding `before` holds it, read again as a file of
// the encoding `after` reads it (both of one byte per ASCII character, or the
// same).
QString asReadAfter(const QString &name, TextFileFormat::Encoding before, TextFileFormat::Encoding after)
{
    if (before == after || !isByteEncoding(before) || !isByteEncoding(after))
        return name;
    const auto utf8 = [](TextFileFormat::Encoding e) {
        return e == TextFileFormat::Utf8 || e == TextFileFormat::Utf8Bom;
    };
    const QByteArray bytes = utf8(before) ? name.toUtf8() : TextFile_EncodeWindows1252(name);
    if (!utf8(after))
        return TextFile_DecodeWindows1252(bytes);
    // Inside a file a byte-order mark is a character of the name.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

using DecliningMessages = Fuzz_DecliningMessages;

struct Environment {
    QTemporaryDir dir;
    QString hostFile;
    QString programFile;
    DecliningMessages messages;
    Environment()
    {
        qputenv("WINEPREFIX", QFile::encodeName(dir.filePath(QStringLiteral("no-prefix"))));
        Drives_Reload();
        hostFile = dir.filePath(QStringLiteral("profile.ini"));
        programFile = ProgramPath_FromHostPath(hostFile);
        MessageService_Install(&messages);
    }
};

Environment &environment()
{
    static int argc = 1;
    static char name[] = "fuzz_ini";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Environment env;
    return env;
}

QByteArray fileBytes(const QString &hostPath)
{
    QFile f(hostPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The value of each (section, key) pair the snapshot knows, keyed by both,
// in the file's bytes (section, line break, key): a change that removes the
// only bytes that were not UTF-8 turns the same bytes into other characters
// at the next read. skipSection's pairs are left out.
QHash<QByteArray, QByteArray> allValues(const ProfileSnapshot &snapshot, const QString &file,
                                        TextFileFormat::Encoding encoding,
                                        const QString &skipSection = QString())
{
    QHash<QByteArray, QByteArray> values;
    int sections = 0;
    for (const QString &section : snapshot.SectionNames()) {
        if (++sections > 8)
            break;
        if (!skipSection.isNull() && section.compare(skipSection, Qt::CaseInsensitive) == 0)
            continue;
        for (const QString &key : Profile_GetKeyNames(section, file))
            values.insert(
                TextFile_Encode(section + QLatin1Char('\n') + key, encoding),
                TextFile_Encode(snapshot.GetString(section, key, QStringLiteral("<none>"), 32767), encoding));
    }
    return values;
}

void fuzzProfile(const QByteArray &bytes, uint8_t op, uint8_t a, uint8_t b, uint8_t c)
{
    Environment &env = environment();
    {
        QFile f(env.hostFile);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        f.write(bytes);
    }
    QStringList lines;
    TextFileFormat format;
    check(TextFile_ReadLines(env.programFile, lines, &format), "the file reads");

    ProfileSnapshot snapshot;
    check(snapshot.Load(env.programFile), "the snapshot reads");
    check(snapshot.SectionNames() == Profile_GetSectionNames(env.programFile), "section names agree");
    QStringList sections = snapshot.SectionNames();
    sections << QStringLiteral("A") << QStringLiteral("fltsim.0") << QStringLiteral("Main");
    static const char *fixedKeys[] = {"k", "title", "x", "Key"};
    const int buffers[] = {0, 1, 4, 255, 32767};
    for (qsizetype i = 0; i < sections.size() && i < 12; ++i) {
        QStringList keys = Profile_GetKeyNames(sections.at(i), env.programFile);
        for (const char *k : fixedKeys)
            keys << QString::fromLatin1(k);
        for (qsizetype j = 0; j < keys.size() && j < 12; ++j) {
            const int buffer = buffers[(i + j + a) % 5];
            check(snapshot.GetString(sections.at(i), keys.at(j), QStringLiteral("dflt"), buffer) ==
                      Profile_GetString(sections.at(i), keys.at(j), QStringLiteral("dflt"), buffer, env.programFile),
                  "a snapshot answers as the single-key read");
            check(INI_Profile_ReadKey(sections.at(i), keys.at(j), QStringLiteral("d"), buffer, snapshot) ==
                      INI_Profile_ReadKey(sections.at(i), keys.at(j), QStringLiteral("d"), buffer, env.programFile),
                  "a snapshot's key reads as the file's");
        }
    }

    // One change: into a section the file has, or into a new one.
    const QStringList known = snapshot.SectionNames();
    QString section = (!known.isEmpty() && (a & 1)) ? known.at((a >> 1) % known.size()) : QString();
    if (section.isEmpty())
        section = QStringLiteral("Fuzz"); // a profile write needs a section name
    const QString key = QString::fromLatin1(fixedKeys[b % 4]);
    const QString value = QStringLiteral("v") + QString::number(c);
    const QHash<QByteArray, QByteArray> before =
        allValues(snapshot, env.programFile, format.encoding, section);
    bool changed = false;
    switch (op % 3) {
    case 0:
        changed = Profile_WriteString(section, key, value, env.programFile);
        break;
    case 1:
        changed = Profile_DeleteKey(section, key, env.programFile);
        break;
    default:
        changed = Profile_DeleteSection(section, env.programFile);
        break;
    }
    if (!format.unwritable.isEmpty()) {
        check(!changed, "a file that cannot come back as it was is not written");
        check(fileBytes(env.hostFile) == bytes, "and keeps its bytes");
    } else {
        check(changed, "a readable file is written");
        QStringList after;
        TextFileFormat afterFormat;
        check(TextFile_ReadLines(env.programFile, after, &afterFormat), "the written file reads");
        // A write promises the bytes of every line it did not change, not the
        // encoding the file reads as: replacing the line that held the only
        // byte that is not UTF-8 leaves a file that now reads as UTF-8.
        if (isByteEncoding(format.encoding)) {
            check(isByteEncoding(afterFormat.encoding), "a write keeps one byte per ASCII character");
            const QByteArray written = fileBytes(env.hostFile);
            if (op % 3 == 0)
                check(keepsUnchangedLines(bytes, written, 1, 3), "a write keeps the lines it did not change");
            else if (op % 3 == 1)
                check(keepsUnchangedLines(bytes, written, 1, 0), "a key's deletion keeps the other lines");
        } else {
            check(afterFormat.encoding == format.encoding, "a write keeps a wide encoding");
        }
        // The written key reads back under its section's bytes, which may now
        // read as other characters (see above).
        if (op % 3 == 0)
            check(Profile_GetString(asReadAfter(section, format.encoding, afterFormat.encoding), key, QString(), 255,
                                    env.programFile) == value,
                  "a written key reads back");
        ProfileSnapshot again;
        again.Load(env.programFile);
        const QHash<QByteArray, QByteArray> now = allValues(again, env.programFile, afterFormat.encoding);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            check(now.value(it.key(), QByteArrayLiteral("<gone>")) == it.value(),
                  "other sections keep their keys");
    }
    const QStringList left = QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden);
    check(left == QStringList{QStringLiteral("profile.ini")}, "no temporary file is left");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    const uint8_t op = data[0], a = data[1], b = data[2], c = data[3];
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 4, qsizetype(size - 4));
    const QString text = TextFile_DecodeWindows1252(bytes);
    check(TextFile_EncodeWindows1252(text) == bytes, "Windows-1252 round trip");

    QStringList lines = splitAsRead(text);
    const QStringList original = lines;

    // Every line parses without harm, and its text holds no tab or CR.
    for (const QString &line : std::as_const(lines)) {
        QString t, comment, name, key, value;
        INI_Line_SplitComment(true, line, t, comment);
        check(!t.contains(QLatin1Char('\t')) && !t.contains(QLatin1Char('\r')), "text without tabs and CRs");
        if (INI_Line_GetSectionName(t, name))
            check(!name.contains(QLatin1Char('[')) && !name.contains(QLatin1Char(']')), "header name");
        if (INI_Line_SplitKeyValue(t, key, value))
            check(!key.contains(QLatin1Char(' ')) && !key.contains(QLatin1Char('\t')), "key without blanks");
    }

    QStringList names;
    INI_Array_ListSectionNames(lines, names);
    // The key operations see a header without its comment, CRs and tabs, and
    // compare the caller's name as given: pick only names whose header the
    // key operations read back as the same name.
    names.removeIf([](const QString &n) {
        QString t, comment, parsed;
        INI_Line_SplitComment(false, QLatin1Char('[') + n + QLatin1Char(']'), t, comment);
        return !INI_Line_GetSectionName(t, parsed) || parsed != n;
    });
    static const char *fixedSections[] = {"A", "fltsim.0", "", "Main"};
    static const char *fixedKeys[] = {"k", "title", "x", "Key"};
    const QString section = (!names.isEmpty() && (a & 1)) ? names.at((a >> 1) % names.size())
                                                          : QString::fromLatin1(fixedSections[(a >> 1) % 4]);
    const QString key = QString::fromLatin1(fixedKeys[b % 4]);
    const QString newValue = QStringLiteral("v") + QString::number(c);
    const bool raw = (b & 0x80) != 0;

    switch (op % 8) {
    case 0: {
        const bool set = INI_Array_SetKey(lines, section, key, raw, newValue);
        check(set != holdsNothing(original), "SetKey result");
        if (set) {
            QString read;
            check(INI_Array_GetKeyValue(lines, section, key, raw, read), "set key is found");
            check(read == newValue, "set key reads back");
            check(lines.size() - original.size() >= 0 && lines.size() - original.size() <= 2, "SetKey size");
            if (lines.size() - original.size() <= 1)
                check(differsByAtMostOneLine(original, lines), "SetKey touches one line");
        } else {
            check(lines == original, "failed SetKey changes nothing");
        }
        break;
    }
    case 1:
        if (!INI_Array_SetKeyInSection(lines, section, key, newValue, raw))
            check(lines == original, "failed SetKeyInSection changes nothing");
        else
            check(differsByAtMostOneLine(original, lines), "SetKeyInSection touches one line");
        break;
    case 2:
        INI_Array_RemoveKey(lines, section, key);
        check(lines == original || (lines.size() + 1 == original.size() && differsByAtMostOneLine(original, lines)),
              "RemoveKey removes one line only");
        break;
    case 3: {
        QStringList block;
        const bool had = INI_Array_GetSectionLines(lines, section, block);
        const bool removed = INI_Section_Remove(lines, section);
        check(had == removed, "a section found is a section removed");
        if (removed)
            check(!INI_Array_GetSectionLines(lines, section, block), "removed section is gone");
        else
            check(lines == original, "failed removal changes nothing");
        break;
    }
    case 4:
        INI_Array_RenameSection(lines, section, QStringLiteral("Renamed"));
        check(lines.size() == original.size(), "rename keeps the line count");
        break;
    case 5: {
        INI_Array_AppendLinesToSection(lines, {QStringLiteral(" n=1 ")}, section);
        if (section.isEmpty() && holdsNothing(original)) {
            check(lines == QStringList{QStringLiteral("n=1")}, "append to nothing");
            break;
        }
        const qsizetype added = lines.size() - original.size();
        check(added >= 0, "append adds lines");
        check(lines.count(QStringLiteral("n=1")) - original.count(QStringLiteral("n=1")) == added, "append adds the block only");
        break;
    }
    case 6:
        if (!INI_Array_RemoveSection_AppendToPrevious(section, {QStringLiteral("moved=1")}, lines))
            check(lines == original, "failed move changes nothing");
        break;
    default: {
        QStringList comments;
        QString first;
        INI_File_GetLeadingComments(lines, comments);
        INI_Array_GetFirstSectionName(lines, first);
        QString v;
        INI_Array_GetKeyValue(lines, section, key, raw, v);
        break;
    }
    }

    // Written and read back, the lines come out as they went in (plus the
    // final line end's empty element).
    QStringList expected = lines;
    if (expected.isEmpty())
        expected.append(QString());
    else if (!expected.last().isEmpty())
        expected.append(QString());
    const QString written = asWritten(lines);
    check(splitAsRead(written) == expected || (written.isEmpty() && expected == QStringList{QString()}),
          "write and read round trip");

    fuzzProfile(bytes, op / 8, a, b, c);
    return 0;
}
