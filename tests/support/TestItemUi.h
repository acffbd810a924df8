#pragma once

// The user interface an item list reaches in tests: windows from the given
// factory, and the alarm windows, dialogs and notices each test answers.
// What is not set does nothing (no window, no dialog).

#include "model/ItemUi.h"

#include <functional>
#include <memory>
#include <string>

namespace vorda {

class TestItemUi final : public ItemUi {
public:
    explicit TestItemUi(ItemWindowFactory* windows = nullptr)
        : Windows(windows) {}

    ItemWindowFactory* Windows;
    std::function<std::unique_ptr<AlarmWindowView>(Item&)> AlarmWindow;
    std::function<void(Item&)> Converter;
    std::function<void(Item&)> AlarmDialog;
    std::function<void(const std::string&)> Noticed;

    ItemViewPtr CreateWindow(ItemKind kind) override { return Windows ? Windows->CreateWindow(kind) : nullptr; }
    std::unique_ptr<AlarmWindowView> CreateAlarmWindow(Item& clock) override {
        return AlarmWindow ? AlarmWindow(clock) : nullptr;
    }
    void OpenConverter(Item& clock) override {
        if (Converter)
            Converter(clock);
    }
    void OpenAlarmDialog(Item& clock) override {
        if (AlarmDialog)
            AlarmDialog(clock);
    }
    void Notice(const std::string& text) override {
        if (Noticed)
            Noticed(text);
    }
};

} // namespace vorda
