/*
 * Replaces real item windows with plain fields, so that settings code can run against items
 * without drawing anything. StoringFactory makes the views, and the item list then writes and
 * reads them through the ItemView interface. Not everything comes back from the view itself: label
 * text goes to the owning item, and a font is kept only by views that started with one.
 */
#pragma once

// An item window that keeps every value it is given and answers it back, so a
// settings file read and written again can be compared.

#include "base/IndexedArray.h"
#include "model/Item.h"
#include "model/ItemView.h"

#include <optional>
#include <string>
#include <vector>

namespace vorda {

class StoringView final : public ItemView {
public:
    // Whether Font holds a value marks the kinds that have a font at all: Feed views start with a
    // default one, others answer nullopt for good.
    explicit StoringView(ItemKind kind) {
        if (CategoryOf(kind) == ItemCategory::Feed) {
            Font = FontDef{};
        }
    }
    std::optional<FontDef> Font;
    std::vector<NoteDef> Notes;
    std::string Ccy1, Ccy2, Logo = "Black", AlarmText;
    double Strike = 0;
    int X = 0, Y = 0, FormatNumber = 1, Level = 0, LogoHeight = 172;
    bool Shown = false, ShowContent = false;

    std::optional<FontDef> GetFont() const override { return Font; }
    void SetFont(const FontDef& f) override {
        // Without this check a font set on a view of another kind would appear in GetFont.
        if (Font) {
            Font = f;
        }
    }
    std::string GetCcy1() const override { return Ccy1; }
    std::string GetCcy2() const override { return Ccy2; }
    void SetCcy1(const std::string& c) override { Ccy1 = c; }
    void SetCcy2(const std::string& c) override { Ccy2 = c; }
    double GetStrikePrice() const override { return Strike; }
    // The price arrives as a float and is widened, so 0.1 reads back as about 0.1000000015.
    void SetStrikePrice(float p) override { Strike = p; }
    void SetLogoHeight(int h) override { LogoHeight = h; }
    void SetLogo(const std::string& name) override { Logo = name; }
    int GetLogoHeight() const override { return LogoHeight; }
    std::string GetLogo() const override { return Logo; }
    void SetFormat(int f) override { FormatNumber = f; }
    int Format() const override { return FormatNumber; }
    void SetTransparency(int level, bool) override { Level = level; }
    int Transparency() const override { return Level; }
    // Needs an owner, as the text is stored in the item and not here.
    void SetLabelText(const std::string& text) override { Owner()->Label = text; }
    int Left() const override { return X; }
    int Top() const override { return Y; }
    void MoveTo(int left, int top) override { X = left, Y = top; }
    int Width() const override { return 172; }
    int Height() const override { return 90; }
    void ShowWindow() override { Shown = true; }
    void HideWindow() override { Shown = false; }
    bool IsShown() const override { return Shown; }
    // Closing only clears the flag; the stored values stay readable.
    void CloseWindow() override { Shown = false; }
    int NoteCount() const override { return static_cast<int>(Notes.size()); }
    NoteDef Note(int index) const override { return Notes[AsIndex(index)]; }
    void AddNote(const NoteDef& note) override { Notes.push_back(note); }
    void SetShowContent(bool checked) override { ShowContent = checked; }
    void SetAlarmText(const std::string& text) override { AlarmText = text; }
};

class StoringFactory final : public ItemWindowFactory {
public:
    ItemViewPtr CreateWindow(ItemKind kind) override { return ItemViewPtr(new StoringView(kind)); }
};

} // namespace vorda
