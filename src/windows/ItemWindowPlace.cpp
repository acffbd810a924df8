// Where item windows are shown: at their chosen places, or on a screen while theirs is gone.
#include "windows/ItemWindow.h"

#include "model/Item.h"
#include "platform/ScreenAreas.h"
#include "windows/ScreenFit.h"

#include <QCoreApplication>
#include <QMoveEvent>
#include <QPointer>

namespace vorda {

namespace {

std::optional<bool>& PositionsKnownOverride() {
    static std::optional<bool> value;
    return value;
}

} // namespace

bool ItemWindow::PositionsKnown() {
    return PositionsKnownOverride().value_or(WindowPositionsKnown());
}

void ItemWindow::OverridePositionsKnown(std::optional<bool> known) {
    PositionsKnownOverride() = known;
}

void ItemWindow::MoveTo(int left, int top) {
    Wanted = QPoint(left, top);
    FitOnScreens();
    if (Owner())
        Owner()->WindowMoved(left, top);
}

void ItemWindow::FitOnScreens() {
    if (!PositionsKnown())
        return; // the compositor places the window wherever it likes
    const QPoint chosen = Wanted.value_or(pos());
    const auto rect = [](const QRect& r) { return SnapRect{r.x(), r.y(), r.width(), r.height()}; };
    std::vector<ScreenArea> screens;
    for (const ScreenGeometry& area : ScreenAreas())
        screens.push_back({rect(area.Whole), rect(area.Free)});
    const SnapPoint at = PlaceOnScreens({chosen.x(), chosen.y(), width(), height()}, screens);
    ShownAt = QPoint(at.X, at.Y);
    move(at.X, at.Y);
}

void ItemWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Only the user's moves and the settings choose a place: this one changes nothing saved.
    if (Wanted && isVisible() && PositionsKnown() && pos() != ShownAt)
        emit PlacedElsewhere();
}

void ItemWindow::FitAllOnScreens() {
    for (ItemWindow* window : ItemWindows())
        window->FitOnScreens();
}

void ItemWindow::WatchScreensOnce() {
    static QPointer<QObject> watch;
    if (watch || !QCoreApplication::instance())
        return;
    watch = new QObject(QCoreApplication::instance());
    WatchScreens(watch, &ItemWindow::FitAllOnScreens);
}

} // namespace vorda
