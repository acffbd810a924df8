#include "app/ItemCreation.h"

#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "platform/MessageBox.h"
#include "platform/TranslatedText.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace vorda {

QPoint ItemCreationDialogs::Pointer() const {
    return QCursor::pos();
}

QRect ItemCreationDialogs::ScreenArea(QPoint point) const {
    QScreen* screen = QGuiApplication::screenAt(point);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

namespace {

// The move along one axis that brings [low, high) into [start, end): none when
// it is inside, else to the nearer edge; the start edge wins when it cannot fit.
int MoveInto(int low, int high, int start, int end) {
    if (high > end)
        return std::max(end - high, start - low);
    return low < start ? start - low : 0;
}

} // namespace

ItemCreation::ItemCreation(ItemList& items, Prefs& prefs, ItemCreationDialogs& dialogs)
    : Items(items)
    , Preferences(prefs)
    , Dialogs(dialogs) {}

// The items from index first on were made at pointer: moved together onto its screen.
void ItemCreation::KeepOnScreen(int first, QPoint pointer) {
    const QRect area = Dialogs.ScreenArea(pointer);
    if (area.isEmpty() || first >= Items.Count())
        return;
    QRect block;
    for (int i = first; i < Items.Count(); ++i) {
        const ItemView& window = *Items[i]->Window;
        block |= QRect(window.Left(), window.Top(), window.Width(), window.Height());
    }
    const int dx = MoveInto(block.left(), block.left() + block.width(), area.left(), area.left() + area.width());
    const int dy = MoveInto(block.top(), block.top() + block.height(), area.top(), area.top() + area.height());
    if (dx == 0 && dy == 0)
        return;
    for (int i = first; i < Items.Count(); ++i) {
        Item& item = *Items[i];
        item.MoveTo(item.Left + dx, item.Top + dy);
    }
}

// What a creation made from index first on: kept on the pointer's screen, the settings marked changed.
Item* ItemCreation::Created(Item* item, int first, QPoint pointer) {
    if (item == nullptr)
        return nullptr;
    KeepOnScreen(first, pointer);
    Preferences.MarkChanged();
    return item;
}

Item* ItemCreation::CreateClocks(const Item* templ) {
    const ItemRef model(templ);
    const std::vector<const CityDef*> cities = Dialogs.PickCities();
    templ = model.Get();
    const int n = static_cast<int>(cities.size());
    if (BatchNeedsConfirmation(n) && !Confirm(Translated(BatchConfirmation(n))))
        return nullptr;
    // Read after the question: the user may have moved the pointer to answer it.
    const QPoint pointer = Dialogs.Pointer();
    const int first = Items.Count();
    return Created(
        vorda::CreateClocks(Items, templ, cities, pointer.x(), pointer.y(), [](const std::string&) { return true; }),
        first, pointer);
}

Item* ItemCreation::CreateFeed(const Item* templ) {
    if (Preferences.DisableInternet)
        return nullptr;
    const ItemRef model(templ);
    const std::optional<std::string> address = Dialogs.AskFeedAddress();
    if (!address)
        return nullptr;
    const QPoint pointer = Dialogs.Pointer();
    const int first = Items.Count();
    return Created(vorda::CreateFeed(Items, model.Get(), *address, pointer.x(), pointer.y()), first, pointer);
}

Item* ItemCreation::CreateRate(const Item* templ) {
    if (Preferences.DisableInternet)
        return nullptr;
    const ItemRef model(templ);
    const std::optional<RateChoice> choice = Dialogs.AskRate();
    if (!choice)
        return nullptr;
    const QPoint pointer = Dialogs.Pointer();
    const int first = Items.Count();
    return Created(
        vorda::CreateRate(Items, model.Get(), choice->Ccy1, choice->Ccy2, choice->Strike, pointer.x(), pointer.y()),
        first, pointer);
}

} // namespace vorda
