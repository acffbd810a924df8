#include "feeds/FeedHooks.h"

#include "feeds/FeedText.h"

#include <QDesktopServices>

namespace vorda {

FeedHookSet& FeedHooks() {
    static FeedHookSet hooks;
    return hooks;
}

// The link is trimmed before the check; false also covers an address that QUrl finds invalid.
bool OpenFeedLink(const std::string& link) {
    const QString text = QString::fromStdString(link).trimmed();
    if (!IsWebLink(text.toStdString()))
        return false;
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid())
        return false;
    if (FeedHooks().OpenLink)
        FeedHooks().OpenLink(url);
    else
        QDesktopServices::openUrl(url);
    return true;
}

QString PlainFeedText(const QString& text) {
    // Not read as HTML again: "2 &lt; 3" in a feed is the text "2 < 3".
    return text.simplified();
}

} // namespace vorda
