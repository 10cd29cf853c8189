#pragma once

#include "fixtures/WinePrefixFixture.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

// A Wine stand-in (named through WINE) that writes the program and its
// arguments, one per line in brackets, then "END", to the returned host file.
inline QString AITrafficTest_WineStub(const WinePrefixFixture &fx)
{
    const QString out = fx.rootHostPath() + "/wine-call.txt";
    const QString stub = fx.rootHostPath() + "/wine-stub";
    WinePrefixFixture::writeHostFile(stub, "#!/bin/sh\n{ for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; echo END; } > '" +
                                               out.toUtf8() + "'\n");
    QFile::setPermissions(stub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("WINE", QFile::encodeName(stub));
    return out;
}

// What the stand-in wrote, once complete ("" after 30 s).
inline QByteArray AITrafficTest_WaitForCall(const QString &out)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000) {
        QFile f(out);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray b = f.readAll();
            if (b.endsWith("END\n"))
                return b;
        }
        QThread::msleep(20);
    }
    return QByteArray();
}
