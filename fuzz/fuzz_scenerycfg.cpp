// libFuzzer target for the scenery library loader: loads an arbitrary file as
// scenery.cfg, checks the list invariants, saves it and loads the saved file
// again, which must give the same areas in layer order. Built and run by
// fuzz/run_scenerycfg_fuzz.sh, not part of the normal build.
#include "FuzzSupport.h"
#include "common/modMessages.h"
#include "platform/Drives.h"
#include "platform/TextFile.h"
#include "simconfig/CSceneryCfgMgr.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char *what)
{
    Fuzz_Check(condition, "scenery library", what);
}

using DecliningMessages = Fuzz_DecliningMessages;

// One instance serves all inputs of the process. dir is declared first, so the temporary folder
// exists before the constructor builds paths in it and is removed only after the other members are
// gone.
struct Environment {
    QTemporaryDir dir;
    QString hostFile;
    QString programFile;
    DecliningMessages messages;
    Environment()
    {
        qputenv("WINEPREFIX", QFile::encodeName(dir.filePath(QStringLiteral("no-prefix"))));
        qputenv("TARVO_HOME", QFile::encodeName(dir.path()));
        // Both variables are set before this call and before the path conversion below, so neither
        // runs while the variables still hold the user's own values.
        Drives_Reload();
        hostFile = dir.filePath(QStringLiteral("scenery.cfg"));
        programFile = ProgramPath_FromHostPath(hostFile);
        MessageService_Install(&messages);
    }
};

// The statics are built on the first call, the application before the environment, and destroyed
// in reverse order. argc and argv are static because QCoreApplication needs them to stay valid for
// its whole life.
Environment &environment()
{
    static int argc = 1;
    static char name[] = "fuzz_scenerycfg";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Environment env;
    return env;
}

// The values as the bytes they are on disk: the library is byte-faithful, and
// a save may change how the file's encoding is detected (the bytes that made
// it Windows-1252 may have been in a dropped comment), not its bytes.
struct AreaFacts {
    QByteArray title, local, remote;
    bool enabled, required;
    QList<QByteArray> other;
};

QList<AreaFacts> factsInLayerOrder(const CSceneryCfgMgr &mgr, TextFileFormat::Encoding encoding)
{
    const auto bytes = [encoding](const QString &text) { return TextFile_Encode(text, encoding); };
    QList<CSceneryCfgItemPtr> items;
    for (const auto &it : *mgr.colSceneryItems())
        items.append(it);
    // The sort works on a separate list of pointers, so the manager's own order is untouched. It
    // must be stable: layers 2, 1, 2 give the second area, then the first, then the third, and
    // areas sharing a layer keep their list order.
    std::stable_sort(items.begin(), items.end(),
                     [](const CSceneryCfgItemPtr &a, const CSceneryCfgItemPtr &b) { return a->intLayer < b->intLayer; });
    QList<AreaFacts> out;
    for (const auto &it : items) {
        AreaFacts f{bytes(it->sTitle), bytes(it->sLocal), bytes(it->sRemote), it->boolEnabled, it->boolRequired, {}};
        for (const QString &line : *it->colOtherLines)
            f.other.append(bytes(line));
        out.append(f);
    }
    return out;
}

void checkKeys(const CSceneryCfgMgr &mgr)
{
    const auto items = mgr.colSceneryItems();
    for (int i = 0; i < items->Count(); ++i) {
        check(items->KeyAt(i) == QString::number(i + 1), "keys are 1..N in list order");
        check(items->At(i)->lngKey == i + 1, "each lngKey equals its key");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Environment &env = environment();
    {
        // The inner block closes the file, which flushes the bytes to disk before the manager
        // loads them.
        QFile f(env.hostFile);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    QList<AreaFacts> before;
    qsizetype caches = 0;
    {
        CSceneryCfgMgr mgr;
        mgr.sSceneryConfigurationFile_Set(env.programFile);
        const bool loaded = mgr.SceneryCfg_Load();
        checkKeys(mgr);
        // A refused load ends the run without a failure, but only after checkKeys has looked at
        // the list it left behind.
        if (!loaded)
            return 0;
        // Taken before the save, which renumbers the layers. The encoding is detected from the
        // input bytes, because the file on disk is about to be replaced.
        before = factsInLayerOrder(
            mgr, TextFile_DetectEncoding(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
        caches = mgr.colCacheSceneryItems()->Count();
        const bool saved = mgr.SceneryCfg_Save();
        // A save may be refused only when the list is empty.
        check(saved || mgr.colSceneryItems()->IsEmpty(), "a loaded library with areas saves");
        if (!saved)
            return 0;
        checkKeys(mgr);
        for (int i = 0; i < mgr.colSceneryItems()->Count(); ++i)
            check(mgr.colSceneryItems()->At(i)->intLayer == i + 1, "layers are 1..N after a save");
    }
    CSceneryCfgMgr again;
    again.sSceneryConfigurationFile_Set(env.programFile);
    check(again.SceneryCfg_Load(), "the saved library loads");
    checkKeys(again);
    QByteArray saved;
    {
        QFile f(env.hostFile);
        if (f.open(QIODevice::ReadOnly))
            saved = f.readAll();
    }
    // The encoding is detected afresh from the saved bytes, so each side is turned back into bytes
    // with its own file's encoding.
    const QList<AreaFacts> after = factsInLayerOrder(again, TextFile_DetectEncoding(saved));
    // The loop uses one index for both lists, so it relies on this equal count.
    check(after.size() == before.size(), "no area lost or gained by a save");
    for (qsizetype i = 0; i < after.size(); ++i) {
        check(after[i].title == before[i].title, "title kept");
        check(after[i].local == before[i].local, "local kept");
        check(after[i].remote == before[i].remote, "remote kept");
        check(after[i].enabled == before[i].enabled, "active kept");
        check(after[i].required == before[i].required, "required kept");
        check(after[i].other == before[i].other, "other lines kept");
    }
    // Only the number of cache entries is compared, not their content.
    check(again.colCacheSceneryItems()->Count() == caches, "caches kept");
    return 0;
}
