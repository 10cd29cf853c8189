#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A host path in the bytes a system call takes (as QFile::encodeName gives
// them). A plain ASCII path is copied into a buffer on the stack: the walks
// ask the file system for thousands of paths, and a fresh heap buffer for
// each is slower for the kernel to read than the stack it is already using.
class HostPathBytes
{
public:
    explicit HostPathBytes(const QString &path)
    {
        const qsizetype n = path.size();
        if (n < qsizetype(sizeof m_small)) {
            const QChar *in = path.constData();
            qsizetype i = 0;
            for (; i < n && in[i].unicode() < 0x80; ++i)
                m_small[i] = char(in[i].unicode());
            if (i == n) {
                m_small[n] = 0;
                m_data = m_small;
                return;
            }
        }
        m_large = QFile::encodeName(path);
        m_data = m_large.constData();
    }
    HostPathBytes(const HostPathBytes &) = delete;
    HostPathBytes &operator=(const HostPathBytes &) = delete;

    const char *constData() const { return m_data; }

private:
    char m_small[1024];
    QByteArray m_large;
    const char *m_data = nullptr;
};
