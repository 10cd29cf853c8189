// Lines of a results window that name files of one name are told apart by
// the shortest end of each file's folder that differs; every other line stays.
#include "common/CResultLines.h"

#include "support/QtTestPrinters.h"

#include <gtest/gtest.h>

namespace {

// A null folder and an empty one mean different things: null makes a plain line that names no
// file, "" makes a file line whose folder is not known. The section is an index and must stay
// below the count given to Shown.
struct FileLine {
    const char *name;
    const char *rest;
    const char *folder;
    int section = 0;
};

// Builds one CResultLines per section and returns the lines as the window would show them, one
// list for each section.
QList<QStringList> Shown(const QList<FileLine> &lines, int sections = 1)
{
    QList<CResultLines> all(sections);
    for (const FileLine &l : lines) {
        if (l.folder)
            all[l.section].File_Append(QString::fromUtf8(l.name), QString::fromUtf8(l.rest),
                                       QString::fromUtf8(l.folder));
        else
            all[l.section].append(QString::fromUtf8(l.name) + QString::fromUtf8(l.rest));
    }
    // Pointers are taken only once the sections are filled, and they point into "all", which
    // therefore may not grow or go away before the call below returns.
    QList<const CResultLines *> pointers;
    for (const CResultLines &s : all)
        pointers.append(&s);
    return ResultLines_Shown(pointers);
}

QStringList Texts(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list.append(QString::fromUtf8(t));
    return list;
}

} // namespace

TEST(ResultLines, LinesOfFilesOfOneNameNameTheShortestEndOfTheirFolderThatDiffers)
{
    // The folder is cut from its end, one level at a time, until it differs from those of the
    // other files of that name. For "C182\Texture" and "C182 Float\Texture" the last level is
    // equal, so two are shown; "Texture.Blue" and "Texture.Red" already differ in one. The depth
    // is found for each line by itself: among four files called t.bmp, "Texture.Blue" needs one
    // level while "A\X\Texture" needs three.
    const struct {
        const char *what;
        // Letter case, the kind of slash and a closing slash do not count when names and folders
        // are compared. So "C:\FSX\Docs\" and "C:\FSX\DOCS" are one folder, no end can tell the
        // two lines apart, and both stay as they are.
        QList<FileLine> lines;
        // The expected text keeps each line's own spelling, as in "panel\Panel.cfg" and
        // "Panel\PANEL.CFG": comparing ignores case, showing does not change it.
        QStringList expected;
    } cases[] = {
        {"two texture folders of one aircraft",
         {{"C182_t.bmp", " was installed.", "C:\\FSX\\SimObjects\\Airplanes\\C182\\Texture.Blue\\"},
          {"C182_t.bmp", " was installed.", "C:\\FSX\\SimObjects\\Airplanes\\C182\\Texture.Red\\"},
          {"Aircraft.cfg", " was installed.", "C:\\FSX\\SimObjects\\Airplanes\\C182\\"}},
         Texts({"Texture.Blue\\C182_t.bmp was installed.", "Texture.Red\\C182_t.bmp was installed.",
                "Aircraft.cfg was installed."})},
        {"two aircraft that both give Texture",
         {{"C182_t.bmp", " was installed.", "C:\\FSX\\SimObjects\\Airplanes\\C182\\Texture\\"},
          {"C182_t.bmp", " was installed.", "C:\\FSX\\SimObjects\\Airplanes\\C182 Float\\Texture\\"}},
         Texts(
             {"C182\\Texture\\C182_t.bmp was installed.", "C182 Float\\Texture\\C182_t.bmp was installed."})},
        {"each folder takes only the levels it needs",
         {{"t.bmp", " was removed.", "C:\\FSX\\A\\X\\Texture"},
          {"t.bmp", " was removed.", "C:\\FSX\\B\\X\\Texture"},
          {"t.bmp", " was removed.", "C:\\FSX\\Y\\Texture"},
          {"t.bmp", " was removed.", "C:\\FSX\\A\\X\\Texture.Blue"}},
         Texts({"A\\X\\Texture\\t.bmp was removed.", "B\\X\\Texture\\t.bmp was removed.",
                "Y\\Texture\\t.bmp was removed.", "Texture.Blue\\t.bmp was removed."})},
        {"a folder that is the end of another is named whole",
         {{"t.bmp", " was removed.", "Texture"}, {"t.bmp", " was removed.", "C182\\Texture"}},
         Texts({"Texture\\t.bmp was removed.", "C182\\Texture\\t.bmp was removed."})},
        {"names and folders alike whatever their letter case and separators",
         {{"Panel.cfg", " was installed.", "C:\\FSX\\SimObjects\\Airplanes\\C182\\panel\\"},
          {"PANEL.CFG", " was installed.", "c:/fsx/simobjects/airplanes/c182/Panel"},
          {"Panel.cfg", " was installed.", "C:\\FSX\\SimObjects\\Airplanes\\C182\\panel.IFR\\"}},
         Texts({"panel\\Panel.cfg was installed.", "Panel\\PANEL.CFG was installed.",
                "panel.IFR\\Panel.cfg was installed."})},
        {"one file named twice in one folder stays as written",
         {{"Readme.txt", " was installed.", "C:\\FSX\\Docs\\"},
          {"Readme.txt", " was installed.", "C:\\FSX\\DOCS"}},
         Texts({"Readme.txt was installed.", "Readme.txt was installed."})},
        {"a line that names no file is left alone",
         {{"C182_t.bmp", " was installed.", nullptr},
          {"C182_t.bmp", " was installed.", "C:\\FSX\\Texture.Blue\\"},
          {"C182_t.bmp", " was installed.", "C:\\FSX\\Texture.Red\\"}},
         Texts({"C182_t.bmp was installed.", "Texture.Blue\\C182_t.bmp was installed.",
                "Texture.Red\\C182_t.bmp was installed."})},
        {"a file without a folder keeps its line",
         {{"Notes.txt", " was NOT installed due to an error.", ""},
          {"Notes.txt", " was installed.", "C:\\Tarvo\\Addons\\Pack - 3\\"}},
         Texts({"Notes.txt was NOT installed due to an error.", "Pack - 3\\Notes.txt was installed."})},
    };
    for (const auto &c : cases) {
        // Names the case in a failure report, as the whole table runs through the same check.
        SCOPED_TRACE(c.what);
        // value(0) gives an empty list if no section came back, so the check fails in the ordinary
        // way and does not read past the end.
        EXPECT_EQ(Shown(c.lines).value(0), c.expected);
    }
}

TEST(ResultLines, NamesRepeatedAcrossTheSectionsOfOneWindowAreToldApart)
{
    // The two equal names are in different sections, so comparing within one section would miss
    // them. "Unique.bmp" shares a folder with one of them but not its name, and so stays short.
    const QList<QStringList> shown =
        Shown({{"C182_t.bmp", " was installed.", "C:\\FSX\\C182\\Texture.Blue\\", 0},
               {"Unique.bmp", " was installed.", "C:\\FSX\\C182\\Texture.Blue\\", 0},
               {"C182_t.bmp", " was NOT installed because the client decided not to install the file.",
                "C:\\FSX\\C182\\Texture.Red\\", 1}},
              2);
    EXPECT_EQ(shown.value(0),
              Texts({"Texture.Blue\\C182_t.bmp was installed.", "Unique.bmp was installed."}));
    EXPECT_EQ(shown.value(1),
              Texts({"Texture.Red\\C182_t.bmp was NOT installed because the client decided not to "
                     "install the file."}));
}

TEST(ResultLines, ALineTakenBackIsTheOneOfItsFilesFolder)
{
    CResultLines lines;
    lines.File_Append(QStringLiteral("T.bmp"), QStringLiteral(" was installed."),
                      QStringLiteral("C:\\A\\Texture"));
    lines.File_Append(QStringLiteral("T.bmp"), QStringLiteral(" was installed."),
                      QStringLiteral("C:\\B\\Texture"));
    lines.File_Append(QStringLiteral("U.bmp"), QStringLiteral(" was installed."),
                      QStringLiteral("C:\\B\\Texture"));
    // Two lines have this same text, so the folder has to decide which one goes. It is given in
    // lower case with a closing backslash and still finds the one from "C:\B\Texture".
    EXPECT_TRUE(
        lines.File_Remove(QStringLiteral("T.bmp was installed."), QStringLiteral("c:\\b\\texture\\")));
    // A line that is not there gives false, and the lists checked below show that nothing else was
    // removed.
    EXPECT_FALSE(lines.File_Remove(QStringLiteral("V.bmp was installed."), QStringLiteral("C:\\B\\Texture")));
    // The one left is named by its own folder no more: no other file shares its name.
    lines.File_Append(QStringLiteral("T.bmp"), QStringLiteral(" was NOT installed."),
                      QStringLiteral("C:\\C\\Texture"));
    // The remaining T.bmp and the new one both end in "Texture", so each takes two levels. U.bmp
    // has a name of its own and takes none.
    EXPECT_EQ(ResultLines_Shown({&lines}).value(0),
              Texts({"A\\Texture\\T.bmp was installed.", "U.bmp was installed.",
                     "C\\Texture\\T.bmp was NOT installed."}));
    // The lines as written stay for the callers that read them.
    EXPECT_EQ(lines.Lines(),
              Texts({"T.bmp was installed.", "U.bmp was installed.", "T.bmp was NOT installed."}));
}
