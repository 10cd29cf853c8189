#include "common/modFileKinds.h"

#include "common/modArrays.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "platform/HostFiles.h"
#include "startup/modGlobals_App.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

QString extensionLower(const QString &name)
{
    return File_GetExtension(name).toLower();
}

bool extensionIn(const QString &name, std::initializer_list<const char *> extensions)
{
    const QString ext = extensionLower(name);
    if (ext.isEmpty())
        return false;
    for (const char *e : extensions)
        if (ext == QLatin1String(e))
            return true;
    return false;
}

bool nameIs(const QString &name, std::initializer_list<const char *> names)
{
    const QString n = Path_GetFileName(PathText_Trim(name));
    for (const char *candidate : names)
        if (n.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

bool File_IsImage(const QString &name)
{
    return extensionIn(name, {"bmp", "ico", "cur", "rle", "wmf", "emf", "gif", "jpg", "dds", "png"});
}

bool File_IsGIF(const QString &name) { return extensionIn(name, {"gif"}); }
bool File_IsBMP(const QString &name) { return extensionIn(name, {"bmp"}); }
bool File_IsBMPOrDDS(const QString &name) { return extensionIn(name, {"bmp", "dds"}); }
bool File_IsJPG(const QString &name) { return extensionIn(name, {"jpg"}); }
bool File_IsJPGOrGIF(const QString &name) { return extensionIn(name, {"jpg", "gif"}); }
bool File_IsImage_NotBMPOrDDS(const QString &name) { return File_IsImage(name) && !File_IsBMPOrDDS(name); }
bool File_IsText(const QString &name) { return extensionLower(name) == FileExt_Txt(); }
bool File_IsProgram(const QString &name) { return extensionIn(name, {"bat", "exe", "com"}); }
bool File_IsWave(const QString &name) { return extensionIn(name, {"wav"}); }

bool File_IsArchive(const QString &name)
{
    const QString ext = extensionLower(name);
    return !ext.isEmpty() && (ext == FileExt_Zip() || ext == FileExt_Rar());
}

bool File_IsRAR(const QString &name) { return extensionLower(name) == FileExt_Rar(); }

bool File_IsHTML(const QString &name)
{
    const QString ending = String_Ending_Get(name, 4);
    return ending == QLatin1Char('.') + FileExt_Htm() || ending == QLatin1String("html");
}

bool File_IsDescriptionFile(const QString &name)
{
    const QString lower = name.toLower();
    if (extensionLower(name) == QLatin1String("diz"))
        return !lower.contains(QLatin1String("avsim.diz"));
    if (extensionLower(name) == QLatin1String("txt"))
        return lower.contains(QLatin1String("file")) && lower.contains(QLatin1String("id"));
    return false;
}

bool File_IsReadme(const QString &name) { return nameIs(name, {"readme.txt", "read_me.txt"}); }
bool File_IsThumbnailCache(const QString &name) { return nameIs(name, {"thumbs.db", "pspbrwse.jbf"}); }

bool File_IsSceneryDat(const QString &name)
{
    return Path_GetFileName(PathText_Trim(name)).compare(FileName_SceneryDat(), Qt::CaseInsensitive) == 0;
}

bool File_IsExecutable(const QString &path)
{
    if (extensionIn(path, {"exe", "msi", "bat", "cmd", "com", "scr", "pif", "lnk", "vbs", "js", "sh", "desktop",
                           "appimage", "hta", "wsf", "wsh", "jse", "vbe", "msp", "cpl", "reg", "ps1", "scf", "inf",
                           "msc", "application", "gadget", "url", "wsc", "sct", "jnlp", "deb", "rpm", "flatpakref",
                           "flatpak", "snap"}))
        return true;
    if (!Path_HasDriveRoot(PathText_Trim(path)))
        return false;
    const QFileInfo info(FilePath_Host(PathText_Trim(path)));
    return info.isFile() && info.isExecutable();
}

bool FileType_IsProgram(const QString &typeName, const QStringList &ancestors)
{
    static const char *const kProgramTypes[] = {
        "application/x-ms-dos-executable", "application/x-msdownload", "application/vnd.microsoft.portable-executable",
        "application/x-msi", "application/x-ms-shortcut", "application/x-executable", "application/x-pie-executable",
        "application/x-sharedlib", "application/x-shellscript", "application/x-desktop", "application/x-java-archive",
        "text/x-script",
        // An Internet shortcut runs whatever its address names (Wine starts a
        // file address as a program); a Java launch file fetches a program
        // and runs it; the desktop hands packages to its installer.
        "application/x-mswinurl", "application/x-java-jnlp-file", "application/vnd.debian.binary-package",
        "application/x-rpm", "application/vnd.flatpak", "application/vnd.flatpak.ref", "application/vnd.flatpak.repo",
        "application/vnd.snap",
    };
    QStringList names = ancestors;
    names.prepend(typeName);
    for (const QString &name : std::as_const(names)) {
        if (name.startsWith(QLatin1String("application/x-wine-extension-"), Qt::CaseInsensitive))
            return true;
        for (const char *program : kProgramTypes)
            if (name.compare(QLatin1String(program), Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

bool File_IsProgramByContent(const QString &path)
{
    const QString host = FilePath_Host(PathText_Trim(path));
    if (host.isEmpty() || !QFileInfo(host).isFile())
        return false;
    QFile file(host);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray start = file.read(4);
        if (start.startsWith("MZ") || start.startsWith("#!") || start == QByteArray("\x7f" "ELF"))
            return true;
    }
    // The type the desktop gives by the name (a name pattern wins over the
    // content there: "readme" is a text type whatever it holds), and the type
    // of the content alone.
    static const QMimeDatabase types;
    for (const QMimeType &type :
         {types.mimeTypeForFile(host), types.mimeTypeForFile(host, QMimeDatabase::MatchContent)})
        if (FileType_IsProgram(type.name(), type.allAncestors()))
            return true;
    return false;
}

void File_Kind_Append(const QString &name, qint32 &validCount, qint32 &archiveCount, QStringList &archives,
                      qint32 &waveCount, qint32 &imageCount, qint32 &programCount, QStringList &programs)
{
    const QString ext = extensionLower(name);
    if (ext == FileExt_Zip() || ext == FileExt_Rar()) {
        ++archiveCount;
        Array_Item_Append(name, archives);
    } else if (ext == QLatin1String("wav")) {
        ++waveCount;
    }
    if (File_IsImage(name))
        ++imageCount;
    if (!name.isEmpty())
        ++validCount;
    if (File_IsProgram(name)) {
        ++programCount;
        Array_Item_Append(name, programs);
    }
}
