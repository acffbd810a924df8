#include "dialogs/ItemCityUsers.h"

#include "model/Item.h"
#include "model/ItemList.h"
#include "platform/MessageBox.h"

namespace vorda {

ItemCityUsers::ItemCityUsers(ItemList& items, QWidget* parent)
    : Items(items)
    , Parent(parent) {}

bool ItemCityUsers::IsUsed(const CityDef& city) const {
    for (int i = 0; i < Items.Count(); ++i)
        if (Items[i]->City == &city)
            return true;
    return false;
}

bool ItemCityUsers::ConfirmDeleting(const std::string& question) {
    return Confirm(QString::fromStdString(question), Parent);
}

void ItemCityUsers::CloseItemsUsing(const CityDef& city) {
    // From the end, as removing an item moves the last one into its place.
    for (int i = Items.Count() - 1; i >= 0; --i)
        if (i < Items.Count() && Items[i]->City == &city)
            Items.DestroyItem(Items[i]);
}

} // namespace vorda
