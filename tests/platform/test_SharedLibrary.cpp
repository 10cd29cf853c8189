// Libraries loaded at their first use.
#include "platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include <list>

namespace tarvo_test_SharedLibrary {

namespace {

using VersionFunction = const char *(*)();

// A loader lives for the program's life, as the program's do (it never
// releases its library): kept here in static storage.
SharedLibrary &keptLoader(const QString &name, int version)
{
    static auto *loaders = new std::list<SharedLibrary>; // never destroyed, as the program's
    return loaders->emplace_back(name, version);
}

TEST(SharedLibrary, LoadsOnceAndGivesTheFunctionsOrFailsWithoutRetrying)
{
    const struct {
        const char *name;
        const char *library;
        int version;
        const char *symbol;
        bool loads;
    } cases[] = {
        {"present", "z", 1, "zlibVersion", true},
        {"a function missing", "z", 1, "tarvo_no_such_function", false},
        {"no such library", "tarvo-no-such-library", 1, "zlibVersion", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SharedLibrary &library = keptLoader(QString::fromLatin1(c.library), c.version);
        EXPECT_FALSE(library.Tried());
        VersionFunction version = nullptr;
        int resolveCalls = 0;
        const auto resolveAll = [&](SharedLibrary &file) {
            ++resolveCalls;
            return file.Resolve(c.symbol, version);
        };
        EXPECT_EQ(library.Load(resolveAll), c.loads);
        EXPECT_TRUE(library.Tried());
        EXPECT_EQ(library.Loaded(), c.loads);
        if (c.loads) {
            EXPECT_STRNE(version(), "");
        }
        // The answer is kept: nothing is tried again.
        EXPECT_EQ(library.Load(resolveAll), c.loads);
        EXPECT_LE(resolveCalls, 1);
    }
}

TEST(SharedLibrary, NamingAnotherLibraryTriesAgain)
{
    SharedLibrary &library = keptLoader(QStringLiteral("tarvo-no-such-library"), 1);
    VersionFunction version = nullptr;
    const auto resolveAll = [&](SharedLibrary &file) { return file.Resolve("zlibVersion", version); };
    EXPECT_FALSE(library.Load(resolveAll));
    library.Set(QStringLiteral("z"), 1);
    EXPECT_FALSE(library.Tried());
    EXPECT_TRUE(library.Load(resolveAll));
    EXPECT_EQ(library.Name(), QStringLiteral("z"));
    // A function taken before another library is named stays usable.
    library.Set(QStringLiteral("tarvo-no-such-library"), 1);
    EXPECT_FALSE(library.Load(resolveAll));
    EXPECT_STRNE(version(), "");
}

} // namespace

} // namespace tarvo_test_SharedLibrary
