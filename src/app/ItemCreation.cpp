#include "app/ItemCreation.h"

#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "platform/MessageBox.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace vorda {

ItemDialogs& CreationDialogs() {
    static ItemDialogs dialogs;
    return dialogs;
}

namespace {

QPoint PointerNow() {
    const ItemDialogs& dialogs = CreationDialogs();
    return dialogs.Pointer ? dialogs.Pointer() : QCursor::pos();
}

QRect ScreenAreaAt(QPoint point) {
    const ItemDialogs& dialogs = CreationDialogs();
    if (dialogs.ScreenArea)
        return dialogs.ScreenArea(point);
    QScreen* screen = QGuiApplication::screenAt(point);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

// The move along one axis that brings [low, high) into [start, end): none when
// it is inside, else to the nearer edge; the start edge wins when it cannot fit.
int MoveInto(int low, int high, int start, int end) {
    if (high > end)
        return std::max(end - high, start - low);
    return low < start ? start - low : 0;
}

// The items from index first on were made at pointer: moved together onto its screen.
void KeepOnScreen(int first, QPoint pointer) {
    const QRect area = ScreenAreaAt(pointer);
    ItemList& items = Items();
    if (area.isEmpty() || first >= items.Count())
        return;
    QRect block;
    for (int i = first; i < items.Count(); ++i) {
        const ItemView& window = *items[i]->Window;
        block |= QRect(window.Left(), window.Top(), window.Width(), window.Height());
    }
    const int dx = MoveInto(block.left(), block.left() + block.width(), area.left(), area.left() + area.width());
    const int dy = MoveInto(block.top(), block.top() + block.height(), area.top(), area.top() + area.height());
    if (dx == 0 && dy == 0)
        return;
    for (int i = first; i < items.Count(); ++i) {
        ItemView& window = *items[i]->Window;
        window.MoveTo(window.Left() + dx, window.Top() + dy);
    }
}

// What a creation made from index first on: kept on the pointer's screen, the settings marked changed.
Item* Created(Item* item, int first, QPoint pointer) {
    if (item == nullptr)
        return nullptr;
    KeepOnScreen(first, pointer);
    ThePrefs().MarkChanged();
    return item;
}

} // namespace

Item* CreateClocks(const Item* templ) {
    const ItemDialogs& dialogs = CreationDialogs();
    const ItemRef model(templ);
    const std::vector<const CityDef*> cities =
        dialogs.PickCities ? dialogs.PickCities() : std::vector<const CityDef*>{};
    templ = model.Get();
    const int n = static_cast<int>(cities.size());
    if (BatchNeedsConfirmation(n) && !Confirm(QString::fromStdString(BatchConfirmationText(n))))
        return nullptr;
    // Read after the question: the user may have moved the pointer to answer it.
    const QPoint pointer = PointerNow();
    const int first = Items().Count();
    return Created(CreateClocks(templ, cities, pointer.x(), pointer.y(), [](const std::string&) { return true; }),
                   first, pointer);
}

Item* CreateFeed(const Item* templ) {
    if (ThePrefs().DisableInternet)
        return nullptr;
    const ItemDialogs& dialogs = CreationDialogs();
    const ItemRef model(templ);
    const std::optional<std::string> address = dialogs.AskFeedAddress ? dialogs.AskFeedAddress() : std::nullopt;
    if (!address)
        return nullptr;
    const QPoint pointer = PointerNow();
    const int first = Items().Count();
    return Created(CreateFeed(model.Get(), *address, pointer.x(), pointer.y()), first, pointer);
}

Item* CreateRate(const Item* templ) {
    if (ThePrefs().DisableInternet)
        return nullptr;
    const ItemDialogs& dialogs = CreationDialogs();
    const ItemRef model(templ);
    const std::optional<RateChoice> choice = dialogs.AskRate ? dialogs.AskRate() : std::nullopt;
    if (!choice)
        return nullptr;
    const QPoint pointer = PointerNow();
    const int first = Items().Count();
    return Created(CreateRate(model.Get(), choice->Ccy1, choice->Ccy2, choice->Strike, pointer.x(), pointer.y()), first,
                   pointer);
}

} // namespace vorda
