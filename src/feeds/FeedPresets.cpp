#include "feeds/FeedPresets.h"

#include "base/Translatable.h"

namespace vorda {

// Each publisher's own headline feed as it is served now. Where the named
// service has no open feed any more, its publisher's nearest one stands in:
// NBC News for the MSNBC headlines.
const std::array<FeedPreset, 11> FeedPresets = {{
    {QT_TRANSLATE_NOOP("vorda::FeedSettingsDialog", "<Select a feed>"), ""}, // translated where shown
    {"Associated Press Headlines", "https://apnews.com/index.rss"},
    {"BBC News World Edition", "https://feeds.bbci.co.uk/news/world/rss.xml"},
    {"CNN Top Stories", "http://rss.cnn.com/rss/cnn_topstories.rss"},
    {"Digg", "https://digg.com/rss/index.xml"},
    {"MSNBC Top News", "https://feeds.nbcnews.com/nbcnews/public/news"},
    {"ABC News Top Stories", "https://abcnews.go.com/abcnews/topstories"},
    {"Yahoo! World News", "https://news.yahoo.com/rss/world"},
    {"The Register", "https://www.theregister.com/headlines.atom"},
    {"Reddit", "https://www.reddit.com/.rss"},
    {"Slashdot", "https://rss.slashdot.org/Slashdot/slashdotMain"},
}};

} // namespace vorda
