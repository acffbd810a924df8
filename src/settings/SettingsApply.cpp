#include "settings/SettingsApply.h"

#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/RateLines.h"
#include "model/SharedTimeValues.h"
#include "settings/ItemBlock.h"
#include "settings/ProfileList.h"
#include "settings/SettingsKeys.h"
#include "timezone/CityTables.h"

#include <exception>
#include <type_traits>

namespace vorda {

namespace {

void Assign(const FieldRef& field, const SettingValue& value) {
    std::visit(
        [&value](auto* target) {
            using T = std::remove_pointer_t<decltype(target)>;
            if constexpr (std::is_same_v<T, int>) {
                *target = static_cast<int>(std::get<int64_t>(value));
            } else if constexpr (std::is_same_v<T, std::optional<double>>) {
                *target = std::get<double>(value);
            } else if constexpr (std::is_same_v<T, DateTime> || std::is_same_v<T, std::optional<DateTime>>) {
                *target = DateTime(std::get<double>(value)); // the document holds moments in days
            } else {
                *target = std::get<T>(value);
            }
        },
        field);
}

std::optional<SettingValue> ValueOf(const FieldRef& field) {
    return std::visit(
        [](auto* source) -> std::optional<SettingValue> {
            using T = std::remove_pointer_t<decltype(source)>;
            if constexpr (std::is_same_v<T, int>) {
                return static_cast<int64_t>(*source);
            } else if constexpr (std::is_same_v<T, std::optional<double>>) {
                return *source ? std::optional<SettingValue>(**source) : std::nullopt;
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return source->Days();
            } else if constexpr (std::is_same_v<T, std::optional<DateTime>>) {
                return *source ? std::optional<SettingValue>((*source)->Days()) : std::nullopt;
            } else {
                return SettingValue(*source);
            }
        },
        field);
}

// Adds the rate of a pair, or replaces the one already kept.
void KeepRate(std::vector<RateLine>& rates, const RateLine& rate) {
    for (RateLine& kept : rates) {
        if (kept.Base == rate.Base && kept.Quote == rate.Quote) {
            kept = rate;
            return;
        }
    }
    rates.push_back(rate);
}

void AddUserCities(const SettingsDocument& document, CityTables& cities) {
    for (const UserCityLine& line : document.UserCities) {
        auto city = std::make_unique<UserCityDef>();
        city->Name = city->ReadName = line.Name;
        city->UtcOffset = static_cast<float>(line.UtcOffset); // hours, as the city tables keep them
        city->StartWeek = line.Rule[0];
        city->StartDay = line.Rule[1];
        city->StartMonth = line.Rule[2];
        city->EndWeek = line.Rule[3];
        city->EndDay = line.Rule[4];
        city->EndMonth = line.Rule[5];
        cities.AddUserCity(std::move(city));
    }
}

// The record's values on a new item of the list; null when the list is full.
Item* CreateItemFrom(const ItemRecord& record, ItemList& items) {
    Item* item = items.CreateItem();
    if (!item) {
        return nullptr;
    }
    item->SetKind(record.Kind);
    if (record.X || record.Y) {
        item->MoveTo(record.X.value_or(item->Left), record.Y.value_or(item->Top));
    }
    if (record.ColourName) {
        if (const ColourScheme* scheme = FindColourScheme(*record.ColourName)) {
            item->SetColourScheme(*scheme);
        }
    }
    if (record.Font && item->Font) { // an item without a font of its own drops the block
        FontDef font = *item->Font;
        record.Font->ApplyTo(font);
        item->SetFont(font);
    }
    if (record.TitlesOnly) {
        item->SetTitlesOnly(*record.TitlesOnly);
    }
    if (record.FeedAddress) {
        item->SetFeedAddress(*record.FeedAddress);
    }
    for (auto name = record.CityNames.rbegin(); name != record.CityNames.rend(); ++name) {
        if (const CityDef* city = items.Cities().FindByName(*name)) {
            item->SetCity(*city);
            item->ExerciseClock = city == &items.Cities().ExerciseCity();
            break;
        }
    }
    if (record.Format) {
        item->SetFormat(*record.Format);
    }
    if (record.Ccy1 || record.Ccy2) {
        item->SetCurrencyPair(record.Ccy1.value_or(item->Ccy1), record.Ccy2.value_or(item->Ccy2));
    }
    if (record.Strike) {
        item->SetStrike(static_cast<float>(*record.Strike));
    }
    if (record.LogoHeight) {
        item->SetLogoHeight(*record.LogoHeight);
    }
    if (record.Logo) {
        item->SetLogo(*record.Logo);
    }
    for (const NoteDef& note : record.Notes) {
        item->AddNote(note);
    }
    if (record.Transparency) {
        item->SetTransparency(*record.Transparency);
    }
    if (record.Label) {
        if (ItemView* w = item->Window.get()) {
            w->SetLabelText(*record.Label);
        } else {
            item->Label = *record.Label;
        }
    }
    for (int slot = 0; slot < kAlarmSlots; ++slot) {
        if (const auto& alarm = record.Alarms[static_cast<size_t>(slot)]) {
            item->Alarms[static_cast<size_t>(slot)] = *alarm;
        }
    }
    // Its first update may fail (a user city with an impossible daylight rule);
    // like the tick, that drops the update, not the rest of the file.
    try {
        item->UpdateAndShow();
    } catch (const std::exception&) {
    }
    return item;
}

// How a warning names an item: its number in the file, kind, and a clock's city.
std::string ItemName(const ItemRecord& record, const Item& item) {
    std::string name = ItemRecordName(record);
    if (item.Category() == ItemCategory::Clock && item.City) {
        name.insert(name.size() - 1, ", " + item.City->Name);
    }
    return name;
}

// The items of the document, each created, filled and shown before the next;
// the warnings about alarm slots name the items created.
void CreateItems(const SettingsDocument& document, ItemList& items, std::vector<const Item*>& created) {
    created.clear();
    for (const ItemRecord& record : document.Items) {
        created.push_back(CreateItemFrom(record, items));
    }
}

ItemRecord RecordOf(const Item& item) {
    ItemRecord record;
    record.Kind = item.Kind;
    record.X = item.Left;
    record.Y = item.Top;
    record.ColourName = item.Colours.Name;
    if (item.Font) {
        record.Font = FontLines::Of(*item.Font);
    }
    record.TitlesOnly = item.TitlesOnly;
    record.FeedAddress = item.FeedAddress;
    record.CityNames = {item.City ? item.City->Name : std::string()};
    record.Format = item.Format;
    record.Ccy1 = item.Ccy1;
    record.Ccy2 = item.Ccy2;
    record.Strike = static_cast<double>(item.Strike);
    record.LogoHeight = item.LogoHeight;
    record.Logo = item.Logo;
    record.Notes = item.Notes;
    record.Transparency = item.Transparency;
    record.Label = item.Label;
    for (int slot = 0; slot < kAlarmSlots; ++slot) {
        if (item.Alarms[static_cast<size_t>(slot)].InUse) {
            record.Alarms[static_cast<size_t>(slot)] = item.Alarms[static_cast<size_t>(slot)];
        }
    }
    return record;
}

void MakeLayoutParts(SettingsModel& model, SettingsDocument& document) {
    const CityTables& cities = model.Items.Cities();
    for (int i = 0; i < cities.UserCityCount(); ++i) {
        const CityDef& city = cities.UserCity(i);
        document.UserCities.push_back(
            {city.Name,
             city.UtcOffset,
             {city.StartWeek, city.StartDay, city.StartMonth, city.EndWeek, city.EndDay, city.EndMonth}});
    }
    for (int i = 0; i < model.Items.Count(); ++i) {
        ItemRecord record = RecordOf(*model.Items[i]);
        record.Number = i + 1;
        document.Items.push_back(std::move(record));
    }
}

} // namespace

ReadWarnings ApplySettings(const SettingsDocument& document, SettingsModel& model) {
    const auto keys = SettingsKeys();
    for (size_t i = 0; i < keys.size() && i < document.Values.size(); ++i) {
        if (keys[i].Field && document.Values[i]) {
            Assign(keys[i].Field(model), *document.Values[i]);
        }
    }
    for (const ProfileLine& line : document.Profiles) {
        if (line.Select) {
            model.Profiles.SelectProfile(line.Name);
        } else {
            model.Profiles.AddProfile(line.Name, line.Number);
        }
    }
    std::vector<std::string>& addresses = model.Preferences.FeedURLs;
    addresses.insert(addresses.end(), document.FeedAddresses.begin(), document.FeedAddresses.end());
    for (const RateLine& rate : document.Rates) {
        if (model.Rates) {
            model.Rates->KeepRate(rate);
        } else {
            KeepRate(model.Preferences.Rates, rate);
        }
    }
    AddUserCities(document, model.Items.Cities());
    std::vector<const Item*> created;
    CreateItems(document, model.Items, created);

    ReadWarnings warnings;
    for (const ReadProblem& problem : document.Problems) {
        if (problem.What == ReadProblem::Kind::Value) {
            warnings.push_back(problem.Text);
        } else if (problem.What == ReadProblem::Kind::AlarmSlot) {
            const Item* item = created[static_cast<size_t>(problem.Item)];
            if (item) { // an item beyond the list's limit left no trace
                warnings.push_back("Settings: " + ItemName(document.Items[static_cast<size_t>(problem.Item)], *item) +
                                   ", Alarm " + std::to_string(problem.Slot + 1) + ": " + problem.Text +
                                   " is out of range; this slot has no alarm");
            }
        }
    }
    return warnings;
}

SettingsDocument MakeSettingsDocument(SettingsModel& model) {
    const auto keys = SettingsKeys();
    SettingsDocument document;
    document.Values.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].Field && keys[i].When != Written::Never) {
            document.Values[i] = ValueOf(keys[i].Field(model));
        }
    }
    for (const ProfileDef& profile : model.Profiles.Entries()) {
        document.Profiles.push_back({false, profile.Name, profile.Number});
    }
    document.Profiles.push_back({true, model.Profiles.CurrentProfile, 0});
    document.FeedAddresses = model.Preferences.FeedURLs;
    document.Rates = model.Rates ? model.Rates->Lines() : model.Preferences.Rates;
    MakeLayoutParts(model, document);
    return document;
}

void ApplyLayoutDocument(const SettingsDocument& document, SettingsModel& model, LayoutSource source) {
    model.Items.DestroyAllItems(); // before the cities that items point to
    if (source == LayoutSource::ServiceCopy) {
        model.Items.Cities().ClearUserCities();
        AddUserCities(document, model.Items.Cities());
    }
    std::vector<const Item*> created;
    CreateItems(document, model.Items, created);
}

SettingsDocument MakeLayoutDocument(SettingsModel& model) {
    SettingsDocument document;
    document.Set("DefaultNote", model.Preferences.DefaultNote);
    MakeLayoutParts(model, document);
    return document;
}

} // namespace vorda
