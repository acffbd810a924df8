/*
 * Turns a settings text into a SettingsDocument and back, with the key table deciding both
 * directions. Reading goes word by word: Read finds the row, ReadKey takes that key's value from
 * the same token stream, and the result lands in Values at the row's index or in one of the
 * document's lists. Writing walks the rows in table order, with WriteValue for single values and
 * WriteLines for lists. A Reading carries the default note along, since item blocks depend on what
 * was read before them. Values out of range and unended items are noted in Problems, and reading
 * goes on.
 */
#include "settings/SettingsText.h"

#include "base/Tokens.h"
#include "model/ItemKind.h"
#include "settings/ItemBlock.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsProblems.h"

#include <algorithm>
#include <climits>

namespace vorda {

// Answers nullopt for an unknown key, a value never set, and also for a T other than the type
// kept: "ProxyPort" is held as int64_t, so asking for it as bool finds nothing.
template <typename T>
std::optional<T> SettingsDocument::Value(std::string_view key) const {
    const int index = SettingsKeyIndex(key);
    if (index < 0 || static_cast<size_t>(index) >= Values.size() || !Values[static_cast<size_t>(index)]) {
        return std::nullopt;
    }
    const T* value = std::get_if<T>(&*Values[static_cast<size_t>(index)]);
    return value ? std::optional<T>(*value) : std::nullopt;
}

// The template's body is in this source file, so other files can link only against the types named
// here. An Int key is asked for as int64_t as well.
template std::optional<bool> SettingsDocument::Value(std::string_view) const;
template std::optional<int64_t> SettingsDocument::Value(std::string_view) const;
template std::optional<double> SettingsDocument::Value(std::string_view) const;
template std::optional<std::string> SettingsDocument::Value(std::string_view) const;
template std::optional<NoteDef> SettingsDocument::Value(std::string_view) const;

// An unknown key is dropped silently. The value's type is not checked here, but WriteValue takes
// it with std::get, which throws when the type does not fit the key's kind.
void SettingsDocument::Set(std::string_view key, SettingValue value) {
    const int index = SettingsKeyIndex(key);
    if (index < 0) {
        return;
    }
    // A document made by hand may start with no values; sizing it to the whole table keeps every
    // index valid.
    if (Values.size() < SettingsKeys().size()) {
        Values.resize(SettingsKeys().size());
    }
    Values[static_cast<size_t>(index)] = std::move(value);
}

namespace {

// One reading: the document it fills and the default note so far.
struct Reading {
    SettingsDocument& Document;
    NoteDef DefaultNote;
    int ItemBlocks = 0;
};

// Replaces what an earlier line left, so the last of several equal keys counts. Read has sized
// Values beforehand, which makes index valid.
void KeepValue(SettingsDocument& document, size_t index, SettingValue value) {
    document.Values[index] = std::move(value);
}

// A time group and a date group after key; nullopt (and a problem) when either is out of range.
std::optional<DateTime> ReadTimeDate(TokenReader& in, std::string_view key, SettingsDocument& document) {
    std::string bad;
    // Both groups are read before bad is tested, so the reader stands behind the whole value even
    // when the time is out of range.
    const double time = ReadGroup(in, ReadTime, key, bad);
    const DateTime date = ReadGroup(in, ReadDate, key, bad);
    if (!bad.empty()) {
        document.Problems.push_back({ReadProblem::Kind::Value, FillIn(kValueOutOfRange, {bad})});
        return std::nullopt;
    }
    return ComposeDateTime(date, time);
}

void ReadItem(TokenReader& in, Reading& reading) {
    ItemRecord record;
    // Number counts from 1 for the message, while index below is the place in Items: the third
    // block has Number 3 and index 2.
    record.Number = ++reading.ItemBlocks;
    const ItemKind kind = KindNamed(ReadQuotedAnsi(in));
    record.Kind = kind == ItemKind::Unknown ? ItemKind::Large : kind; // a name the table lacks is a Large clock
    SettingsDocument& document = reading.Document;
    const int index = static_cast<int>(document.Items.size());
    record.Ended = ReadItemKeys(in, record, reading.DefaultNote, index, document.Problems);
    if (!record.Ended) {
        document.Problems.push_back(
            {ReadProblem::Kind::Unended, FillIn(kItemUnended, {std::to_string(record.Number)}), index});
    }
    // An unended item is kept too; its problem refers to it by index, so the record has to be in
    // the list.
    document.Items.push_back(std::move(record));
}

void ReadUserCity(TokenReader& in, SettingsDocument& document) {
    UserCityLine city;
    city.Name = ReadQuotedAnsi(in);
    city.UtcOffset = static_cast<float>(ReadReal(in));
    for (int16_t& field : city.Rule) {
        field = static_cast<int16_t>(ReadInt(in));
    }
    document.UserCities.push_back(std::move(city));
}

void ReadKey(TokenReader& in, const SettingsKey& key, size_t index, Reading& reading) {
    SettingsDocument& document = reading.Document;
    switch (key.Kind) {
    case KeyKind::Toggle: {
        // No value yet counts as off: the first word gives true, a second one false, and IsSet
        // then keeps it out of the written text.
        const auto& held = document.Values[index];
        KeepValue(document, index, !(held && std::get<bool>(*held)));
        break;
    }
    case KeyKind::Flag:
        KeepValue(document, index, true);
        break;
    case KeyKind::Quoted:
        KeepValue(document, index, ReadQuotedAnsi(in));
        break;
    case KeyKind::Bool:
        KeepValue(document, index, ReadInt(in) != 0);
        break;
    case KeyKind::Int:
    case KeyKind::Int64:
        // Int is kept in 64 bits too, which lets RepairProfileCount see a count that does not fit
        // 32.
        KeepValue(document, index, static_cast<int64_t>(ReadInt(in)));
        break;
    case KeyKind::TimeDate:
        // A value out of range leaves the one from an earlier line in place.
        if (const auto moment = ReadTimeDate(in, key.Name, document)) {
            KeepValue(document, index, moment->Days());
        }
        break;
    case KeyKind::Note: {
        // A repeated block starts from the note already held rather than from the caller's
        // default. The result also becomes the default for the items that follow.
        NoteDef note = document.Values[index] ? std::get<NoteDef>(*document.Values[index]) : reading.DefaultNote;
        ReadNoteBlock(in, note);
        reading.DefaultNote = note;
        KeepValue(document, index, std::move(note));
        break;
    }
    case KeyKind::Profile: {
        std::string name = ReadQuotedAnsi(in);
        const long number = ReadInt(in);
        document.Profiles.push_back({false, std::move(name), static_cast<int32_t>(number)});
        break;
    }
    case KeyKind::CurrentProfile:
        // Shares the list with the "Profile" lines, told apart by Select; the 0 is only a filler,
        // as this line has no number.
        document.Profiles.push_back({true, ReadQuotedAnsi(in), 0});
        break;
    case KeyKind::FeedAddress:
        document.FeedAddresses.push_back(ReadQuotedAnsi(in));
        break;
    case KeyKind::Rate: {
        RateLine rate;
        rate.Base = ReadQuotedAnsi(in);
        rate.Quote = ReadQuotedAnsi(in);
        rate.Rate = ReadReal(in);
        rate.Date = DateTime(ReadReal(in));
        document.Rates.push_back(std::move(rate));
        break;
    }
    case KeyKind::UserCity:
        ReadUserCity(in, document);
        break;
    case KeyKind::Item:
        ReadItem(in, reading);
        break;
    }
}

// A profile count beyond 32 bits, cut to them, could hand out a number in use
// again, and two profiles would share a file: the highest number in use plus one.
void RepairProfileCount(SettingsDocument& document) {
    static const size_t index = static_cast<size_t>(SettingsKeyIndex("ProfileCount"));
    const auto& held = document.Values[index];
    if (!held) {
        return;
    }
    const int64_t count = std::get<int64_t>(*held);
    if (count >= INT32_MIN && count <= INT32_MAX) {
        return;
    }
    // With no profiles the count becomes 1. A count of 4294967298 would be cut to 2; with profiles
    // 1 and 5 it becomes 6 instead.
    int32_t highest = 0;
    for (const ProfileLine& line : document.Profiles) {
        if (!line.Select) {
            highest = std::max(highest, line.Number);
        }
    }
    // At INT32_MAX adding one would overflow, so the number stays as it is.
    document.Values[index] = static_cast<int64_t>(highest < INT32_MAX ? highest + 1 : highest);
}

SettingsDocument Read(std::string_view text, uint8_t file, const NoteDef& defaultNote) {
    const auto keys = SettingsKeys();
    SettingsDocument document;
    document.Values.resize(keys.size());
    Reading reading{document, defaultNote};
    TokenReader in{std::string(text)};
    for (std::string word = ReadWord(in); !word.empty(); word = ReadWord(in)) {
        for (size_t i = 0; i < keys.size(); ++i) {
            // A word that matches no row for this kind of file is skipped alone; what follows it
            // is then tried as a key in its turn.
            if (keys[i].Name == word && (keys[i].Files & file) != 0) {
                ReadKey(in, keys[i], i, reading);
                break;
            }
        }
    }
    // Has to wait for the end of the text, because the "Profile" lines are written after
    // "ProfileCount".
    RepairProfileCount(document);
    return document;
}

void WriteQuotedLine(TokenWriter& out, std::string_view key, std::string_view text) {
    out.Put(key);
    WriteQuotedAnsi(out, text);
    out.Put('\n');
}

bool IsSet(const SettingValue& value) {
    if (const bool* on = std::get_if<bool>(&value)) {
        return *on;
    }
    if (const std::string* text = std::get_if<std::string>(&value)) {
        return !text->empty();
    }
    if (const int64_t* number = std::get_if<int64_t>(&value)) {
        return *number != 0;
    }
    // Moments and notes have no empty state here, so being held is enough.
    return true;
}

FontDef NoteFontOf(const SettingsDocument& document) {
    return document.Value<NoteDef>("DefaultNote").value_or(NoteDef{}).Font;
}

void WriteValue(TokenWriter& out, const SettingsKey& key, const SettingValue& value) {
    switch (key.Kind) {
    case KeyKind::Toggle:
    case KeyKind::Flag:
        out.Put(key.Spelled);
        out.Put('\n');
        break;
    case KeyKind::Quoted:
        WriteQuotedLine(out, key.Spelled, std::get<std::string>(value));
        break;
    case KeyKind::Bool:
        out.Put(key.Spelled);
        out.Put(std::get<bool>(value) ? "1\n" : "0\n");
        break;
    case KeyKind::Int:
        out.Put(key.Spelled);
        out.Printf("%d\n", static_cast<int>(std::get<int64_t>(value)));
        break;
    case KeyKind::Int64:
        out.Put(key.Spelled);
        out.Printf("%lld\n", static_cast<long long>(std::get<int64_t>(value)));
        break;
    case KeyKind::TimeDate:
        out.Put(key.Spelled);
        // Time first, then date, the order in which ReadTimeDate takes them.
        WriteTime(out, DateTime(std::get<double>(value)));
        WriteDate(out, DateTime(std::get<double>(value)));
        out.Put('\n');
        break;
    case KeyKind::Note: {
        const NoteDef& note = std::get<NoteDef>(value);
        WriteNoteBlock(out, "", key.Spelled, note, true, note.Font);
        break;
    }
    default:
        break;
    }
}

void WriteUserCities(TokenWriter& out, const SettingsKey& key, const SettingsDocument& document) {
    for (const UserCityLine& city : document.UserCities) {
        out.Put(key.Spelled);
        WriteQuotedAnsi(out, city.Name);
        out.Printf(" %2.3f %d %d %d %d %d %d\n", static_cast<double>(city.UtcOffset), city.Rule[0], city.Rule[1],
                   city.Rule[2], city.Rule[3], city.Rule[4], city.Rule[5]);
    }
}

void WriteItems(TokenWriter& out, const SettingsDocument& document) {
    const FontDef noteFont = NoteFontOf(document);
    for (const ItemRecord& record : document.Items) {
        WriteItemBlock(out, record, noteFont);
    }
}

void WriteLines(TokenWriter& out, const SettingsKey& key, const SettingsDocument& document) {
    switch (key.Kind) {
    case KeyKind::Profile:
    case KeyKind::CurrentProfile:
        for (const ProfileLine& line : document.Profiles) {
            // Called once for each of the two kinds, so all "Profile" lines come before any
            // "CurrProfile", whatever their order in the list.
            if (line.Select != (key.Kind == KeyKind::CurrentProfile)) {
                continue;
            }
            out.Put(key.Spelled);
            WriteQuotedAnsi(out, line.Name);
            if (line.Select) {
                out.Put('\n');
            } else {
                out.Printf(" %d\n", line.Number);
            }
        }
        break;
    case KeyKind::FeedAddress:
        for (const std::string& address : document.FeedAddresses) {
            WriteQuotedLine(out, key.Spelled, address);
        }
        break;
    case KeyKind::Rate:
        for (const RateLine& rate : document.Rates) {
            out.Put(key.Spelled);
            WriteQuotedAnsi(out, rate.Base);
            out.Put(' ');
            WriteQuotedAnsi(out, rate.Quote);
            out.Printf(" %f %f\n", rate.Rate, rate.Date.Days());
        }
        break;
    case KeyKind::UserCity:
        WriteUserCities(out, key, document);
        break;
    case KeyKind::Item:
        WriteItems(out, document);
        break;
    default:
        break;
    }
}

} // namespace

SettingsDocument ReadSettings(std::string_view text, const NoteDef& defaultNote) {
    return Read(text, kInSettingsFile, defaultNote);
}

// Only "New", and "City" in a service copy, pass the mask. A "DefaultNote" word is therefore not
// read, and defaultNote serves all items of the layout.
SettingsDocument ReadLayout(std::string_view text, LayoutSource source, const NoteDef& defaultNote) {
    return Read(text, source == LayoutSource::ServiceCopy ? kInServiceCopy : kInProfileFile, defaultNote);
}

std::string WriteSettings(const SettingsDocument& document) {
    const auto keys = SettingsKeys();
    // An update value of 0 or none leaves out all three "TimeServer" keys, the server's name
    // included.
    const bool scheduled = document.Value<int64_t>("TimeServerUpdate").value_or(0) != 0;
    TokenWriter out;
    for (size_t i = 0; i < keys.size(); ++i) {
        const SettingsKey& key = keys[i];
        if (key.When == Written::Never || (key.When == Written::WhileScheduled && !scheduled)) {
            continue;
        }
        if (!key.Field) {
            WriteLines(out, key, document);
            continue;
        }
        // Even an Always key is written only when the document holds a value for it; a shorter
        // Values counts as holding none.
        const auto& value = i < document.Values.size() ? document.Values[i] : std::nullopt;
        if (value && (key.When != Written::IfSet || IsSet(*value))) {
            WriteValue(out, key, *value);
        }
    }
    return out.Text();
}

std::string WriteLayout(const SettingsDocument& document, LayoutSource source) {
    TokenWriter out;
    if (source == LayoutSource::ServiceCopy) {
        WriteUserCities(out, SettingsKeys()[static_cast<size_t>(SettingsKeyIndex("City"))], document);
    }
    WriteItems(out, document);
    return out.Text();
}

} // namespace vorda
