// The lexical form of paths read from panel.cfg and sound.cfg: normal paths
// come back as they are, everything else is taken apart and joined again.
#include "simconfig/CPanelSoundPaths.h"

#include <gtest/gtest.h>

namespace tarvo_test_PanelSoundPaths {

TEST(PanelSoundPathsTest, NormaliseKeepsNormalPathsAndMendsTheRest)
{
    const struct {
        const char *path;
        const char *normal;
    } cases[] = {
        // Already normal.
        {"C:\\Sim\\Panel\\panel.cfg", "C:\\Sim\\Panel\\panel.cfg"},
        {"C:\\Sim\\Panel\\", "C:\\Sim\\Panel\\"},
        {"C:\\", "C:\\"},
        {"\\Sim\\x", "\\Sim\\x"},
        {"\\", "\\"},
        {"Panel\\x.gau", "Panel\\x.gau"},
        {"Panel.\\...\\x ", "Panel.\\...\\x "},
        // Separators, empty parts, "." and "..".
        {"C:/Sim/Panel/", "C:\\Sim\\Panel\\"},
        {"C:\\Sim\\\\Panel", "C:\\Sim\\Panel"},
        {"C:\\Sim\\.\\Panel\\..\\Sound\\", "C:\\Sim\\Sound\\"},
        {"C:\\..\\..\\x", "C:\\x"},
        {"C:\\Sim\\..", "C:\\"},
        {"C:Sim\\x", "C:\\Sim\\x"},
        {"C:", "C:\\"},
        {"\\\\server\\share", "\\server\\share"},
        {"..\\Gauges\\x.gau", "..\\Gauges\\x.gau"},
        {"Panel\\..\\..\\x", "..\\x"},
        {".\\x", "x"},
        {"Panel\\", "Panel\\"},
        {"Panel\\\\", "Panel\\"},
        // Parts that only begin or end like "." and "..".
        {"C:\\.x\\..y\\x.\\y..\\.", "C:\\.x\\..y\\x.\\y.."},
        {"C:\\Sim\\.\\", "C:\\Sim\\"},
        {"C:\\Sim\\..\\", "C:\\"},
        {".", ""},
        {"..", ".."},
        {"a\\...\\..\\b", "a\\b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ConfigPath_Normalize(QString::fromLatin1(c.path)), QString::fromLatin1(c.normal)) << c.path;
}

TEST(PanelSoundPathsTest, SamePathIgnoresCaseTrailingSeparatorsAndDots)
{
    const struct {
        const char *a;
        const char *b;
        bool same;
    } cases[] = {
        {"C:\\Sim\\Panel\\", "c:\\sim\\PANEL", true},
        {"C:\\Sim\\Panel\\\\", "C:/Sim/./Panel", true},
        {"C:\\Sim\\Sound\\..\\Panel", "C:\\Sim\\Panel\\", true},
        {" C:\\Sim\\Panel ", "C:\\Sim\\Panel", true},
        {"C:\\Sim\\Panel", "C:\\Sim\\Panel.1", false},
        {"C:\\Sim\\Panel", "D:\\Sim\\Panel", false},
        {"C:\\", "C:", true},
        {"", "", true},
        {"Panel", "\\Panel", false},
        // Same length, differing only near the end or only in case.
        {"C:\\Sim\\Model\\", "C:\\Sim\\Panel\\", false},
        {"C:\\Sim\\Sound\\", "c:\\SIM\\sOUND", true},
        {"C:\\Sim\\Panel[1]", "C:\\Sim\\Panel{1}", false},
        {"C:\\Sim\\Panel@", "C:\\Sim\\Panel`", false},
        // Letters outside ASCII, also those that fold onto ASCII ones.
        {"C:\\Sim\\\u00c4rger", "c:\\sim\\\u00e4RGER", true},
        {"C:\\Sim\\\u212aey", "C:\\Sim\\KEY", true},
        {"C:\\Sim\\Ba\u017F", "C:\\Sim\\bas", true},
        {"C:\\Sim\\\u00c4rger", "C:\\Sim\\\u00c5rger", false},
    };
    for (const auto &c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        EXPECT_EQ(ConfigPath_IsSame(a, b), c.same) << c.a << " / " << c.b;
        // The form made ready once answers the same, both ways round.
        EXPECT_EQ(ConfigPath_Prepared(a).IsSame(ConfigPath_Prepared(b)), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(ConfigPath_Prepared(b).IsSame(ConfigPath_Prepared(a)), c.same) << c.a << " / " << c.b;
    }
}

} // namespace tarvo_test_PanelSoundPaths
