#pragma once
// The real item-window factory: kind number -> window class, built hidden,
// with the feed heights and the size entry of the menu checked.

#include "model/ItemView.h"

#include <functional>

namespace vorda {

class ItemWindow;

class ItemWindowMaker final : public ItemWindowFactory {
public:
    using Builder = std::function<ItemWindow*()>;

    ItemViewPtr CreateWindow(int kind) override;

    // Window classes living in other areas (feed, exchange rate) register here;
    // a kind without a builder gets a base window with that kind's menu.
    static void Register(int kind, Builder builder);
};

// The one factory of the program.
ItemWindowMaker& TheItemWindowMaker();

} // namespace vorda
