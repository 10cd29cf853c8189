// Five thousand pictures in one folder of an add-on, taken in through the
// wizard as a user would: listing the folder and analysing the add-on read
// what they need of the files, and no step decodes every picture. A decode
// opens its file several times (measured, its kind read, its header read,
// decoded), so the files each step opens, and how often, are counted.
#include "E2ETest.h"

#include "installwizard/frmInstall_Wizard.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>

#include <sys/inotify.h>
#include <unistd.h>

#include <iostream>

namespace tarvo_test_ManyPictures {

namespace {

// The files of one folder opened while it is watched, with how often.
class OpenedFiles
{
public:
    explicit OpenedFiles(const QString &folder) : m_watch(inotify_init1(IN_NONBLOCK))
    {
        if (m_watch >= 0 && inotify_add_watch(m_watch, QFile::encodeName(folder).constData(), IN_OPEN) < 0) {
            close(m_watch);
            m_watch = -1;
        }
    }
    ~OpenedFiles()
    {
        if (m_watch >= 0)
            close(m_watch);
    }
    OpenedFiles(const OpenedFiles &) = delete;
    OpenedFiles &operator=(const OpenedFiles &) = delete;

    bool watching() const { return m_watch >= 0; }
    // The events so far; true when the queue overflowed (more than it holds).
    bool take()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = read(m_watch, buffer, sizeof buffer);
            if (got <= 0)
                return !m_overflow;
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->mask & IN_Q_OVERFLOW)
                    m_overflow = true;
                else if (event->len > 0)
                    ++opens[QFile::decodeName(event->name)];
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
    }
    // Files opened at least times times.
    int filesOpened(int times) const
    {
        int count = 0;
        for (const int n : opens)
            count += n >= times ? 1 : 0;
        return count;
    }

    QHash<QString, int> opens;

private:
    int m_watch;
    bool m_overflow = false;
};

class ManyPicturesTest : public E2ETest
{
};

} // namespace

TEST_F(ManyPicturesTest, NoStepOfTheWizardDecodesEveryPictureOfAFolder)
{
    constexpr int Pictures = 5000;
    ASSERT_TRUE(startUp());
    const QString host = world.addonsHost() + QStringLiteral("/Many Pictures");
    ASSERT_TRUE(QDir().mkpath(host));
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QByteArray png;
    {
        QBuffer buffer(&png);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
    }
    for (int i = 0; i < Pictures; ++i) {
        QFile file(host + QStringLiteral("/Picture %1.png").arg(i, 4, 10, QLatin1Char('0')));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(png) == png.size());
    }

    OpenedFiles opened(host);
    ASSERT_TRUE(opened.watching());
    frmInstall_Wizard *wizard = installWizard_Open(world.addonsFolder() + QStringLiteral("Many Pictures\\"), QString());
    ASSERT_TRUE(wizard);
    E2E_ProcessEvents();
    const bool complete = opened.take();
    std::cout << "[ count ] " << Pictures << " pictures: listed and analysed with " << opened.opens.size()
              << " files opened, " << opened.filesOpened(2) << " twice or more, " << opened.filesOpened(3)
              << " three times or more" << (complete ? "" : " (events overflowed)") << std::endl;
    EXPECT_TRUE(complete);
    EXPECT_LT(opened.filesOpened(3), 10) << "a step reads every picture as a decode does";

    // The count sees what is opened: one picture read here is counted.
    opened.opens.clear();
    QFile one(host + QStringLiteral("/Picture 0042.png"));
    ASSERT_TRUE(one.open(QIODevice::ReadOnly));
    one.close();
    EXPECT_TRUE(opened.take());
    EXPECT_EQ(opened.opens.value(QStringLiteral("Picture 0042.png")), 1);
}

} // namespace tarvo_test_ManyPictures
