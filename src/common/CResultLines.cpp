#include "common/CResultLines.h"

#include <QHash>
#include <QRegularExpression>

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

namespace
{

QStringList resultLines_FolderParts(const QString &folder)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    return folder.split(separators, Qt::SkipEmptyParts);
}

QString resultLines_FolderKey(const QString &folder)
{
    return resultLines_FolderParts(folder).join(QLatin1Char('\\')).toCaseFolded();
}

} // namespace

bool CResultLines::File_Remove(const QString &line, const QString &sFolder)
{
    const QString key = resultLines_FolderKey(sFolder);
    qsizetype first = -1;
    for (qsizetype i = 0; i < mLines.size(); ++i) {
        if (mLines.at(i) != line)
            continue;
        if (first < 0)
            first = i;
        if (mFiles.at(i).lngNameLength >= 0 && resultLines_FolderKey(mFiles.at(i).sFolder) == key) {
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
        // The group's different folders; lines about one folder share its end.
        QList<QStringList> folders;
        QList<QStringList> partsOfLine; // each line keeps its own spelling
        QList<qsizetype> folderOfLine;
        QHash<QString, qsizetype> folderIndex;
        for (const Line &line : lines) {
            partsOfLine.append(
                resultLines_FolderParts(sections.at(line.section)->mFiles.at(line.index).sFolder));
            const QString key = partsOfLine.last().join(QLatin1Char('\\')).toCaseFolded();
            auto known = folderIndex.constFind(key);
            if (known == folderIndex.cend()) {
                known = folderIndex.insert(key, folders.size());
                folders.append(partsOfLine.last());
            }
            folderOfLine.append(*known);
        }
        if (folders.size() < 2)
            continue;
        // Longer ends, one level at a time, for the folders whose end is not
        // yet their own. Once a folder's end of k levels differs from every
        // other folder's, so do its longer ends: only the open ones are counted.
        QList<qsizetype> depth(folders.size(), 0);
        QList<qsizetype> open(folders.size());
        for (qsizetype f = 0; f < folders.size(); ++f)
            open[f] = f;
        const auto end = [](const QStringList &parts, qsizetype k) {
            return parts.mid(qMax<qsizetype>(0, parts.size() - k));
        };
        for (qsizetype k = 1; !open.isEmpty(); ++k) {
            QHash<QString, qsizetype> count;
            QList<QString> keys;
            keys.reserve(open.size());
            for (const qsizetype f : std::as_const(open)) {
                keys.append(end(folders.at(f), k).join(QLatin1Char('\\')).toCaseFolded());
                ++count[keys.last()];
            }
            QList<qsizetype> still;
            for (qsizetype i = 0; i < open.size(); ++i) {
                // A folder whole is its own end: different folders differ there.
                if (count.value(keys.at(i)) == 1 || k >= folders.at(open.at(i)).size())
                    depth[open.at(i)] = k;
                else
                    still.append(open.at(i));
            }
            open = still;
        }
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString prefix =
                end(partsOfLine.at(i), depth.at(folderOfLine.at(i))).join(QLatin1Char('\\'));
            if (!prefix.isEmpty()) {
                QString &text = shown[lines.at(i).section][lines.at(i).index];
                text = prefix + QLatin1Char('\\') + text;
            }
        }
    }
    return shown;
}
