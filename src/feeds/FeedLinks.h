#pragma once

// Links and descriptions of feeds as a user meets them.

#include <QString>

#include <string>

namespace vorda {

// Hands a link from a feed to the browser when it is a web address (http or
// https); anything else is not opened. True when handed on.
bool OpenFeedLink(const std::string& link);

// What a user reads of a description, which the feed reader already made
// plain text (its markup removed): every run of blanks folded into one space
// and none at either end.
QString PlainFeedText(const QString& text);

} // namespace vorda
