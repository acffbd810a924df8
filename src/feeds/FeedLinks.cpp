#include "feeds/FeedLinks.h"

#include "feeds/FeedText.h"

#include <QDesktopServices>
#include <QUrl>

namespace vorda {

bool OpenFeedLink(const std::string& link) {
    const QString text = QString::fromStdString(link).trimmed();
    if (!IsWebLink(text.toStdString()))
        return false;
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid())
        return false;
    QDesktopServices::openUrl(url);
    return true;
}

QString PlainFeedText(const QString& text) {
    // Not read as HTML again: "2 &lt; 3" in a feed is the text "2 < 3".
    return text.simplified();
}

} // namespace vorda
