// The installation's results window names files of one name by the end of
// their target folders that tells them apart.
#include "InstallerTestFixture.h"

#include <algorithm>

namespace tarvo_test_InstallerReportNames
{

class InstallerReportNamesTest : public InstallerTest
{
  protected:
    static QString Airplane(const char *rest)
    {
        return sim(QStringLiteral("SimObjects\\Airplanes\\") + QString::fromUtf8(rest));
    }

    // The sections of the one results window the run showed, by name, each sorted.
    QMap<QString, QStringList> ShownSections() const
    {
        QMap<QString, QStringList> shown;
        EXPECT_EQ(reports.size(), 1);
        if (reports.isEmpty())
            return shown;
        for (qsizetype i = 0; i < reports[0].names.size(); ++i) {
            QStringList lines = reports[0].sections.value(i);
            lines.sort();
            shown.insert(reports[0].names[i], lines);
        }
        return shown;
    }
};

// One aircraft with the same texture name in three texture folders, one of
// them declined because the simulator holds that file already: each of the
// three lines, installed or not, names its folder; a unique name stays plain.
TEST_F(InstallerReportNamesTest, TexturesOfOneNameInTwoTextureFoldersNameTheirFolder)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(Airplane("C182\\Texture.Green\\C182_t.bmp"), "old"));
    auto plan = ArchivePlan(
        QStringLiteral("C:\\Downloads\\c182 textures.zip"), QStringLiteral("C182 Textures"),
        {{QStringLiteral("C182/Texture.Blue/C182_t.bmp"), "blue", Airplane("C182\\Texture.Blue\\")},
         {QStringLiteral("C182/Texture.Red/C182_t.bmp"), "red", Airplane("C182\\Texture.Red\\")},
         {QStringLiteral("C182/Texture.Green/C182_t.bmp"), "green", Airplane("C182\\Texture.Green\\")},
         {QStringLiteral("C182/Texture.Blue/C182_c.bmp"), "c", Airplane("C182\\Texture.Blue\\")}});
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    ASSERT_TRUE(installer.Install_Begin());
    EXPECT_EQ(Read(Airplane("C182\\Texture.Green\\C182_t.bmp")), "old");

    const QMap<QString, QStringList> shown = ShownSections();
    EXPECT_EQ(shown.value(QStringLiteral("Installed")),
              (QStringList{QStringLiteral("C182_c.bmp was installed."),
                           QStringLiteral("Texture.Blue\\C182_t.bmp was installed."),
                           QStringLiteral("Texture.Red\\C182_t.bmp was installed.")}));
    EXPECT_EQ(shown.value(QStringLiteral("Not Installed")),
              QStringList{
                  QStringLiteral("Texture.Green\\C182_t.bmp was NOT installed because the client decided not "
                                 "to install the file.")});
    // The lines as the run wrote them stay for the callers that count them.
    EXPECT_EQ(installer.Lines_Installed().count(QStringLiteral("C182_t.bmp was installed.")), 2);
}

// Two aircraft that both give "Texture\": the lines name the aircraft folder
// too, whether the files go to the simulator or are kept in the File Cabinet
// (where every file lies in the one cabinet folder, and is named by where it
// would go).
TEST_F(InstallerReportNamesTest, TwoAircraftThatBothGiveTextureNameTheAircraftFolder)
{
    for (const qint32 category : {1, 2}) {
        SCOPED_TRACE(category);
        reports.clear();
        auto plan = ArchivePlan(
            QStringLiteral("C:\\Downloads\\c182 pair %1.zip").arg(category), QStringLiteral("C182 Pair"),
            {{QStringLiteral("C182/Texture/C182_t.bmp"), "land", Airplane("C182\\Texture\\")},
             {QStringLiteral("C182 Float/Texture/C182_t.bmp"), "float", Airplane("C182 Float\\Texture\\")}},
            category);
        ASSERT_TRUE(Install(plan));
        EXPECT_EQ(ShownSections().value(QStringLiteral("Installed")),
                  (QStringList{QStringLiteral("C182 Float\\Texture\\C182_t.bmp was installed."),
                               QStringLiteral("C182\\Texture\\C182_t.bmp was installed.")}));
    }
}

} // namespace tarvo_test_InstallerReportNames
