#include "settings/SettingsFile.h"

#include "model/Alarms.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "platform/Paths.h"
#include "settings/AtomicFile.h"
#include "settings/ProfileList.h"
#include "timezone/CityDatabase.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <system_error>

namespace vorda {

namespace {

void WriteTimeDateLine(TokenWriter& out, const char* key, TDateTime value) {
    out.Put(key);
    WriteTime(out, value);
    WriteDate(out, value);
    out.Put('\n');
}

void WriteQuotedLine(TokenWriter& out, const char* key, std::string_view text) {
    out.Put(key);
    WriteQuotedAnsi(out, text);
    out.Put('\n');
}

// The due moment as "%f" writes it and the reader takes it back: rounded to
// millionths of a day, which may carry the last moment of year 9999 past it.
TDateTime DueTimeAsWritten(TDateTime due) {
    TokenWriter out;
    out.Printf("%f", due);
    TokenReader back(out.Text());
    return ReadReal(back);
}

void WriteAlarm(TokenWriter& out, int slot, const AlarmDef& slotToWrite) {
    // A moment that is no date has no groups the reader takes: such a slot is written with no alarm.
    AlarmDef a = slotToWrite;
    a.DueTime = DueTimeAsWritten(a.DueTime);
    if (!AlarmTimesValid(a)) {
        SwitchOffAlarm(a);
    }
    out.Printf(" Alarm %d\n", slot);
    out.Printf("  CountdownOn  %d\n", a.CountdownOn ? 1 : 0);
    out.Printf("  CountdownRepeat  %d\n", a.CountdownRepeat ? 1 : 0);
    out.Put("  CountdownTime ");
    WriteTime(out, a.CountdownTime);
    out.Put("\n  CountdownDate ");
    WriteDate(out, a.CountdownTime);
    out.Put('\n');
    out.Printf("  CountdownSet  %d\n", a.CountdownSet);
    out.Printf("  AlarmOn  %d\n", a.AlarmOn ? 1 : 0);
    out.Put("  AlarmTime ");
    WriteTime(out, a.AlarmTime);
    out.Put("\n  AlarmDate ");
    WriteDate(out, a.AlarmTime);
    out.Put('\n');
    out.Printf("  AlarmDays  %d\n", static_cast<int>(a.AlarmDays));
    out.Put("  AlarmMsg ");
    WriteQuoted(out, a.AlarmMsg);
    out.Put('\n');
    WriteQuotedLine(out, "  AlarmFile ", a.AlarmFile);
    out.Printf("  DueTime  %f\n", a.DueTime);
    out.Put(" End\n");
}

void WriteItem(TokenWriter& out, const Item& item) {
    const ItemView* w = item.Window.get();
    WriteQuotedLine(out, "New ", NameOf(item.Kind));
    out.Printf(" X  %d\n", w ? w->Left() : 0);
    out.Printf(" Y  %d\n", w ? w->Top() : 0);
    WriteQuotedLine(out, " ColorName  ", item.Colours.Name);
    if (w) {
        if (const auto font = w->GetFont()) {
            WriteFontBlock(out, " ", "Font", *font);
        }
    }
    switch (item.Category()) {
    case ItemCategory::Feed:
        out.Printf(" FeedTitlesOnly  %d\n", item.TitlesOnly ? 1 : 0);
        WriteQuotedLine(out, " URL ", item.FeedAddress);
        break;
    case ItemCategory::Rate:
        WriteQuotedLine(out, " CCY1 ", w ? w->GetCcy1() : std::string());
        WriteQuotedLine(out, " CCY2 ", w ? w->GetCcy2() : std::string());
        out.Printf(" StrikePrice  %f\n", w ? w->GetStrikePrice() : 0.0);
        break;
    case ItemCategory::Logo:
        out.Printf(" Height %d\n", w ? w->GetLogoHeight() : 0);
        WriteQuotedLine(out, " Logo ", w ? w->GetLogo() : std::string());
        break;
    default:
        WriteQuotedLine(out, " City  ", item.City ? item.City->Name : std::string());
        out.Printf(" Format  %d\n", w ? w->Format() : 1);
        break;
    }
    if (w) {
        for (int i = 0; i < w->NoteCount(); ++i) {
            WriteNoteBlock(out, "  ", "AttachNote", w->Note(i), false, ThePrefs().DefaultNote.Font);
        }
        if (w->Transparency() != 0) {
            out.Printf(" XLU %d\n", w->Transparency());
        }
    }
    if (!item.Label.empty()) {
        WriteQuotedLine(out, "  Label ", item.Label);
    }
    for (int slot = 0; slot < kAlarmSlots; ++slot) {
        if (item.Alarms[slot].InUse) {
            WriteAlarm(out, slot, item.Alarms[slot]);
        }
    }
    out.Put("End\n");
}

// What one reading found wrong and left out. A check (of a layout before it
// is applied) applies nothing and tells nothing: what it finds goes to
// Summary.Problems, with what the layout holds.
class ReadLog final {
public:
    bool Checking = false;
    LayoutSummary Summary;
    ReadWarnings Lines;

    void Warn(const std::string& line) {
        if (SettingsPeers().ReadWarning) {
            SettingsPeers().ReadWarning(line);
        } else {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        Lines.push_back(line);
    }
    // what (a value as the file holds it, and whose it is) is out of range; reading does consequence.
    void OutOfRange(const std::string& what, const char* consequence) {
        if (Checking) {
            Problem(what + " is out of range");
        } else {
            Warn("Settings: " + what + " is out of range; " + consequence);
        }
    }
    void Problem(const std::string& what) { Summary.Problems.push_back(what); }
};

// The words from "from" to where the reader stands, blanks trimmed: a value as the file holds it.
std::string TextSince(const TokenReader& in, size_t from) {
    std::string_view text = in.Text(from, in.Position());
    const size_t first = text.find_first_not_of(" \t\n\v\f\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t\n\v\f\r");
    return std::string(text.substr(first, last - first + 1));
}

// A time or date group (ReadTime, ReadDate) after key; out of range, it is 0
// and what the file holds is added to bad.
template <typename Group>
Group ReadGroup(TokenReader& in, Group (*read)(TokenReader&), const std::string& key, std::string& bad) {
    const size_t from = in.Position();
    try {
        return read(in);
    } catch (const ConvertError&) {
        bad += (bad.empty() ? "" : ", ") + key + " " + TextSince(in, from);
        return Group();
    }
}

// How a warning names an item: its number in the file, kind, and a clock's city.
std::string ItemName(const Item& item, int number) {
    std::string name = "item " + std::to_string(number) + " (" + NameOf(item.Kind);
    if (item.Category() == ItemCategory::Clock && item.City) {
        name += ", " + item.City->Name;
    }
    return name + ")";
}

// The item an alarm sub-block belongs to; none when the block is dropped. A
// check reads blocks without an item: it names them by number and kind.
struct ItemBeingRead {
    Item* Target = nullptr;
    int Number = 0;
    ItemKind Kind = ItemKind::Unknown;

    std::string Name() const {
        return Target ? ItemName(*Target, Number) : "item " + std::to_string(Number) + " (" + NameOf(Kind) + ")";
    }
};

// Reads an alarm sub-block into a (a scratch slot when the number has none).
// A date or time out of range leaves the slot with no alarm: the rest of the
// file is still read, and the log says which slot it was.
void ReadAlarmBlock(TokenReader& in, AlarmDef& a, const ItemBeingRead& owner, long slot, ReadLog& log) {
    std::string bad;
    // Every time line and every date line of a moment adds to its time and its date part.
    struct Parts {
        TDateTime Date = 0, Time = 0;
    } alarm, countdown;
    for (std::string word = ReadWord(in); !word.empty() && word != "End"; word = ReadWord(in)) {
        if (word == "CountdownOn") {
            a.CountdownOn = ReadInt(in) != 0;
        } else if (word == "CountdownRepeat") {
            a.CountdownRepeat = ReadInt(in) != 0;
        } else if (word == "CountdownTime") {
            countdown.Time += ReadGroup(in, ReadTime, word, bad);
        } else if (word == "CountdownDate") {
            countdown.Date += ReadGroup(in, ReadDate, word, bad);
        } else if (word == "CountdownSet") {
            a.CountdownSet = static_cast<int32_t>(ReadInt(in));
        } else if (word == "AlarmOn") {
            a.AlarmOn = ReadInt(in) != 0;
        } else if (word == "AlarmTime") {
            alarm.Time += ReadGroup(in, ReadTime, word, bad);
        } else if (word == "AlarmDate") {
            alarm.Date += ReadGroup(in, ReadDate, word, bad);
        } else if (word == "AlarmDays") {
            a.AlarmDays = static_cast<uint32_t>(ReadInt(in));
        } else if (word == "AlarmMsg") {
            a.AlarmMsg = ReadQuoted(in);
        } else if (word == "AlarmFile") {
            a.AlarmFile = ReadQuotedAnsi(in);
        } else if (word == "DueTime") {
            const size_t from = in.Position();
            a.DueTime = ReadReal(in);
            if (!IsValidDateTime(a.DueTime)) {
                bad += (bad.empty() ? "" : ", ") + word + " " + TextSince(in, from);
            }
        }
    }
    a.AlarmTime += ComposeDateTime(alarm.Date, alarm.Time);
    a.CountdownTime += ComposeDateTime(countdown.Date, countdown.Time);
    a.InUse = true;
    if (bad.empty() && !AlarmTimesValid(a)) {
        bad = "the sum of its time and date lines"; // two date lines, say
    }
    if (!bad.empty()) {
        SwitchOffAlarm(a);
        if (owner.Target || (log.Checking && owner.Number > 0)) {
            log.OutOfRange(owner.Name() + ", Alarm " + std::to_string(slot + 1) + ": " + bad, "this slot has no alarm");
        }
    }
}

// The keys of one item block, through its "End". Without an item (the list is
// full, or a check) the block is read the same way and dropped, so nothing in
// it leaks out as a global key. False when the text ended before the "End".
bool ReadItemKeys(TokenReader& in, const ItemBeingRead& owner, ReadLog& log) {
    Item* item = owner.Target;
    ItemView* w = item ? item->Window.get() : nullptr;
    std::string word;
    for (word = ReadWord(in); !word.empty() && word != "End"; word = ReadWord(in)) {
        if (word == "X") {
            const long x = ReadInt(in);
            if (w) {
                w->MoveTo(static_cast<int>(x), w->Top());
            }
        } else if (word == "Y") {
            const long y = ReadInt(in);
            if (w) {
                w->MoveTo(w->Left(), static_cast<int>(y));
            }
        } else if (word == "ColorName") {
            const std::string name = ReadQuotedAnsi(in);
            const ColourScheme* scheme = FindColourScheme(name);
            if (item && scheme) {
                item->SetColourScheme(*scheme);
            }
        } else if (word == "Font") {
            const auto own = w ? w->GetFont() : std::nullopt;
            FontDef font = own.value_or(FontDef{});
            ReadFontBlock(in, font);
            if (own) {
                w->SetFont(font);
            }
        } else if (word == "FeedTitlesOnly") {
            const bool titlesOnly = ReadInt(in) != 0;
            if (item) {
                item->SetTitlesOnly(titlesOnly);
            }
        } else if (word == "URL") {
            const std::string address = ReadQuotedAnsi(in);
            if (item) {
                item->SetFeedAddress(address);
            }
        } else if (word == "City") {
            const std::string name = ReadQuotedAnsi(in);
            log.Summary.CityNames.push_back(name);
            const CityDef* city = FindCityByName(name);
            if (item && city) {
                item->SetCity(*city);
                item->ExerciseClock = city == &ExerciseCity;
            }
        } else if (word == "Format") {
            const long format = ReadInt(in);
            if (w) {
                w->SetFormat(static_cast<int>(format));
            }
        } else if (word == "CCY1" || word == "CCY2") {
            const std::string code = ReadQuotedAnsi(in);
            if (w) {
                word == "CCY1" ? w->SetCcy1(code) : w->SetCcy2(code);
            }
        } else if (word == "StrikePrice") {
            const double price = ReadReal(in);
            if (w) {
                w->SetStrikePrice(static_cast<float>(price));
            }
        } else if (word == "Height") {
            const long height = ReadInt(in);
            if (w) {
                w->SetLogoHeight(static_cast<int>(height));
            }
        } else if (word == "Logo") {
            const std::string logo = ReadQuotedAnsi(in);
            if (w) {
                w->SetLogo(logo);
            }
        } else if (word == "AttachNote") {
            NoteDef note;
            note.Font = ThePrefs().DefaultNote.Font;
            ReadNoteBlock(in, note);
            ++log.Summary.Notes;
            if (w) {
                w->AddNote(note);
            }
        } else if (word == "Note") {
            NoteDef note;
            note.Text = ReadQuoted(in);
            ++log.Summary.Notes;
            if (w) {
                w->AddNote(note);
            }
        } else if (word == "XLU") {
            const long level = ReadInt(in);
            if (w && level >= 0 && level <= 3) { // the opacity table has levels 1..3
                w->SetTransparency(static_cast<int>(level), true);
            }
        } else if (word == "Label") {
            const std::string label = ReadQuotedAnsi(in);
            if (w) {
                w->SetLabelText(label);
            } else if (item) {
                item->Label = label;
            }
        } else if (word == "Alarm") {
            const long slot = ReadInt(in);
            const bool kept = (item || log.Checking) && slot >= 0 && slot < kAlarmSlots;
            AlarmDef scratch;
            ReadAlarmBlock(in, kept && item ? item->Alarms[slot] : scratch, kept ? owner : ItemBeingRead{}, slot, log);
        }
        // "ShowCity" and unknown words: skipped.
    }
    return word == "End";
}

// Shows a read item. Its first update may fail (a user city with an impossible
// daylight rule); like the tick, that drops the update, not the rest of the file.
void FinishItem(Item* item) {
    if (!item) {
        return;
    }
    try {
        item->UpdateAndShow();
    } catch (const std::exception&) {
    }
}

// "City": appends a user city (a check only reads it).
void ReadUserCityLine(TokenReader& in, ReadLog& log) {
    auto city = std::make_unique<UserCityDef>();
    city->Name = city->ReadName = ReadQuotedAnsi(in);
    city->UtcOffset = static_cast<float>(ReadReal(in));
    for (int16_t* field :
         {&city->StartWeek, &city->StartDay, &city->StartMonth, &city->EndWeek, &city->EndDay, &city->EndMonth}) {
        *field = static_cast<int16_t>(ReadInt(in));
    }
    ++log.Summary.UserCities;
    if (!log.Checking) {
        AddUserCity(std::move(city));
    }
}

void CountItem(LayoutSummary& summary, ItemCategory category) {
    switch (category) {
    case ItemCategory::Feed:
        ++summary.Feeds;
        break;
    case ItemCategory::Rate:
        ++summary.Rates;
        break;
    case ItemCategory::Logo:
        ++summary.Logos;
        break;
    default:
        ++summary.Clocks;
        break;
    }
}

// number: the item's place among the blocks of the file, from 1.
void ReadItemBlock(TokenReader& in, int number, ReadLog& log) {
    ItemKind kind = KindNamed(ReadQuotedAnsi(in));
    if (kind == ItemKind::Unknown) {
        kind = ItemKind::Large;
    }
    CountItem(log.Summary, CategoryOf(kind));
    Item* item = log.Checking ? nullptr : Items().CreateItem();
    if (item) {
        item->SetKind(kind);
    }
    if (!ReadItemKeys(in, ItemBeingRead{item, number, kind}, log)) {
        log.Problem("item " + std::to_string(number) + " ends before its \"End\"");
    }
    FinishItem(item);
}

// The user-city lines (when cities is set) and item blocks of a layout; other words are skipped.
void ReadLayout(TokenReader& in, ReadLog& log, bool cities) {
    int itemBlocks = 0;
    for (std::string word = ReadWord(in); !word.empty(); word = ReadWord(in)) {
        if (word == "New") {
            ReadItemBlock(in, ++itemBlocks, log);
        } else if (cities && word == "City") {
            ReadUserCityLine(in, log);
        }
    }
}

// A time group and a date group after key; nullopt (and a warning) when either is out of range.
std::optional<TDateTime> ReadTimeDate(TokenReader& in, const std::string& key, ReadLog& log) {
    std::string bad;
    const TDateTime time = ReadGroup(in, ReadTime, key, bad);
    const TDateTime date = ReadGroup(in, ReadDate, key, bad);
    if (!bad.empty()) {
        log.Warn("Settings: " + bad + " is out of range; it is not used");
        return std::nullopt;
    }
    return ComposeDateTime(date, time);
}

void Call(const std::function<void()>& hook) {
    if (hook) {
        hook();
    }
}

template <typename T>
void Call(const std::function<void(T)>& hook, T value) {
    if (hook) {
        hook(value);
    }
}

void Call(const std::function<void(TDateTime)>& hook, std::optional<TDateTime> value) {
    if (hook && value) {
        hook(*value);
    }
}

TDateTime LocalNow() {
    const std::time_t now = static_cast<std::time_t>(ThePrefs().Now());
    std::tm local{};
    localtime_r(&now, &local);
    return UnixToDateTime(static_cast<int64_t>(now) + local.tm_gmtoff);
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

// Moves a changed proxy password into the credential store; without one it
// stays in memory for the session and the user is told once. A store that
// failed is not asked again this session: each attempt may wait for it (or for
// a keyring prompt) in a local event loop, and the exit saves would each wait.
void StoreProxyPassword() {
    static bool storing = false; // a tick inside that local loop saves again
    Prefs& prefs = ThePrefs();
    const std::string& password = prefs.Connection.ProxyPassword;
    if (storing || prefs.PasswordInMemoryTold || password == prefs.StoredProxyPassword.value_or(std::string())) {
        return;
    }
    storing = true;
    const bool stored = SettingsPeers().StorePassword && SettingsPeers().StorePassword(password);
    storing = false;
    if (stored) {
        prefs.StoredProxyPassword = password;
    } else {
        prefs.PasswordInMemoryTold = true;
        Call(SettingsPeers().PasswordKeptInMemory);
    }
}

} // namespace

SettingsHooks& SettingsPeers() {
    static SettingsHooks hooks;
    return hooks;
}

std::string ProfileFileName(int32_t number) {
    return "vorda-profile-" + std::to_string(number) + ".ini";
}

std::string DataPath(bool create, const std::string& name) {
    const std::string folder = DataFolder();
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) {
        return folder + "/" + name;
    }
    if (create) {
        std::filesystem::create_directories(folder, ec);
        return folder + "/" + name;
    }
    return name;
}

ReadWarnings ReadSettings(TokenReader& in) {
    Prefs& prefs = ThePrefs();
    SettingsHooks& peers = SettingsPeers();
    ReadLog log;
    int itemBlocks = 0;
    bool countOutOfRange = false;
    for (std::string word = ReadWord(in); !word.empty(); word = ReadWord(in)) {
        if (word == "New") {
            ReadItemBlock(in, ++itemBlocks, log);
        } else if (word == "AlwaysOnTop") {
            Call(peers.ToggleAlwaysOnTop);
        } else if (word == "HideAll") {
            if (peers.ToggleHideAll) {
                peers.ToggleHideAll();
            } else {
                SharedTime().HideAll = !SharedTime().HideAll;
            }
        } else if (word == "SerialID") {
            prefs.InstallationId = ReadQuotedAnsi(in);
        } else if (word == "TransactionID") {
            prefs.ServiceId = ReadQuotedAnsi(in);
        } else if (word == "TimeServerNext") {
            prefs.TimeServerNext = ReadTimeDate(in, word, log).value_or(prefs.TimeServerNext);
        } else if (word == "TimeServer") {
            prefs.TimeServer = ReadQuotedAnsi(in);
        } else if (word == "TimeServerUpdate") {
            prefs.TimeServerUpdate = static_cast<int>(ReadInt(in));
        } else if (word == "AutoUpdateNext") {
            prefs.AutoUpdateNext = ReadTimeDate(in, word, log).value_or(prefs.AutoUpdateNext);
        } else if (word == "AutoUpdateManual") {
            prefs.AutoUpdateManual = static_cast<int>(ReadInt(in));
        } else if (word == "ProxyHost") {
            prefs.Connection.ProxyHost = ReadQuotedAnsi(in);
        } else if (word == "ProxyPort") {
            prefs.Connection.ProxyPort = static_cast<int>(ReadInt(in));
        } else if (word == "ProxyUser") {
            prefs.Connection.ProxyUser = ReadQuotedAnsi(in);
        } else if (word == "ProxyPassword") {
            prefs.Connection.ProxyPassword = ReadQuotedAnsi(in);
        } else if (word == "ProxyEnabled") {
            prefs.Connection.ProxyEnabled = ReadInt(in) != 0;
        } else if (word == "ProxyAuto") {
            prefs.Connection.ProxyAuto = ReadInt(in) != 0;
        } else if (word == "LocalChangeTime") {
            prefs.LocalChangeTime = ReadInt(in);
        } else if (word == "RemoteChangeTime") {
            prefs.RemoteChangeTime = ReadInt(in);
        } else if (word == "LastVordaSync") {
            prefs.LastVordaSync = ReadInt(in);
        } else if (word == "LastFXFetch") {
            prefs.LastFXFetch = ReadInt(in);
        } else if (word == "ProfileCount") {
            const long count = ReadInt(in);
            countOutOfRange = count < INT32_MIN || count > INT32_MAX;
            prefs.ProfileCount = static_cast<int32_t>(count);
        } else if (word == "Profile") {
            const std::string name = ReadQuotedAnsi(in);
            const long number = ReadInt(in);
            Profiles().AddProfile(name, static_cast<int32_t>(number));
        } else if (word == "CurrProfile") {
            Profiles().SelectProfile(ReadQuotedAnsi(in));
        } else if (word == "DefaultNote") {
            ReadNoteBlock(in, prefs.DefaultNote);
        } else if (word == "DisableInternet") {
            prefs.DisableInternet = true;
            Call(peers.DisableInternetCommands);
        } else if (word == "FeedURL") {
            prefs.FeedURLs.push_back(ReadQuotedAnsi(in));
        } else if (word == "FXCCY") {
            RateLine rate;
            rate.Base = ReadQuotedAnsi(in);
            rate.Quote = ReadQuotedAnsi(in);
            rate.Rate = ReadReal(in);
            rate.Date = ReadReal(in);
            if (peers.AddRate) {
                peers.AddRate(rate);
            } else {
                KeepRate(prefs.Rates, rate);
            }
        } else if (word == "City") {
            ReadUserCityLine(in, log);
        } else if (word == "ShowAbout") {
            prefs.ShowAboutPending = true;
        } else if (word == "ShowHelp") {
            prefs.ShowHelpPending = true;
        } else if (word == "ETMaster") {
            Call<const std::string&>(peers.ExerciseMaster, ReadQuotedAnsi(in));
        } else if (word == "ETMasterEnabled") {
            Call(peers.ExerciseMasterEnabled);
        } else if (word == "ETSlaveEnabled") {
            Call(peers.ExerciseSlaveEnabled);
        } else if (word == "ETStartTime") {
            Call(peers.ExerciseStartTime, ReadTimeDate(in, word, log));
        } else if (word == "ETRefTime") {
            Call(peers.ExerciseRefTime, ReadTimeDate(in, word, log));
        } else if (word == "ETSyncTime") {
            Call(peers.ExerciseSyncTime, ReadTimeDate(in, word, log));
        }
    }
    if (countOutOfRange) {
        // Cut to 32 bits it could hand out a number in use again, and two profiles would share a file.
        int32_t highest = 0;
        for (const ProfileDef& profile : Profiles().Entries()) {
            highest = std::max(highest, profile.Number);
        }
        prefs.ProfileCount = highest < INT32_MAX ? highest + 1 : highest;
    }
    return log.Lines;
}

ReadWarnings Load(const std::string& name) {
    auto in = TokenReader::OpenFile(DataPath(false, name));
    return in ? ReadSettings(*in) : ReadWarnings{};
}

LayoutSummary ReadLayoutSummary(const std::string& text, LayoutSource source) {
    const bool copy = source == LayoutSource::ServiceCopy;
    ReadLog log;
    log.Checking = true;
    TokenReader in(text);
    try {
        ReadLayout(in, log, copy);
    } catch (const ConvertError& error) {
        log.Problem(error.what()); // nothing after it can be read
    }
    // The writer ends every line: a copy that stops inside one was cut off on its way.
    if (copy && !text.empty() && text.back() != '\n' && log.Summary.Problems.empty()) {
        log.Problem("the last line is cut off");
    }
    return log.Summary;
}

LayoutSummary ApplyLayout(const std::string& text, LayoutSource source) {
    LayoutSummary summary = ReadLayoutSummary(text, source);
    if (!summary.Problems.empty()) {
        return summary;
    }
    const bool copy = source == LayoutSource::ServiceCopy;
    Items().DestroyAllItems(); // before the cities that items point to
    if (copy) {
        ClearUserCities();
    }
    ReadLog log;
    TokenReader in(text);
    ReadLayout(in, log, copy);
    return summary;
}

std::string LayoutCountsText(const LayoutSummary& summary) {
    const auto count = [](int n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string text = count(summary.Clocks, "clock", "clocks") + ", " + count(summary.Feeds, "feed", "feeds") + ", " +
                       count(summary.Rates, "exchange rate", "exchange rates") + ", ";
    if (summary.Logos > 0) {
        text += count(summary.Logos, "logo", "logos") + ", ";
    }
    return text + count(summary.Notes, "note", "notes") + ", " + count(summary.UserCities, "user city", "user cities");
}

namespace {

uint64_t LayoutDigestOf(std::string_view layout) {
    uint64_t digest = 14695981039346656037ull; // FNV-1a
    for (const char c : layout) {
        digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return digest;
}

} // namespace

void StampLayoutChange() {
    Prefs& prefs = ThePrefs();
    const uint64_t now = LayoutDigestOf(SyncCopyText());
    if (now != prefs.LayoutDigest.value_or(LayoutDigestOf(""))) {
        prefs.LayoutDigest = now;
        prefs.LocalChangeTime = prefs.Now();
    }
}

void KeepLayoutDigest(std::string_view layout) {
    ThePrefs().LayoutDigest = LayoutDigestOf(layout);
}

namespace {

ReadWarnings LoadSettingsFile() {
    const std::string path = DataPath(false, kSettingsFileName);
    int error = 0;
    auto in = TokenReader::OpenFile(path, &error);
    if (!in) {
        if (error == ENOENT || error == ENOTDIR) {
            return {}; // a first start: the defaults stay
        }
        // Reading on with the defaults would let the next save replace the user's file.
        throw UnreadableSettingsError(std::string(kUnableToRead) + ": " + std::strerror(error) + "\n" + path);
    }
    return ReadSettings(*in);
}

} // namespace

std::string MakeInstallationId() {
    std::random_device random;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        id += std::to_string(random() % 9000 + 1000);
    }
    return id;
}

void WriteItems(TokenWriter& out) {
    ItemList& items = Items();
    for (int i = 0; i < items.Count(); ++i) {
        WriteItem(out, *items[i]);
    }
}

void WriteUserCities(TokenWriter& out) {
    for (int i = 0; i < UserCityCount(); ++i) {
        const CityDef& city = UserCity(i);
        out.Put("City ");
        WriteQuotedAnsi(out, city.Name);
        out.Printf(" %2.3f %d %d %d %d %d %d\n", static_cast<double>(city.UtcOffset), city.StartWeek, city.StartDay,
                   city.StartMonth, city.EndWeek, city.EndDay, city.EndMonth);
    }
}

void WriteRates(TokenWriter& out) {
    const std::vector<RateLine> rates = SettingsPeers().Rates ? SettingsPeers().Rates() : ThePrefs().Rates;
    for (const RateLine& rate : rates) {
        out.Put("FXCCY ");
        WriteQuotedAnsi(out, rate.Base);
        out.Put(' ');
        WriteQuotedAnsi(out, rate.Quote);
        out.Printf(" %f %f\n", rate.Rate, rate.Date);
    }
}

void WriteProfiles(TokenWriter& out) {
    for (const ProfileDef& profile : Profiles().Entries()) {
        out.Put("Profile ");
        WriteQuotedAnsi(out, profile.Name);
        out.Printf(" %d\n", profile.Number);
    }
    WriteQuotedLine(out, "CurrProfile ", Profiles().CurrentProfile);
}

std::string SettingsText() {
    Prefs& prefs = ThePrefs();
    SettingsHooks& peers = SettingsPeers();
    TokenWriter out;
    if (peers.AlwaysOnTop && peers.AlwaysOnTop()) {
        out.Put("AlwaysOnTop\n");
    }
    if (SharedTime().HideAll) {
        out.Put("HideAll\n");
    }
    if (prefs.InstallationId.empty()) {
        prefs.InstallationId = MakeInstallationId();
    }
    WriteQuotedLine(out, "SerialID ", prefs.InstallationId);
    if (!prefs.ServiceId.empty()) {
        WriteQuotedLine(out, "TransactionID ", prefs.ServiceId);
    }
    if (prefs.TimeServerUpdate != 0) {
        WriteTimeDateLine(out, "TimeServerNext ", prefs.TimeServerNext);
        WriteQuotedLine(out, "TimeServer ", prefs.TimeServer);
        out.Printf("TimeServerUpdate %d\n", prefs.TimeServerUpdate);
    }
    WriteTimeDateLine(out, "AutoUpdateNext ", prefs.AutoUpdateNext);
    out.Printf("AutoUpdateManual %d\n", prefs.AutoUpdateManual);
    const ConnectionSettings& c = prefs.Connection;
    WriteQuotedLine(out, "ProxyHost  ", c.ProxyHost);
    out.Printf("ProxyPort  %d\n", c.ProxyPort);
    WriteQuotedLine(out, "ProxyUser  ", c.ProxyUser);
    out.Printf("ProxyEnabled  %d\n", c.ProxyEnabled ? 1 : 0);
    out.Printf("ProxyAuto  %d\n", c.ProxyAuto ? 1 : 0);
    out.Printf("LocalChangeTime %lld\n", static_cast<long long>(prefs.LocalChangeTime));
    out.Printf("RemoteChangeTime %lld\n", static_cast<long long>(prefs.RemoteChangeTime));
    out.Printf("LastVordaSync %lld\n", static_cast<long long>(prefs.LastVordaSync));
    out.Printf("LastFXFetch  %lld\n", static_cast<long long>(prefs.LastFXFetch));
    out.Printf("ProfileCount  %d\n", prefs.ProfileCount);
    WriteProfiles(out);
    WriteNoteBlock(out, "", "DefaultNote", prefs.DefaultNote, true, prefs.DefaultNote.Font);
    if (prefs.DisableInternet) {
        out.Put("DisableInternet\n");
    }
    for (const std::string& address : prefs.FeedURLs) {
        WriteQuotedLine(out, "FeedURL ", address);
    }
    WriteRates(out);
    WriteUserCities(out);
    WriteItems(out);
    return out.Text();
}

std::string SyncCopyText() {
    TokenWriter out;
    WriteUserCities(out);
    WriteItems(out);
    return out.Text();
}

void Save() {
    StampLayoutChange();
    const std::string path = DataPath(true, kSettingsFileName);
    RemoveStaleTemporaries(path);
    if (!WriteFileAtomically(path, SettingsText())) {
        if (Hooks().Notice) {
            Hooks().Notice(kUnableToWrite);
        }
        if (SettingsPeers().Exit) {
            SettingsPeers().Exit(-1);
        } else {
            std::_Exit(-1); // at once: no destructors run behind the live windows
        }
        return;
    }
    ThePrefs().Changed = false;
    StoreProxyPassword();
    // The file of the checked profile: CurrentProfile may differ from its name in
    // letter case, and its items must not be left unsaved for that.
    const int current = Profiles().CheckedIndex();
    if (current >= 0) {
        const ProfileDef& profile = Profiles().Entries()[current];
        TokenWriter out;
        WriteItems(out);
        const std::string profilePath = DataPath(true, ProfileFileName(profile.Number));
        RemoveStaleTemporaries(profilePath);
        WriteFileAtomically(profilePath, out.Text());
    }
}

ReadWarnings LoadAtStart() {
    Prefs& prefs = ThePrefs();
    prefs.TimeServerNext = UnixToDateTime(prefs.Now()); // the schedule counts in UTC
    prefs.AutoUpdateNext = LocalNow();
    ReadWarnings warnings = LoadSettingsFile();
    std::string& password = prefs.Connection.ProxyPassword;
    // Only a proxy login needs the password; without one the store is not asked (it may prompt to unlock).
    const bool wanted = !prefs.Connection.ProxyUser.empty() && SettingsPeers().ReadPassword;
    prefs.StoredProxyPassword = wanted ? SettingsPeers().ReadPassword() : std::nullopt;
    if (!password.empty()) {
        prefs.MarkChanged(); // the file holds it in the clear: rewrite it without, soon
    } else if (prefs.StoredProxyPassword) {
        password = *prefs.StoredProxyPassword;
    }
    if (Profiles().Entries().empty()) {
        ThePrefs().ProfileCount += 1;
        Profiles().AddProfile("Default", ThePrefs().ProfileCount);
    }
    // What was read is no change: only a later change of it makes this computer's layout newer.
    KeepLayoutDigest(SyncCopyText());
    return warnings;
}

LayoutSummary LoadProfile(int32_t number) {
    int error = 0;
    auto in = TokenReader::OpenFile(DataPath(false, ProfileFileName(number)), &error);
    if (!in) {
        LayoutSummary none;
        if (error == ENOENT || error == ENOTDIR) {
            Items().DestroyAllItems(); // a profile that never held an item
        } else {
            none.Problems.push_back(std::string("its file cannot be read: ") + std::strerror(error));
        }
        return none;
    }
    return ApplyLayout(in->Text(), LayoutSource::ProfileFile);
}

void DeleteProfileFile(int32_t number) {
    std::error_code ec;
    std::filesystem::remove(DataPath(false, ProfileFileName(number)), ec);
}

} // namespace vorda
