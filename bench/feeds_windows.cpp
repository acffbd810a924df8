// Memory of ten FeedXLarge tiles each holding a 1 MB feed, against the same
// ten tiles empty: each window keeps its body once and only the entries of
// its page as labels. Goal: under 40 MiB more than the empty tiles.
#include "MemoryUse.h"
#include "feeds/FeedConnection.h"
#include "feeds/FeedWindow.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

namespace vorda {

namespace {

// Answers every fetch at once with the reply it was given.
class CannedConnection final : public FeedConnection {
public:
    void Open(const std::string&, const std::string&) override {}
    void Close() override {}
    std::string TakeReply() override { return std::move(Reply); }
    std::string RedirectTarget() const override { return {}; }
    void Deliver(std::string text) {
        Reply = std::move(text);
        emit Connected();
        emit Finished();
    }

private:
    std::string Reply;
};

std::string OneMegabyteReply(int tile) {
    std::string body = "HTTP/1.0 200 OK\r\nContent-Type: application/rss+xml\r\n\r\n"
                       "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Tile " +
                       std::to_string(tile) + "</title><link>https://news.test/</link>";
    for (int k = 0; body.size() < (1u << 20); ++k) {
        const std::string n = std::to_string(k);
        body += "<item><title>Story " + n + " of the day&#8217;s news</title><link>https://news.test/" + n +
                "</link><description><![CDATA[<p>" + std::string(800, 'x') + "</p>]]></description></item>";
    }
    return body + "</channel></rss>";
}

std::size_t Settled() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    return memory_use::Resident();
}

void BM_TenXLargeTilesWithOneMegabyteFeeds(benchmark::State& state) {
    double extraMiB = 0, peakMiB = 0;
    Prefs settings;
    SharedTimeValues time;
    ItemList list(settings, time);
    for (auto _ : state) {
        std::vector<std::unique_ptr<Item>> items;
        std::vector<CannedConnection*> servers;
        for (int k = 0; k < 10; ++k) {
            auto connection = std::make_unique<CannedConnection>();
            servers.push_back(connection.get());
            auto* window = new FeedWindow(settings, FeedWindow::XLargeHeight, std::move(connection));
            auto item = std::make_unique<Item>(list);
            item->Window = ItemViewPtr(window);
            window->SetOwner(item.get());
            item->Kind = ItemKind::FeedLarge;
            window->move(20 + 30 * k, 20 + 10 * k);
            window->show();
            items.push_back(std::move(item));
        }
        // Ten replies made before measuring, as if they had arrived.
        std::vector<std::string> replies;
        for (int k = 0; k < 10; ++k)
            replies.push_back(OneMegabyteReply(k));
        const std::size_t empty = Settled();
        memory_use::ResetPeak();
        for (std::size_t k = 0; k < 10; ++k) {
            items[k]->Window->RefreshNow();
            servers[k]->Deliver(std::move(replies[k]));
        }
        const std::size_t full = Settled();
        // The replies moved into the windows; their bytes count as the windows' now.
        extraMiB = (static_cast<double>(full) - static_cast<double>(empty) + 10.0 * (1 << 20)) / (1 << 20);
        peakMiB = (static_cast<double>(memory_use::Peak()) - static_cast<double>(empty) + 10.0 * (1 << 20)) / (1 << 20);
        items.clear();
        Settled();
    }
    state.counters["extra_MiB"] = extraMiB;
    state.counters["peak_extra_MiB"] = peakMiB;
}
BENCHMARK(BM_TenXLargeTilesWithOneMegabyteFeeds)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

} // namespace vorda
