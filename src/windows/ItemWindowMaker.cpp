#include "windows/ItemWindowMaker.h"

#include "windows/LargeClockWindow.h"
#include "windows/LogoWindow.h"
#include "windows/MediumClockWindow.h"
#include "windows/SmallClockWindow.h"
#include "windows/XLargeClockWindow.h"
#include "windows/XXLargeClockWindow.h"

#include <QAction>
#include <QMenu>

namespace vorda {

namespace {

// Stands in for the feed and rate windows until their classes are registered:
// it keeps what the settings file gives it (a feed's font, a rate's pair and
// strike price), so the next save writes the item back as it was read.
class PlaceholderWindow final : public ItemWindow {
public:
    PlaceholderWindow(Prefs& settings, bool ownFont)
        : ItemWindow(settings)
        , OwnFont(ownFont) {}

    std::optional<FontDef> GetFont() const override { return OwnFont ? std::optional<FontDef>(Font) : std::nullopt; }
    void SetFont(const FontDef& font) override { Font = font; }
    std::string GetCcy1() const override { return Ccy1; }
    std::string GetCcy2() const override { return Ccy2; }
    void SetCcy1(const std::string& code) override { Ccy1 = code; }
    void SetCcy2(const std::string& code) override { Ccy2 = code; }
    double GetStrikePrice() const override { return StrikePrice; }
    void SetStrikePrice(float price) override { StrikePrice = price; }

private:
    bool OwnFont;
    FontDef Font;
    std::string Ccy1, Ccy2;
    float StrikePrice = 0;
};

// The colour submenu of a category's menu.
const char* ColourMenuOf(ItemCategory category) {
    switch (category) {
    case ItemCategory::Clock:
        return "ClockColour";
    case ItemCategory::Feed:
        return "FeedColour";
    default:
        return "RateColour";
    }
}

} // namespace

ItemWindowMaker::ItemWindowMaker(Prefs& settings)
    : Settings(settings) {
    Register(ItemKind::Small, [](Prefs& prefs, const ItemKindRow&) { return new SmallClockWindow(prefs); });
    Register(ItemKind::Medium, [](Prefs& prefs, const ItemKindRow&) { return new MediumClockWindow(prefs); });
    Register(ItemKind::Large, [](Prefs& prefs, const ItemKindRow&) { return new LargeClockWindow(prefs); });
    Register(ItemKind::XLarge, [](Prefs& prefs, const ItemKindRow&) { return new XLargeClockWindow(prefs); });
    Register(ItemKind::XXLarge, [](Prefs& prefs, const ItemKindRow&) { return new XXLargeClockWindow(prefs); });
    Register(ItemKind::Logo, [](Prefs& prefs, const ItemKindRow&) { return new LogoWindow(prefs); });
}

void ItemWindowMaker::Register(ItemKind kind, Builder builder) {
    if (IsItemKind(kind))
        Builders[IndexOf(kind)] = std::move(builder);
}

ItemViewPtr ItemWindowMaker::CreateWindow(ItemKind kind) {
    if (!IsItemKind(kind))
        return nullptr;
    const ItemKindRow& row = RowOf(kind);
    const Builder& builder = Builders[IndexOf(kind)];
    ItemWindow* window = builder                              ? builder(Settings, row)
                         : row.Category == ItemCategory::Feed ? new PlaceholderWindow(Settings, true)
                         : row.Category == ItemCategory::Rate ? new PlaceholderWindow(Settings, false)
                                                              : new ItemWindow(Settings);
    if (row.Category == ItemCategory::Feed)
        window->DefaultMenu = window->FeedMenu;
    else if (row.Category == ItemCategory::Rate)
        window->DefaultMenu = window->RateMenu;
    if (!builder) {
        // A base window of a kind whose class is not built yet still offers its colours.
        window->OfferColours(ColourMenuOf(row.Category));
    }
    if (row.ClientHeight > 0)
        window->resize(window->width(), row.ClientHeight);
    if (row.SizeEntry)
        window->CheckSkin(row.SizeEntry);
    return ItemViewPtr(window);
}

} // namespace vorda
