#pragma once

#include <QString>
#include <QStringView>

// Escapes the characters of text that are in escaped with a backslash, as the
// host's text formats write them: \ and " as \\ and \", a line break, a
// return and a tab as \n, \r and \t. Characters not in escaped stay as they are.
QString TextEscape_Backslash(const QString &text, QStringView escaped);
