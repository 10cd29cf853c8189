#include "common/CResultLines.h"

#include <QHash>
#include <QStringView>

void CResultLines::append(const QString &line)
{
    mLines.append(line);
    mFiles.append(FileOfLine());
}

void CResultLines::File_Append(const QString &sName, const QString &sRest, const QString &sFolder)
{
    mLines.append(sName + sRest);
    mFiles.append(FileOfLine{sName.size(), sFolder});
}

namespace {

// A folder as the lines compare it: its parts joined by "\" ("/" read as
// "\", empty parts dropped), and where each part begins, so that an end of
// k parts is a view of the text from starts[n - k] on.
struct ResultFolder {
    QString text;
    QList<qsizetype> starts;

    explicit ResultFolder(QStringView folder)
    {
        text.reserve(folder.size());
        const auto separator = [](QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); };
        qsizetype i = 0;
        while (i < folder.size()) {
            while (i < folder.size() && separator(folder[i]))
                ++i;
            if (i >= folder.size())
                break;
            const qsizetype from = i;
            while (i < folder.size() && !separator(folder[i]))
                ++i;
            if (!text.isEmpty())
                text += QLatin1Char('\\');
            starts.append(text.size());
            text += folder.mid(from, i - from);
        }
    }
    qsizetype parts() const { return starts.size(); }
    // Its last k parts (all of them when it has fewer).
    QStringView end(qsizetype k) const
    {
        if (k <= 0 || starts.isEmpty())
            return {};
        return QStringView(text).mid(starts.at(qMax<qsizetype>(0, parts() - k)));
    }
};

QString resultLines_FolderKey(const QString &folder)
{
    return ResultFolder(folder).text.toCaseFolded();
}

} // namespace

bool CResultLines::File_Remove(const QString &line, const QString &sFolder)
{
    qsizetype first = -1;
    QString key;
    for (qsizetype i = 0; i < mLines.size(); ++i) {
        if (mLines.at(i) != line)
            continue;
        if (first < 0)
            first = i;
        if (mFiles.at(i).lngNameLength < 0)
            continue;
        if (key.isNull())
            key = resultLines_FolderKey(sFolder);
        if (resultLines_FolderKey(mFiles.at(i).sFolder) == key) {
            first = i;
            break;
        }
    }
    if (first < 0)
        return false;
    removeAt(first);
    return true;
}

void CResultLines::removeAt(qsizetype index)
{
    mLines.removeAt(index);
    mFiles.removeAt(index);
}

void CResultLines::clear()
{
    mLines.clear();
    mFiles.clear();
}

QList<QStringList> ResultLines_Shown(const QList<const CResultLines *> &sections)
{
    QList<QStringList> shown;
    shown.reserve(sections.size());
    struct Line {
        qsizetype section;
        qsizetype index;
    };
    // The lines about files, by the file's name.
    QHash<QString, QList<Line>> byName;
    for (qsizetype s = 0; s < sections.size(); ++s) {
        const CResultLines &lines = *sections.at(s);
        shown.append(lines.mLines);
        for (qsizetype i = 0; i < lines.mLines.size(); ++i) {
            const qsizetype length = lines.mFiles.at(i).lngNameLength;
            if (length > 0)
                byName[lines.mLines.at(i).left(length).toCaseFolded()].append(Line{s, i});
        }
    }
    for (auto group = byName.cbegin(); group != byName.cend(); ++group) {
        const QList<Line> &lines = group.value();
        if (lines.size() < 2)
            continue;
        // The group's different folders (compared without regard to case);
        // each line keeps its own spelling.
        QList<ResultFolder> folded;
        QList<ResultFolder> own;
        QList<qsizetype> folderOfLine;
        QHash<QString, qsizetype> folderIndex;
        for (const Line &line : lines) {
            const QString &folder = sections.at(line.section)->mFiles.at(line.index).sFolder;
            own.append(ResultFolder(folder));
            const QString key = own.last().text.toCaseFolded();
            auto known = folderIndex.constFind(key);
            if (known == folderIndex.cend()) {
                known = folderIndex.insert(key, folded.size());
                // Folding keeps the separators where they were.
                folded.append(own.last());
                folded.last().text = key;
                if (key.size() != own.last().text.size())
                    folded.last() = ResultFolder(key);
            }
            folderOfLine.append(*known);
        }
        if (folded.size() < 2)
            continue;
        // Longer ends, one level at a time, for the folders whose end is not
        // yet their own. Once a folder's end of k levels differs from every
        // other folder's, so do its longer ends: only the open ones are
        // counted. A folder whole is its own end: different folders differ
        // there, so every folder is settled by its number of levels.
        QList<qsizetype> depth(folded.size(), 0);
        QList<qsizetype> open(folded.size());
        for (qsizetype f = 0; f < folded.size(); ++f)
            open[f] = f;
        for (qsizetype k = 1; !open.isEmpty(); ++k) {
            QHash<QStringView, qsizetype> count;
            count.reserve(open.size());
            for (const qsizetype f : std::as_const(open))
                ++count[folded.at(f).end(k)];
            QList<qsizetype> still;
            for (const qsizetype f : std::as_const(open)) {
                if (count.value(folded.at(f).end(k)) == 1 || k >= folded.at(f).parts())
                    depth[f] = k;
                else
                    still.append(f);
            }
            open.swap(still);
        }
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QStringView prefix = own.at(i).end(depth.at(folderOfLine.at(i)));
            if (!prefix.isEmpty()) {
                QString &text = shown[lines.at(i).section][lines.at(i).index];
                text = prefix.toString() + QLatin1Char('\\') + text;
            }
        }
    }
    return shown;
}
