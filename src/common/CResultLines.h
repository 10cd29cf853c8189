#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The lines of one section of a results window. A line that begins with the
// name of a file keeps the folder the file is meant for, so that the window
// can tell apart the lines of files that share one name
// (ResultLines_Shown).
class CResultLines
{
  public:
    // A line that names no file.
    void append(const QString &line);
    CResultLines &operator<<(const QString &line)
    {
        append(line);
        return *this;
    }
    // The line sName + sRest, about the file sName in sFolder.
    void File_Append(const QString &sName, const QString &sRest, const QString &sFolder);
    // Takes back the first line of that text about a file in sFolder (letter
    // case ignored), else the first line of that text; false when none is there.
    bool File_Remove(const QString &line, const QString &sFolder);
    void removeAt(qsizetype index);
    void clear();
    bool isEmpty() const { return mLines.isEmpty(); }
    qsizetype size() const { return mLines.size(); }
    // The lines as they were written.
    const QStringList &Lines() const { return mLines; }

  private:
    friend QList<QStringList> ResultLines_Shown(const QList<const CResultLines *> &sections);
    struct FileOfLine {
        qsizetype lngNameLength = -1; // -1: the line names no file
        QString sFolder;
    };
    QStringList mLines;
    QList<FileOfLine> mFiles; // parallel to mLines
};

// The lines of the sections of one results window as the window shows them.
// Where lines name files of one name (letter case ignored) that lie in
// different folders, each of those lines names its file with the shortest end
// of its folder that tells it from the others: "Texture.Blue\C182_t.bmp was
// installed." beside "Texture.Red\C182_t.bmp was installed.", or
// "C182\Texture\C182_t.bmp" where two aircraft both give "Texture". Every
// other line stays as written. The work grows with the number of lines and,
// only within a group of one name, with the depth of the folders.
QList<QStringList> ResultLines_Shown(const QList<const CResultLines *> &sections);
