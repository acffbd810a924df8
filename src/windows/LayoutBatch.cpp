#include "windows/LayoutBatch.h"

#include <QObject>
#include <QPointer>

#include <algorithm>
#include <utility>
#include <vector>

namespace vorda {

namespace {

struct WaitingFit {
    QObject* Key; // compared only: the target may be gone
    QPointer<QObject> Target;
    std::function<void()> Fit;
};

int depth = 0;

std::vector<WaitingFit>& Waiting() {
    static std::vector<WaitingFit> waiting;
    return waiting;
}

} // namespace

LayoutBatch::LayoutBatch() {
    ++depth;
}

LayoutBatch::~LayoutBatch() {
    if (--depth > 0)
        return;
    // A fit may start a batch of its own or ask for another fit: it runs on what is taken out.
    const std::vector<WaitingFit> waiting = std::exchange(Waiting(), {});
    for (const WaitingFit& entry : waiting)
        if (entry.Target)
            entry.Fit();
}

bool LayoutBatch::Active() {
    return depth > 0;
}

void FitWhenLaidOut(QObject* target, std::function<void()> fit) {
    if (depth == 0) {
        fit();
        return;
    }
    std::vector<WaitingFit>& waiting = Waiting();
    const auto same =
        std::find_if(waiting.begin(), waiting.end(), [target](const WaitingFit& entry) { return entry.Key == target; });
    if (same != waiting.end() && same->Target) {
        same->Fit = std::move(fit);
        return;
    }
    if (same != waiting.end())
        waiting.erase(same); // a gone target whose address a new one took
    waiting.push_back({target, target, std::move(fit)});
}

} // namespace vorda
