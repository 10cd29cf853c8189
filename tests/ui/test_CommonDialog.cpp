// The Save As question through the installed runner: the filter index and
// the folder it gives back.
#include "ui/modCommonDialog.h"

#include <gtest/gtest.h>

namespace tarvo_test_CommonDialog {

namespace {

TEST(FileSaveAs, TheFilterIndexStartsAtOneAndAChoiceSetsTheFolder)
{
    int asked = -1;
    QString suggested;
    CommonDialog_SaveAsRunner_Install([&](const QString &, const QString &, int &index, const QString &path) {
        asked = index;
        suggested = path;
        index = 2;
        return QStringLiteral(" C:\\Reports\\list.txt ");
    });
    int filterIndex = 0;
    QString folder = "C:\\";
    EXPECT_EQ(File_SaveAs_Select(".txt", "Save", "Text|*.txt|All|*.*", filterIndex, folder, "list"),
              "C:\\Reports\\list.txt");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(suggested, "C:\\list");
    EXPECT_EQ(filterIndex, 2);
    EXPECT_EQ(folder, "C:\\Reports\\");
    // Cancelled: nothing chosen, the folder and the filter kept.
    CommonDialog_SaveAsRunner_Install([](const QString &, const QString &, int &, const QString &) { return QString(); });
    EXPECT_EQ(File_SaveAs_Select(".txt", "Save", "Text|*.txt", filterIndex, folder, "list"), QString());
    EXPECT_EQ(folder, "C:\\Reports\\");
    EXPECT_EQ(filterIndex, 2);
    CommonDialog_SaveAsRunner_Install(nullptr);
}

} // namespace

} // namespace tarvo_test_CommonDialog
