#include "windows/ItemWindowMaker.h"

#include "windows/LargeClockWindow.h"
#include "windows/LogoWindow.h"
#include "windows/MediumClockWindow.h"
#include "windows/SmallClockWindow.h"
#include "windows/XLargeClockWindow.h"
#include "windows/XXLargeClockWindow.h"

#include <QAction>
#include <QMenu>

#include <array>

namespace vorda {

namespace {

std::array<ItemWindowMaker::Builder, 11>& Builders() {
    static std::array<ItemWindowMaker::Builder, 11> builders = {
        nullptr,
        [] { return new SmallClockWindow; },
        [] { return new MediumClockWindow; },
        [] { return new LargeClockWindow; },
        [] { return new XLargeClockWindow; },
        [] { return new XXLargeClockWindow; },
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        [] { return new LogoWindow; },
    };
    return builders;
}

// Stands in for the feed and rate windows until their classes are registered:
// it keeps what the settings file gives it (a feed's font, a rate's pair and
// strike price), so the next save writes the item back as it was read.
class PlaceholderWindow final : public ItemWindow {
public:
    explicit PlaceholderWindow(bool ownFont)
        : OwnFont(ownFont) {}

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

struct KindLook {
    const char* CheckedEntry;
    int ClientHeight; // 0: the class's own
};

// Index = kind.
constexpr KindLook Looks[11] = {
    {nullptr, 0},           {"SkinSmall", 0},   {"SkinMedium", 0},      {"SkinLarge", 0},
    {"SkinXLarge", 0},      {"SkinXXLarge", 0}, {"FeedSkinLarge", 182}, {"FeedSkinXLarge", 366},
    {"FeedSkinMedium", 90}, {nullptr, 0},       {nullptr, 0},
};

} // namespace

void ItemWindowMaker::Register(int kind, Builder builder) {
    if (kind >= 1 && kind <= 10)
        Builders()[kind] = std::move(builder);
}

ItemViewPtr ItemWindowMaker::CreateWindow(int kind) {
    if (kind < 1 || kind > 10)
        return nullptr;
    const bool placeholder = !Builders()[kind];
    ItemWindow* window = !placeholder             ? Builders()[kind]()
                         : kind >= 6 && kind <= 9 ? new PlaceholderWindow(kind <= 8)
                                                  : new ItemWindow;
    if (kind >= 6 && kind <= 8)
        window->DefaultMenu = window->FeedMenu;
    else if (kind == 9)
        window->DefaultMenu = window->RateMenu;
    if (placeholder) {
        // A base window of a kind whose class is not built yet still offers its colours.
        const char* colourMenu = kind <= 5 ? "ClockColour" : kind <= 8 ? "FeedColour" : "RateColour";
        window->OfferColours(colourMenu);
    }
    const KindLook& look = Looks[kind];
    if (look.ClientHeight > 0)
        window->resize(window->width(), look.ClientHeight);
    if (look.CheckedEntry)
        window->CheckSkin(look.CheckedEntry);
    return ItemViewPtr(window);
}

ItemWindowMaker& TheItemWindowMaker() {
    static ItemWindowMaker factory;
    return factory;
}

} // namespace vorda
