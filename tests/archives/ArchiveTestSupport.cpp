#include "ArchiveTestSupport.h"

#include "startup/modGlobals_App.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

bool Zip_Write(const QString &hostPath, const QList<ZipSpec> &entries)
{
    QDir().mkpath(QFileInfo(hostPath).absolutePath());
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(hostPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za)
        return false;
    for (const ZipSpec &e : entries) {
        const zip_flags_t enc = e.cp437 ? ZIP_FL_ENC_CP437 : ZIP_FL_ENC_UTF_8;
        zip_int64_t index = -1;
        if (e.kind == ZipSpec::Folder) {
            index = zip_dir_add(za, e.name.constData(), enc);
        } else {
            void *copy = std::malloc(size_t(qMax<qsizetype>(1, e.data.size())));
            std::memcpy(copy, e.data.constData(), size_t(e.data.size()));
            zip_source_t *src = zip_source_buffer(za, copy, zip_uint64_t(e.data.size()), 1);
            index = zip_file_add(za, e.name.constData(), src, enc | ZIP_FL_OVERWRITE);
            if (index < 0) {
                zip_source_free(src);
                zip_discard(za);
                return false;
            }
            if (e.store)
                zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_STORE, 0);
            if (e.encrypt)
                zip_file_set_encryption(za, zip_uint64_t(index), ZIP_EM_AES_256, "secret");
        }
        if (index < 0) {
            zip_discard(za);
            return false;
        }
        if (e.kind == ZipSpec::Symlink)
            zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
        else if (e.readOnly)
            zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_DOS, 0x21);
        zip_file_set_mtime(za, zip_uint64_t(index), time_t(e.lastChange.toSecsSinceEpoch()), 0);
    }
    return zip_close(za) == 0;
}

QList<QPair<QByteArray, quint16>> Zip_EntryFlags(const QString &hostPath)
{
    QList<QPair<QByteArray, quint16>> result;
    QFile f(hostPath);
    if (!f.open(QIODevice::ReadOnly))
        return result;
    const QByteArray b = f.readAll();
    const qsizetype eocd = b.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (eocd < 0 || eocd + 22 > b.size())
        return result;
    auto le16 = [&b](qsizetype at) { return quint16(uchar(b.at(at)) | uchar(b.at(at + 1)) << 8); };
    auto le32 = [&b, &le16](qsizetype at) { return quint32(le16(at)) | quint32(le16(at + 2)) << 16; };
    qsizetype at = qsizetype(le32(eocd + 16));
    const int count = le16(eocd + 10);
    for (int i = 0; i < count && at + 46 <= b.size(); ++i) {
        const quint16 flags = le16(at + 8);
        const int nameLength = le16(at + 28), extra = le16(at + 30), comment = le16(at + 32);
        result.append({b.mid(at + 46, nameLength), flags});
        at += 46 + nameLength + extra + comment;
    }
    return result;
}

QString RarFixture_HostPath(const QString &name)
{
    return QStringLiteral(TARVO_ARCHIVE_FIXTURES) + QLatin1Char('/') + name;
}

// --- fake services -----------------------------------------------------------

FakeArchiveServices::FakeArchiveServices()
{
    m_previous = ArchiveServices_Install(this);
}

FakeArchiveServices::~FakeArchiveServices()
{
    ArchiveServices_Install(m_previous);
}

int FakeArchiveServices::confirmReplace(const QString &targetPath)
{
    replaceAsked.append(targetPath);
    return replaceAnswers.isEmpty() ? 7 : replaceAnswers.takeFirst();
}

QString FakeArchiveServices::extractionFolderSelect(bool &useFolderNames, const QString &)
{
    useFolderNames = pickedUseFolderNames;
    return pickedFolder;
}

void FakeArchiveServices::filesInFolderOpen(const QStringList &names, const QString &folder, int, QStatusBar *,
                                            CProgressBarEx *)
{
    actions.append({QStringLiteral("open"), names, folder});
}

void FakeArchiveServices::filesInFolderPlay(const QStringList &names, const QString &folder, QStatusBar *,
                                            CProgressBarEx *)
{
    actions.append({QStringLiteral("play"), names, folder});
}

void FakeArchiveServices::filesInFolderView(const QStringList &names, const QString &folder, QStatusBar *,
                                            CProgressBarEx *)
{
    actions.append({QStringLiteral("view"), names, folder});
}

void FakeArchiveServices::filesInFolderPropertiesShow(const QStringList &names, const QString &folder, QWidget *,
                                                      QStatusBar *, CProgressBarEx *)
{
    actions.append({QStringLiteral("properties"), names, folder});
}

void FakeArchiveServices::workWithArchiveShow(const QString &archivePath)
{
    workWith.append(archivePath);
}

// --- test base -----------------------------------------------------------------

void ArchiveTest::SetUp()
{
    WinePrefixTest::SetUp();
    m_work = QStringLiteral("C:\\Work\\");
    ASSERT_TRUE(WinePrefixFixture::makeFolder(m_work));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(TempFolder));
}

QString ArchiveTest::makeZip(const QString &name, const QList<ZipSpec> &entries)
{
    const QString path = work(name);
    EXPECT_TRUE(Zip_Write(host(path), entries)) << name.toStdString();
    return path;
}

QString ArchiveTest::copyRar(const QString &fixture, const QString &as)
{
    const QString path = work(as.isEmpty() ? fixture : as);
    QFile source(RarFixture_HostPath(fixture));
    EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << fixture.toStdString();
    EXPECT_TRUE(WinePrefixFixture::writeFile(path, source.readAll()));
    return path;
}

bool ArchiveTest::fileThere(const QString &programPath) const
{
    return QFileInfo(host(programPath)).isFile();
}

QStringList ArchiveTest::filesBelow(const QString &hostFolder)
{
    QStringList files;
    const QDir root(hostFolder);
    QDirIterator it(hostFolder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(root.relativeFilePath(it.next()));
    files.sort();
    return files;
}
