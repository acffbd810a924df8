/*
 * Finds kinds by name or by category, each with a linear scan of the kind table, whose
 * completeness is checked at compile time.
 */
#include "model/ItemKind.h"

namespace vorda {

namespace {

constexpr bool EveryKindHasOneRow() {
    std::array<int, kItemKindCount> rows{};
    // There are as many rows as kinds, so if no value is out of range or repeated, none can be
    // missing.
    for (const ItemKindRow& row : kItemKinds) {
        const auto value = static_cast<std::size_t>(row.Kind);
        if (value >= kItemKindCount || rows[value]++ > 0)
            return false;
    }
    return kItemKinds[0].Kind == ItemKind::Unknown;
}
static_assert(EveryKindHasOneRow(), "every item kind needs exactly one row, Unknown first");

} // namespace

ItemKind KindNamed(std::string_view name) {
    for (const ItemKindRow& row : kItemKinds)
        if (name == row.Name)
            return row.Kind;
    return ItemKind::Unknown;
}

std::vector<ItemKind> KindsOf(ItemCategory category) {
    std::vector<ItemKind> kinds;
    for (const ItemKindRow& row : kItemKinds)
        if (row.Kind != ItemKind::Unknown && row.Category == category)
            kinds.push_back(row.Kind);
    return kinds;
}

} // namespace vorda
