#include "model/Item.h"

#include "model/Alarms.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "model/TextHelpers.h"
#include "timezone/CityClock.h"
#include "timezone/CityDef.h"
#include "timezone/CityTables.h"
#include "timezone/TimeZoneRules.h"

#include <optional>

namespace vorda {

namespace {

uint64_t NextSerial() {
    static uint64_t last = 0;
    return ++last;
}

} // namespace

Item::Item(ItemList& list)
    : Serial(NextSerial())
    , Colours(ColourSchemes[0])
    , City(&list.Cities().City(0))
    , OwningList(list) {}

// Clocks point at a position of the city table, which a reloaded database
// fills anew: where that position now holds another city (or lies past the
// end), the item's city is found again by the name it had.
const CityDef* Item::CityAfterReload() const {
    const CityTables& cities = OwningList.Cities();
    const int position = cities.DatabasePosition(City);
    if (position < 0 || CitiesLoadAsSet == cities.LoadCount())
        return City;
    if (position < cities.CityCount() && City->Name == CityAsSet.Name)
        return City;
    if (CityAsSet.Name.empty()) // never had a city of its own: it takes what is there now
        return City;
    return cities.FindByName(CityAsSet.Name);
}

Item::~Item() = default;

void Item::SetKind(ItemKind kind) {
    if (!IsItemKind(kind))
        return;
    ItemUi* ui = List().Ui();
    ItemViewPtr created = ui ? ui->CreateWindow(kind) : nullptr;
    if (!created)
        return; // nothing to show it in: keep the window there is
    ItemViewPtr old = std::move(Window);
    Window = std::move(created);

    Window->SetOwner(this);
    Window->SetShowContent(!TitlesOnly);
    SetCity(*City);
    SetColourScheme(Colours);

    const std::optional<FontDef> ownFont = Window->GetFont();
    if (!old) {
        // The window's own starting values become the item's.
        Left = Window->Left();
        Top = Window->Top();
        Format = Window->Format();
        Transparency = Window->Transparency();
        Font = ownFont;
        Ccy1 = Window->GetCcy1();
        Ccy2 = Window->GetCcy2();
        Strike = static_cast<float>(Window->GetStrikePrice());
        LogoHeight = Window->GetLogoHeight();
        Logo = Window->GetLogo();
    } else {
        const std::vector<NoteDef> notes = Notes; // the window reports each one it shows
        for (const NoteDef& note : notes)
            Window->AddNote(note);
        LastFetch = DateTime();
        Window->SetTransparency(Transparency, true);
        Window->SetFormat(Format);
        Window->MoveTo(Left, Top);
        if (Font && ownFont)
            Window->SetFont(*Font);
        else
            Font = ownFont;
        if (!Label.empty())
            Window->SetLabelText(Label);
        old->CloseWindow();
        old.reset();
        // A broken rule must not leave the rebuilt item hidden and half-made.
        try {
            Update();
        } catch (const std::exception&) {
        }
        Window->ShowWindow();
    }
    Window->AfterCreate();
    Kind = kind;
}

void Item::MoveTo(int left, int top) {
    Left = left;
    Top = top;
    if (Window)
        Window->MoveTo(left, top);
}

void Item::SetFormat(int format) {
    Format = format;
    if (Window)
        Window->SetFormat(format);
}

void Item::SetTransparency(int level) {
    if (level < 0 || level > 3)
        return;
    Transparency = level;
    if (Window)
        Window->SetTransparency(level, true);
}

void Item::SetFont(const FontDef& font) {
    if (!Font)
        return;
    Font = font;
    if (Window)
        Window->SetFont(font);
}

void Item::AddNote(const NoteDef& note) {
    Notes.push_back(note);
    if (Window)
        Window->AddNote(note);
}

void Item::SetCurrencyPair(const std::string& ccy1, const std::string& ccy2) {
    Ccy1 = ccy1;
    Ccy2 = ccy2;
    if (Window) {
        Window->SetCcy1(ccy1);
        Window->SetCcy2(ccy2);
    }
}

void Item::SetStrike(float strike) {
    Strike = strike;
    if (Window)
        Window->SetStrikePrice(strike);
}

void Item::SetLogoHeight(int height) {
    LogoHeight = height;
    if (Window)
        Window->SetLogoHeight(height);
}

void Item::SetLogo(const std::string& logo) {
    Logo = logo;
    if (Window)
        Window->SetLogo(logo);
}

void Item::SetCity(const CityDef& city) {
    City = &city;
    CityAsSet = city;
    CitiesLoadAsSet = OwningList.Cities().LoadCount();
    // The city's daylight saving of now, before any update: the first update of a
    // clock read at start fires the alarms that came due meanwhile, and their
    // text must show the city's own hour.
    try {
        const SharedTimeValues& main = OwningList.Time();
        const DateTime base = main.Converting ? main.ConvertTime : main.UtcNow;
        DaylightSaving = CityTimeAt(city, base, false).DaylightSaving;
    } catch (const ConvertError&) {
        // An impossible rule: the update reports it.
    }
    if (Window)
        Window->SetCityName(city.Name);
}

void Item::SetColourScheme(const ColourScheme& scheme) {
    if (Window)
        Window->SetColours(scheme);
    if (&scheme != &Colours)
        Colours = scheme;
}

void Item::Update() {
    if (!Window)
        return;
    switch (Category()) {
    case ItemCategory::Clock:
        UpdateClock();
        break;
    case ItemCategory::Feed:
        UpdateFeed();
        break;
    case ItemCategory::Rate:
        Window->UpdateRate();
        break;
    default:
        break;
    }
}

void Item::UpdateFeed() {
    const DateTime now = OwningList.Time().UtcNow;
    double elapsed = now - LastFetch;
    if (elapsed < 0) { // the computer's clock went back
        LastFetch = now;
        elapsed = 0;
    }
    const double period = RefreshPeriod * (1.0 / 86400);
    if (elapsed >= period) {
        LastFetch = now;
        Window->RefreshNow();
    } else {
        Window->ShowNextUpdate(DurationText(period - elapsed));
    }
}

void Item::UpdateClock() {
    const SharedTimeValues& main = OwningList.Time();
    std::optional<bool> nextDaylightSaving; // known with the city's time, else found from the shown time
    if (ExerciseClock) {
        LocalTime = main.ExerciseBase + (main.UtcNow - main.ExerciseReference);
        Window->SetOffsetText("");
    } else {
        const DateTime base = main.Converting ? main.ConvertTime : main.UtcNow;
        const CityMoment moment = CityTimeAt(*City, base, DaylightSaving);
        LocalTime = moment.Local;
        Window->SetOffsetText(Texts.Offset(moment.OffsetHours, main.LocalBias));
        nextDaylightSaving = moment.DaylightSaving;
    }
    Texts.SetDay(LocalTime);
    Window->SetLongDate(Texts.LongDate());
    Window->SetShortDate(Texts.ShortDate());
    Window->SetWeekday(Texts.Weekday());
    Window->SetTimeText(TimeText());
    Window->SetConvertMode(main.Converting);
    if (!main.Converting)
        CheckAlarms(*this);
    const bool inDaylightSaving =
        nextDaylightSaving ? *nextDaylightSaving : EvaluateDaylightSaving(*City, LocalTime, DaylightSaving);
    Window->SetDaylightSaving(inDaylightSaving);
    DaylightSaving = inDaylightSaving;
}

void Item::UpdateAndShow() {
    // Shown even when the update fails, so that the item can still be reached.
    struct ShowAtEnd {
        Item& Shown;
        ~ShowAtEnd() {
            if (Shown.Window && !Shown.OwningList.Time().HideAll)
                Shown.Window->ShowWindow();
        }
    } show{*this};
    Update();
}

// The list's passes over its items live here, beside the city look-up they share with the item.

// One item with a broken rule must not stop the others.
void ItemList::UpdateAll() {
    for (int i = 0; i < Used; ++i) {
        try {
            Entries[i]->Update();
        } catch (const std::exception&) {
        }
    }
}

std::vector<std::string> ItemList::RefreshAll() {
    std::vector<std::string> kept;
    for (int i = 0; i < Used; ++i) {
        Item* item = Entries[i].get();
        const CityDef* city = item->CityAfterReload();
        if (!city) {
            // A second clock of the same city finds the first one's by name above.
            city = &Cities().KeepAsUserCity(item->CityAsSet);
            kept.push_back(city->Name);
        }
        item->SetCity(*city);
        try {
            item->Update();
        } catch (const std::exception&) {
        }
    }
    if (!kept.empty())
        Settings.MarkChanged();
    return kept;
}

void Item::SetFeedAddress(const std::string& address) {
    FeedAddress = address;
    RefreshPeriod = 0;
    LastFetch = DateTime();
}

void Item::SetTitlesOnly(bool titlesOnly) {
    TitlesOnly = titlesOnly;
    if (Window)
        Window->SetShowContent(!titlesOnly);
}

std::string Item::CityName() const {
    return City->Name;
}

void Item::OpenConverter() {
    if (ItemUi* ui = List().Ui())
        ui->OpenConverter(*this);
}

void Item::OpenAlarmDialog() {
    if (ItemUi* ui = List().Ui())
        ui->OpenAlarmDialog(*this);
}

std::string Item::TimeText() const {
    return vorda::TimeText(LocalTime, Format);
}
std::string Item::LongDateText() const {
    return vorda::LongDateText(LocalTime);
}
std::string Item::ShortDateText() const {
    return vorda::ShortDateText(LocalTime);
}
std::string Item::WeekdayText() const {
    return vorda::WeekdayText(LocalTime);
}

} // namespace vorda
