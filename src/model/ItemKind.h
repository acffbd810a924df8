#pragma once
// The kinds of item, one row each: the name the settings file writes, the
// category whose texts and settings the item has, and how its window looks.
// A new kind is one row here plus its window class, registered with the
// window maker.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace vorda {

// In the order of the kinds' numbers; Unknown stands for a name the settings
// file does not know.
enum class ItemKind { Unknown, Small, Medium, Large, XLarge, XXLarge, FeedLarge, FeedXLarge, FeedMedium, Rate, Logo };

enum class ItemCategory { Clock, Feed, Rate, Logo };

struct ItemKindRow {
    ItemKind Kind;
    const char* Name; // as written after "New" in the settings file
    ItemCategory Category;
    const char* SizeEntry;   // its entry in the category's size menu, checked in its window; nullptr: none
    const char* SizeCaption; // that entry's caption, its mnemonic marked with '&'
    int ClientHeight;        // 0: the window class's own
};

// Unknown first, then the kinds in the order their size menus list them.
inline constexpr std::array<ItemKindRow, 11> kItemKinds = {{
    {ItemKind::Unknown, "Unknown", ItemCategory::Clock, nullptr, nullptr, 0},
    {ItemKind::Small, "Small", ItemCategory::Clock, "SkinSmall", "&Small", 0},
    {ItemKind::Medium, "Medium", ItemCategory::Clock, "SkinMedium", "&Medium", 0},
    {ItemKind::Large, "Large", ItemCategory::Clock, "SkinLarge", "&Large", 0},
    {ItemKind::XLarge, "XLarge", ItemCategory::Clock, "SkinXLarge", "&XLarge", 0},
    {ItemKind::XXLarge, "XXLarge", ItemCategory::Clock, "SkinXXLarge", "XXL&arge", 0},
    {ItemKind::FeedMedium, "FeedMedium", ItemCategory::Feed, "FeedSkinMedium", "&Medium", 90},
    {ItemKind::FeedLarge, "FeedLarge", ItemCategory::Feed, "FeedSkinLarge", "&Large", 182},
    {ItemKind::FeedXLarge, "FeedXLarge", ItemCategory::Feed, "FeedSkinXLarge", "&XLarge", 366},
    {ItemKind::Rate, "FXRATE", ItemCategory::Rate, nullptr, nullptr, 0},
    {ItemKind::Logo, "Logo", ItemCategory::Logo, nullptr, nullptr, 0},
}};

inline constexpr std::size_t kItemKindCount = kItemKinds.size();

// A kind's place in tables indexed by kind; 0 (Unknown) for a value outside the enum.
constexpr std::size_t IndexOf(ItemKind kind) {
    const auto value = static_cast<std::size_t>(kind);
    return value < kItemKindCount ? value : 0;
}

// One of the kinds an item can have: not Unknown, not outside the enum.
constexpr bool IsItemKind(ItemKind kind) {
    return IndexOf(kind) != 0;
}

// Row number of each kind, indexed by kind.
inline constexpr std::array<std::size_t, kItemKindCount> kItemKindRows = [] {
    std::array<std::size_t, kItemKindCount> rows{};
    for (std::size_t row = 0; row < kItemKinds.size(); ++row)
        rows[IndexOf(kItemKinds[row].Kind)] = row;
    return rows;
}();

// The row of a kind; the Unknown row for a value outside the enum.
constexpr const ItemKindRow& RowOf(ItemKind kind) {
    return kItemKinds[kItemKindRows[IndexOf(kind)]];
}

constexpr ItemCategory CategoryOf(ItemKind kind) {
    return RowOf(kind).Category;
}
constexpr const char* NameOf(ItemKind kind) {
    return RowOf(kind).Name;
}

// The kind written as name; Unknown for any other text.
ItemKind KindNamed(std::string_view name);
// The kinds of a category in the order of the size menus.
std::vector<ItemKind> KindsOf(ItemCategory category);

} // namespace vorda
