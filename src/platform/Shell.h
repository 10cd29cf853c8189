#pragma once

#include <QString>

#include <functional>

class QUrl;

// The desktop's shell: web addresses open in the desktop's browser, documents
// with the desktop's default application. Nothing here runs a program.

// Opens a web address. Only web and mail addresses (http, https, ftp,
// mailto) are handed on; an address without a scheme is taken as http. The
// desktop's answer is returned at once.
bool Shell_Url_Open(const QString &address);

// The address Shell_Url_Open would hand on; "" when it refuses it.
QString Shell_Url_Normalize(const QString &address);

// What hands a web address to the desktop (QDesktopServices by default):
// false when no browser could be started. Tests install their own; returns
// the one before (nullptr for the default).
using UrlOpener = std::function<bool(const QUrl &url)>;
UrlOpener Shell_UrlOpener_Install(UrlOpener opener);

// Opens a host file with the desktop's default application.
bool Shell_Document_Open(const QString &hostPath);
