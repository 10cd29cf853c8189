/*
 * Checks web addresses and passes them to the installed opener or, with none, to the desktop.
 * Shell_Url_Open goes through Shell_Url_Normalize, whose empty result stops it. Documents skip
 * that check and go out as file URLs.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>

QString Shell_Url_Normalize(const QString &address)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return QString();
    QUrl url(text, QUrl::TolerantMode);
    if (url.scheme().isEmpty() || (url.scheme().size() == 1 && text.at(1) == QLatin1Char(':')))
        url = QUrl(QStringLiteral("http://") + text, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || !(scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                            scheme == QLatin1String("ftp") || scheme == QLatin1String("mailto")))
        return QString();
    // A mail address has no host; the other schemes are refused without one.
    if (scheme != QLatin1String("mailto") && url.host().isEmpty())
        return QString();
    return url.toString();
}

namespace {

UrlOpener &urlOpener()
{
    static UrlOpener opener;
    return opener;
}

} // namespace

UrlOpener Shell_UrlOpener_Install(UrlOpener opener)
{
    UrlOpener before = std::move(urlOpener());
    // Refilled at once, since a moved-from std::function is left in an unspecified state.
    urlOpener() = std::move(opener);
    return before;
}

bool Shell_Url_Open(const QString &address)
{
    const QString url = Shell_Url_Normalize(address);
    if (url.isEmpty())
        return false;
    if (const UrlOpener &opener = urlOpener())
        return opener(QUrl(url));
    return QDesktopServices::openUrl(QUrl(url));
}

bool Shell_Document_Open(const QString &hostPath)
{
    if (hostPath.isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(hostPath));
}
