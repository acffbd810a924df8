#pragma once

// What a feed window reaches outside itself: the browser for links and the
// hint window for descriptions. The program sets them; unset, links go to
// the platform's open action and no hint shows.

#include <QFont>
#include <QString>
#include <QUrl>

#include <functional>

namespace vorda {

struct FeedHookSet {
    std::function<void(const QUrl&)> OpenLink;
    // The description beside the pointer, in the feed font.
    std::function<void(const QString&, const QFont&)> ShowHint;
    std::function<void()> HideHint;
};

FeedHookSet& FeedHooks();

// Hands a link from a feed to the browser when it is a web address (http or
// https); anything else is not opened. True when handed on.
bool OpenFeedLink(const std::string& link);

// What a user reads of a description, which the feed reader already made
// plain text (its markup removed): every run of blanks folded into one space
// and none at either end.
QString PlainFeedText(const QString& text);

} // namespace vorda
