#pragma once

#include <QString>

// The desktop's shell: web addresses open in the desktop's browser, documents
// with the desktop's default application. Nothing here runs a program.

// Opens a web address. Only web and mail addresses (http, https, ftp,
// mailto) are handed on; an address without a scheme is taken as http. The
// desktop's answer is returned at once.
bool Shell_Url_Open(const QString &address);

// The address Shell_Url_Open would hand on; "" when it refuses it.
QString Shell_Url_Normalize(const QString &address);

// Opens a host file with the desktop's default application.
bool Shell_Document_Open(const QString &hostPath);
