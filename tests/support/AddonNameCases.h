#pragma once

// Names as add-ons and the disk carry them: ones Windows allows, which every
// place must keep as they are, and ones it forbids, which every place must
// still refuse.

#include <QString>
#include <QStringList>

inline QStringList AddonNames_WindowsAllows()
{
    return {QString::fromUtf8("jauge+1ñ.gau"),      QString::fromUtf8("tex_é.dds"),
            QString::fromUtf8("AF_LFPN[1]+é;.bgl"), QString::fromUtf8("café.wav"),
            QString::fromUtf8("Texture.[FR]+é"),    QString::fromUtf8("a–b (1) {x} ~y'z,=@#.txt")};
}

inline QStringList AddonNames_WindowsForbids()
{
    return {QStringLiteral(".."),        QStringLiteral("a:b"),       QStringLiteral("CON.txt"),
            QStringLiteral("x*y"),       QStringLiteral("trailing."), QStringLiteral("blank "),
            QStringLiteral("a<b>c"),     QStringLiteral("why?"),      QStringLiteral("p|q"),
            QStringLiteral("say\"hi\""), QStringLiteral("bell\x07"),  QStringLiteral("nul")};
}
