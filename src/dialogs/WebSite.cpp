/*
 * Builds a site URL from the configured host, dropping its trailing slashes because the path
 * brings its own, as "/time/embed" does.
 */
#include "dialogs/WebSite.h"

#include "net/Endpoints.h"

namespace vorda {

QUrl WebSiteAddress(const QString& path) {
    QString host = QString::fromStdString(Endpoints::WebHost());
    if (!host.contains(QStringLiteral("://")))
        host.prepend(QStringLiteral("https://"));
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return QUrl(host + path);
}

} // namespace vorda
