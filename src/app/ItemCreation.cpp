#include "app/ItemCreation.h"

#include "model/ItemList.h"
#include "model/Prefs.h"
#include "platform/MessageBox.h"

#include <QCursor>

ItemDialogs& CreationDialogs() {
    static ItemDialogs dialogs;
    return dialogs;
}

namespace {

QPoint PointerNow() {
    const ItemDialogs& dialogs = CreationDialogs();
    return dialogs.Pointer ? dialogs.Pointer() : QCursor::pos();
}

Vorda* Created(Vorda* item) {
    if (item != nullptr)
        ThePrefs().MarkChanged();
    return item;
}

} // namespace

Vorda* CreateClocks(const Vorda* templ) {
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
    return Created(CreateClocks(templ, cities, pointer.x(), pointer.y(), [](const std::string&) { return true; }));
}

Vorda* CreateFeed(const Vorda* templ) {
    if (ThePrefs().DisableInternet)
        return nullptr;
    const ItemDialogs& dialogs = CreationDialogs();
    const ItemRef model(templ);
    const std::optional<std::string> address = dialogs.AskFeedAddress ? dialogs.AskFeedAddress() : std::nullopt;
    if (!address)
        return nullptr;
    const QPoint pointer = PointerNow();
    return Created(CreateFeed(model.Get(), *address, pointer.x(), pointer.y()));
}

Vorda* CreateRate(const Vorda* templ) {
    if (ThePrefs().DisableInternet)
        return nullptr;
    const ItemDialogs& dialogs = CreationDialogs();
    const ItemRef model(templ);
    const std::optional<RateChoice> choice = dialogs.AskRate ? dialogs.AskRate() : std::nullopt;
    if (!choice)
        return nullptr;
    const QPoint pointer = PointerNow();
    return Created(CreateRate(model.Get(), choice->Ccy1, choice->Ccy2, choice->Strike, pointer.x(), pointer.y()));
}
