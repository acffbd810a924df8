#pragma once

// Addresses on the product web site (help page, About link, world map page).

#include <QString>
#include <QUrl>

namespace vorda {

// The web site's host (VORDA_WEB_HOST) with path; https unless the
// endpoint names its own scheme ("http://127.0.0.1:8080" in tests).
QUrl WebSiteAddress(const QString& path);

} // namespace vorda
