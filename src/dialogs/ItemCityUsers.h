#pragma once

#include "timezone/CityTables.h"

class QWidget;

namespace vorda {

class ItemList;

// Deleting a user city as the program does it: the items of the list that show
// it are closed, after the user confirmed in a box over parent.
class ItemCityUsers final : public CityUsers {
public:
    ItemCityUsers(ItemList& items, QWidget* parent);

    bool IsUsed(const CityDef& city) const override;
    bool ConfirmDeleting(const std::string& question) override;
    void CloseItemsUsing(const CityDef& city) override;

private:
    ItemList& Items;
    QWidget* Parent;
};

} // namespace vorda
