#pragma once
// The real item-window factory: builds the window class of a kind, hidden,
// with the height and the checked size entry of the kind's row.

#include "model/ItemView.h"

#include <array>
#include <functional>

namespace vorda {

class ItemWindow;
class Prefs;

class ItemWindowMaker final : public ItemWindowFactory {
public:
    using Builder = std::function<ItemWindow*(Prefs& settings, const ItemKindRow& row)>;

    // Knows the window classes of this folder: the clocks and the logo. Every
    // window it builds works on settings.
    explicit ItemWindowMaker(Prefs& settings);

    ItemViewPtr CreateWindow(ItemKind kind) override;

    // Window classes living in other areas (feed, exchange rate) register here;
    // a kind without a builder gets a stand-in window with its category's menu.
    void Register(ItemKind kind, Builder builder);

private:
    Prefs& Settings;
    std::array<Builder, kItemKindCount> Builders;
};

} // namespace vorda
