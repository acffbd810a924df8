/*
 * Turns the text block of one item into an ItemRecord and back. ReadItemKeys looks each word up in
 * kItemKeys and lets the row's Read function take the value; WriteItemBlock walks the same table
 * and calls the Write functions that suit the item's category. Font and alarm sub-blocks have
 * tables of their own and close with their own "End". A date or time that cannot be read does not
 * stop the reading: its text is collected, the alarm is switched off and the caller finds an entry
 * in the problem list.
 */
#include "settings/ItemBlock.h"

#include "model/Alarms.h"
#include "model/ColourScheme.h"
#include "model/ItemKind.h"

#include <span>

namespace vorda {

namespace {

// The words from "from" to where the reader stands, blanks trimmed: a value as the file holds it.
std::string TextSince(const TokenReader& in, size_t from) {
    // The view covers what the reader consumed between the two positions, so a caller has to note
    // Position() before it reads a value it may want to quote. A stretch of blanks alone gives an
    // empty string.
    std::string_view text = in.Text(from, in.Position());
    const size_t first = text.find_first_not_of(" \t\n\v\f\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t\n\v\f\r");
    return std::string(text.substr(first, last - first + 1));
}

// Joins several complaints about one block into a single text, with a comma between them and none
// before the first.
void AddBad(std::string& bad, std::string_view what) {
    bad += (bad.empty() ? "" : ", ");
    bad += what;
}

// The key is written just as given, so its indentation and the blanks before the value belong in
// the caller's string.
void WriteQuotedLine(TokenWriter& out, std::string_view key, std::string_view text) {
    out.Put(key);
    WriteQuotedAnsi(out, text);
    out.Put('\n');
}

// --- The alarm sub-block ---

// One alarm block being read: every time line and every date line of a moment
// adds to its time and its date part.
struct AlarmReading {
    // Flags and texts go straight into the slot, while dates and times gather in the sums below
    // and reach it only when ReadAlarmBlock has seen the whole block.
    AlarmDef& Slot;
    std::string Bad;
    // Sums of the groups read: a second date line adds to the first.
    double AlarmDate = 0, CountdownDate = 0;
    double AlarmTime = 0, CountdownTime = 0;
};

// Read is given the key's name so that a rejected value can be reported under it. The rows use
// lambdas without captures, which convert to plain function pointers and let the table be
// constexpr.
struct AlarmKey {
    std::string_view Name;
    void (*Read)(TokenReader& in, AlarmReading& a, std::string_view name);
};

// The order of the rows has no effect on reading. Time and date lines add up when they are
// repeated; for the other keys the last line wins.
constexpr AlarmKey kAlarmKeys[] = {
    {"CountdownOn", [](TokenReader& in, AlarmReading& a, std::string_view) { a.Slot.CountdownOn = ReadInt(in) != 0; }},
    {"CountdownRepeat",
     [](TokenReader& in, AlarmReading& a, std::string_view) { a.Slot.CountdownRepeat = ReadInt(in) != 0; }},
    {"CountdownTime", [](TokenReader& in, AlarmReading& a,
                         std::string_view n) { a.CountdownTime += ReadGroup(in, ReadTime, n, a.Bad); }},
    {"CountdownDate", [](TokenReader& in, AlarmReading& a,
                         std::string_view n) { a.CountdownDate += ReadGroup(in, ReadDate, n, a.Bad).Days(); }},
    {"CountdownSet", [](TokenReader& in, AlarmReading& a,
                        std::string_view) { a.Slot.CountdownSet = static_cast<int32_t>(ReadInt(in)); }},
    {"AlarmOn", [](TokenReader& in, AlarmReading& a, std::string_view) { a.Slot.AlarmOn = ReadInt(in) != 0; }},
    {"AlarmTime",
     [](TokenReader& in, AlarmReading& a, std::string_view n) { a.AlarmTime += ReadGroup(in, ReadTime, n, a.Bad); }},
    {"AlarmDate", [](TokenReader& in, AlarmReading& a,
                     std::string_view n) { a.AlarmDate += ReadGroup(in, ReadDate, n, a.Bad).Days(); }},
    {"AlarmDays",
     [](TokenReader& in, AlarmReading& a, std::string_view) { a.Slot.AlarmDays = static_cast<uint32_t>(ReadInt(in)); }},
    {"AlarmMsg", [](TokenReader& in, AlarmReading& a, std::string_view) { a.Slot.AlarmMsg = ReadQuoted(in); }},
    {"AlarmFile", [](TokenReader& in, AlarmReading& a, std::string_view) { a.Slot.AlarmFile = ReadQuotedAnsi(in); }},
    {"DueTime",
     [](TokenReader& in, AlarmReading& a, std::string_view n) {
         // ReadReal gives a plain number, so its range is checked here and not through ReadGroup.
         // The value stays in the slot for the moment; the text added to Bad makes ReadAlarmBlock
         // switch the alarm off.
         const size_t from = in.Position();
         a.Slot.DueTime = DateTime(ReadReal(in));
         if (!IsValidDateTime(a.Slot.DueTime)) {
             AddBad(a.Bad, std::string(n) + " " + TextSince(in, from));
         }
     }},
};

// Compares names exactly, case included, and gives null for an unknown word, which the callers
// skip. Callers must name Key themselves, since it cannot be deduced from an array that is to
// become a span.
template <typename Key>
const Key* FindKey(std::span<const Key> keys, std::string_view name) {
    for (const Key& key : keys) {
        if (key.Name == name) {
            return &key;
        }
    }
    return nullptr;
}

// Reads an alarm sub-block into slot. A date or time out of range leaves the
// slot with no alarm; the answer says what it was (empty when it read cleanly).
std::string ReadAlarmBlock(TokenReader& in, AlarmDef& slot) {
    AlarmReading a{slot, {}, {}, {}, 0, 0};
    // An empty word ends the block just as "End" does, so a block that breaks off still goes
    // through the sums and checks below with what it held.
    for (std::string word = ReadWord(in); !word.empty() && word != "End"; word = ReadWord(in)) {
        if (const AlarmKey* key = FindKey<AlarmKey>(kAlarmKeys, word)) {
            key->Read(in, a, key->Name);
        }
    }
    // Added to what the slot held, as a second alarm block of the same slot adds to the first.
    slot.AlarmTime += ComposeDateTime(DateTime(a.AlarmDate), a.AlarmTime).Days();
    slot.CountdownTime += ComposeDateTime(DateTime(a.CountdownDate), a.CountdownTime).Days();
    // WriteItemBlock passes over slots without this flag, so it is set for each alarm block read,
    // whatever its lines hold.
    slot.InUse = true;
    // Lines that are valid one by one can still add up to a moment out of range. The check is left
    // out when a line was already reported, so that the message names the line itself.
    if (a.Bad.empty() && !AlarmTimesValid(slot)) {
        a.Bad = "the sum of its time and date lines"; // two date lines, say
    }
    if (!a.Bad.empty()) {
        SwitchOffAlarm(slot);
    }
    return a.Bad;
}

// The due moment as "%f" writes it and the reader takes it back: rounded to
// millionths of a day, which may carry the last moment of year 9999 past it.
DateTime DueTimeAsWritten(DateTime due) {
    // Goes through the real writer and reader instead of rounding by arithmetic, so the result is
    // what a later read will get. For example, 10.9999996 days is written as 11.000000 and so
    // becomes the start of the next day.
    TokenWriter out;
    out.Printf("%f", due.Days());
    TokenReader back(out.Text());
    return DateTime(ReadReal(back));
}

// A moment of an alarm slot as its two lines, "  <name>Time <time>" and "  <name>Date <date>".
void WriteMomentLines(TokenWriter& out, const char* name, DateTime moment) {
    // Both lines get the same moment, one for its time and one for its date, and ReadAlarmBlock
    // puts the two together again. The name with "Time" and with "Date" added must be a key in
    // kAlarmKeys.
    out.Printf("  %sTime ", name);
    WriteTime(out, moment);
    out.Printf("\n  %sDate ", name);
    WriteDate(out, moment);
    out.Put('\n');
}

// Works on a copy, so neither the rounding nor the switching off reaches the record in memory.
void WriteAlarm(TokenWriter& out, int slot, const AlarmDef& slotToWrite) {
    // A moment that is no date has no groups the reader takes: such a slot is written with no alarm.
    AlarmDef a = slotToWrite;
    // Rounded before the check: a moment that is valid only until it is rounded would otherwise be
    // written and then rejected at the next read.
    a.DueTime = DueTimeAsWritten(a.DueTime);
    if (!AlarmTimesValid(a)) {
        SwitchOffAlarm(a);
    }
    out.Printf(" Alarm %d\n", slot);
    out.Printf("  CountdownOn  %d\n", a.CountdownOn ? 1 : 0);
    out.Printf("  CountdownRepeat  %d\n", a.CountdownRepeat ? 1 : 0);
    WriteMomentLines(out, "Countdown", a.CountdownTime);
    out.Printf("  CountdownSet  %d\n", a.CountdownSet);
    out.Printf("  AlarmOn  %d\n", a.AlarmOn ? 1 : 0);
    WriteMomentLines(out, "Alarm", a.AlarmTime);
    // The cast to int here and the one to uint32_t in the reader cancel out, so all 32 bits
    // survive: 0xFFFFFFFF is written as -1 and read back as 0xFFFFFFFF.
    out.Printf("  AlarmDays  %d\n", static_cast<int>(a.AlarmDays));
    out.Put("  AlarmMsg ");
    WriteQuoted(out, a.AlarmMsg);
    out.Put('\n');
    WriteQuotedLine(out, "  AlarmFile ", a.AlarmFile);
    // The format must stay the one DueTimeAsWritten uses, or the check above would judge another
    // value than the one in the file.
    out.Printf("  DueTime  %f\n", a.DueTime.Days());
    out.Put(" End\n");
}

// --- Font blocks ---

struct FontKey {
    std::string_view Name;
    void (*Read)(TokenReader& in, FontLines& font);
};

// Name, Color and Size take a value. The four style words take none: the word being there means
// on, and its absence means off.
constexpr FontKey kFontKeys[] = {
    {"Name", [](TokenReader& in, FontLines& f) { f.Name = ReadQuotedAnsi(in); }},
    {"Color", [](TokenReader& in, FontLines& f) { f.Color = static_cast<int32_t>(ReadInt(in)); }},
    {"Size", [](TokenReader& in, FontLines& f) { f.Size = static_cast<int>(ReadInt(in)); }},
    {"Bold", [](TokenReader&, FontLines& f) { f.Bold = true; }},
    {"Italic", [](TokenReader&, FontLines& f) { f.Italic = true; }},
    {"Underline", [](TokenReader&, FontLines& f) { f.Underline = true; }},
    {"StrikeOut", [](TokenReader&, FontLines& f) { f.StrikeOut = true; }},
};

// A "Font" block read after the lines of an earlier one: its values win, its style words replace theirs.
void ReadFontLines(TokenReader& in, FontLines& font) {
    // Read into an empty record first, so that a style word missing from this block comes out as
    // off. With "Size 10, Bold" before and "Color 255, Italic" now, the result is size 10, colour
    // 255, italic and not bold.
    FontLines read;
    for (std::string word = ReadWord(in); !word.empty() && word != "End"; word = ReadWord(in)) {
        if (const FontKey* key = FindKey<FontKey>(kFontKeys, word)) {
            key->Read(in, read);
        }
    }
    font.Name = read.Name ? read.Name : font.Name;
    font.Color = read.Color ? read.Color : font.Color;
    font.Size = read.Size ? read.Size : font.Size;
    font.Bold = read.Bold;
    font.Italic = read.Italic;
    font.Underline = read.Underline;
    font.StrikeOut = read.StrikeOut;
}

// A value that is not set gets no line, so it is still unset after the next read and does not turn
// into a fixed choice.
void WriteFontLines(TokenWriter& out, const FontLines& lines) {
    out.Put(" Font\n");
    if (lines.Name) {
        WriteQuotedLine(out, "  Name ", *lines.Name);
    }
    if (lines.Size) {
        out.Printf("  Size %d\n", *lines.Size);
    }
    if (lines.Color) {
        out.Printf("  Color %d\n", *lines.Color);
    }
    for (const auto& [on, word] :
         {std::pair{lines.Bold, "  Bold\n"}, std::pair{lines.Italic, "  Italic\n"},
          std::pair{lines.Underline, "  Underline\n"}, std::pair{lines.StrikeOut, "  StrikeOut\n"}}) {
        if (on) {
            out.Put(word);
        }
    }
    out.Put(" End\n");
}

// --- The item keys ---

// What reading one block needs besides the record.
struct ItemReading {
    // Holds references, so it must not outlive the ReadItemKeys call that builds it. The index
    // goes into each reported problem to tell which item it belongs to.
    const NoteDef& DefaultNote;
    int ItemIndex;
    std::vector<ReadProblem>& Problems;
};

// One bit for each category: the category with value 2 gives 1 << 2 = 4. The uint8_t has room for
// values 0 to 7.
constexpr uint8_t MaskOf(ItemCategory category) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(category));
}
constexpr uint8_t kClocks = MaskOf(ItemCategory::Clock);
constexpr uint8_t kFeeds = MaskOf(ItemCategory::Feed);
constexpr uint8_t kRates = MaskOf(ItemCategory::Rate);
constexpr uint8_t kLogos = MaskOf(ItemCategory::Logo);
// A new category has to be added here as well, or its items are written without the common keys
// such as X and Y.
constexpr uint8_t kEvery = kClocks | kFeeds | kRates | kLogos;

struct ItemKey {
    std::string_view Name;
    void (*Read)(TokenReader& in, ItemRecord& r, ItemReading& reading);
    // Null: read only. Written for the categories given, in table order.
    void (*Write)(TokenWriter& out, const ItemRecord& r, const FontDef& noteFont);
    // Limits writing only. Reading takes a key in an item of any category and fills the field.
    uint8_t Categories;
};

using Reading = ItemReading;

// The order of the rows is the order of the lines in the written file. When a key is repeated in
// one block, most rows keep the last value, but City, AttachNote and Note append, Font merges and
// Alarm adds to its slot. Many writers put a default where the record holds no value, so their
// line is there in each block of their category.
constexpr ItemKey kItemKeys[] = {
    {"X", [](TokenReader& in, ItemRecord& r, Reading&) { r.X = static_cast<int>(ReadInt(in)); },
     [](TokenWriter& out, const ItemRecord& r, const FontDef&) { out.Printf(" X  %d\n", r.X.value_or(0)); }, kEvery},
    {"Y", [](TokenReader& in, ItemRecord& r, Reading&) { r.Y = static_cast<int>(ReadInt(in)); },
     [](TokenWriter& out, const ItemRecord& r, const FontDef&) { out.Printf(" Y  %d\n", r.Y.value_or(0)); }, kEvery},
    {"ColorName",
     [](TokenReader& in, ItemRecord& r, Reading&) {
         std::string name = ReadQuotedAnsi(in);
         if (FindColourScheme(name)) { // a name the table lacks changes nothing
             r.ColourName = std::move(name);
         }
     },
     [](TokenWriter& out, const ItemRecord& r, const FontDef&) {
         WriteQuotedLine(out, " ColorName  ", r.ColourName.value_or(ColourSchemes[0].Name));
     },
     kEvery},
    {"Font",
     [](TokenReader& in, ItemRecord& r, Reading&) {
         // A second Font block is merged into the first by ReadFontLines, so the record is created
         // only once.
         FontLines& font = r.Font ? *r.Font : r.Font.emplace();
         ReadFontLines(in, font);
     },
     [](TokenWriter& out, const ItemRecord& r, const FontDef&) {
         if (r.Font) {
             WriteFontLines(out, *r.Font);
         }
     },
     kEvery},
    {"FeedTitlesOnly", [](TokenReader& in, ItemRecord& r, Reading&) { r.TitlesOnly = ReadInt(in) != 0; },
     [](TokenWriter& out, const ItemRecord& r, const FontDef&) {
         // An item that never had the line is written with 1, titles only.
         out.Printf(" FeedTitlesOnly  %d\n", r.TitlesOnly.value_or(true) ? 1 : 0);
     },
     kFeeds},
    {"URL", [](TokenReader& in, ItemRecord& r, Reading&) { r.FeedAddress = ReadQuotedAnsi(in); },
     [](TokenWriter& out, const ItemRecord& r, const FontDef&) {
         WriteQuotedLine(out, " URL ", r.FeedAddress.value_or(""));
     },
     kFeeds},
    {"CCY1", [](TokenReader& in, ItemRecord& r, Reading&) { r.Ccy1 = ReadQuotedAnsi(in); },
     [](TokenWriter& out, const ItemRecord& r, const FontDef&) { WriteQuotedLine(out, " CCY1 ", r.Ccy1.value_or("")); },
     kRates},
    {"CCY2", [](TokenReader& in, ItemRecord& r, Reading&) { r.Ccy2 = ReadQuotedAnsi(in); },
     [](TokenWriter& out, const ItemRecord& r, const FontDef&) { WriteQuotedLine(out, " CCY2 ", r.Ccy2.value_or("")); },
     kRates},
    {"StrikePrice", [](TokenReader& in, ItemRecord& r, Reading&) { r.Strike = ReadReal(in); },
     [](TokenWriter& out, const ItemRecord& r, const FontDef&) {
         out.Printf(" StrikePrice  %f\n", r.Strike.value_or(0.0));
     },
     kRates},
    {"Height", [](TokenReader& in, ItemRecord& r, Reading&) { r.LogoHeight = static_cast<int>(ReadInt(in)); },
     [](TokenWriter& out, const ItemRecord& r, const FontDef&) {
         out.Printf(" Height %d\n", r.LogoHeight.value_or(0));
     },
     kLogos},
    {"Logo", [](TokenReader& in, ItemRecord& r, Reading&) { r.Logo = ReadQuotedAnsi(in); },
     [](TokenWriter& out, const ItemRecord& r, const FontDef&) { WriteQuotedLine(out, " Logo ", r.Logo.value_or("")); },
     kLogos},
    {"City", [](TokenReader& in, ItemRecord& r, Reading&) { r.CityNames.push_back(ReadQuotedAnsi(in)); },
     [](TokenWriter& out, const ItemRecord& r, const FontDef&) {
         // Reading keeps each city line in order, but one line is written: the last name, or an
         // empty one when there is none. After "London" and "Paris" the file gets "Paris".
         WriteQuotedLine(out, " City  ", r.CityNames.empty() ? std::string() : r.CityNames.back());
     },
     kClocks},
    {"Format", [](TokenReader& in, ItemRecord& r, Reading&) { r.Format = static_cast<int>(ReadInt(in)); },
     [](TokenWriter& out, const ItemRecord& r, const FontDef&) { out.Printf(" Format  %d\n", r.Format.value_or(1)); },
     kClocks},
    {"AttachNote",
     [](TokenReader& in, ItemRecord& r, Reading& reading) {
         NoteDef note;
         // Set before the block is read, so the note has the default note's font wherever
         // ReadNoteBlock sets nothing else.
         note.Font = reading.DefaultNote.Font;
         ReadNoteBlock(in, note);
         r.Notes.push_back(std::move(note));
     },
     [](TokenWriter& out, const ItemRecord& r, const FontDef& noteFont) {
         for (const NoteDef& note : r.Notes) {
             WriteNoteBlock(out, "  ", "AttachNote", note, false, noteFont);
         }
     },
     kEvery},
    {"Note", // the short form of earlier versions: a text and nothing else
     [](TokenReader& in, ItemRecord& r, Reading&) {
         // Goes into the same list as the AttachNote blocks and is therefore written back in that
         // longer form. With no Write function and no category, this row itself produces no line.
         NoteDef note;
         note.Text = ReadQuoted(in);
         r.Notes.push_back(std::move(note));
     },
     nullptr, 0},
    {"XLU",
     [](TokenReader& in, ItemRecord& r, Reading&) {
         // The number is consumed even when it is out of range, and the record then keeps the
         // level it had. A line with 7 after one with 2 leaves 2.
         const long level = ReadInt(in);
         if (level >= 0 && level <= 3) { // the opacity table has levels 1..3
             r.Transparency = static_cast<int>(level);
         }
     },
     [](TokenWriter& out, const ItemRecord& r, const FontDef&) {
         // Level 0 and no level at all are both written as no line. The test also guards the
         // dereference, since a value other than 0 can only come from a level that is set.
         if (r.Transparency.value_or(0) != 0) {
             out.Printf(" XLU %d\n", *r.Transparency);
         }
     },
     kEvery},
    {"Label", [](TokenReader& in, ItemRecord& r, Reading&) { r.Label = ReadQuotedAnsi(in); },
     [](TokenWriter& out, const ItemRecord& r, const FontDef&) {
         if (!r.Label.value_or("").empty()) {
             WriteQuotedLine(out, "  Label ", *r.Label);
         }
     },
     kEvery},
    {"Alarm",
     [](TokenReader& in, ItemRecord& r, Reading& reading) {
         // A block with a slot number out of range is still read to its "End", into scratch. Left
         // unread, its own "End" would close the whole item and the keys after it would be lost.
         const long slot = ReadInt(in);
         const bool kept = slot >= 0 && slot < kAlarmSlots;
         AlarmDef scratch;
         // Index 0 only keeps the array access in bounds for a number out of range; in that case
         // held is neither read nor changed.
         auto& held = r.Alarms[kept ? static_cast<size_t>(slot) : 0];
         // A slot that is already filled is used again, not emptied, which is what lets a second
         // block for it add to the first.
         AlarmDef& into = kept ? (held ? *held : held.emplace()) : scratch;
         std::string bad = ReadAlarmBlock(in, into);
         // What went wrong in a scratch block is not reported, since nothing of that block is
         // kept.
         if (kept && !bad.empty()) {
             reading.Problems.push_back(
                 {ReadProblem::Kind::AlarmSlot, std::move(bad), reading.ItemIndex, static_cast<int>(slot)});
         }
     },
     [](TokenWriter& out, const ItemRecord& r, const FontDef&) {
         for (int slot = 0; slot < kAlarmSlots; ++slot) {
             if (const auto& a = r.Alarms[static_cast<size_t>(slot)]; a && a->InUse) {
                 WriteAlarm(out, slot, *a);
             }
         }
     },
     kEvery},
    // "ShowCity" and unknown words: skipped.
};

} // namespace

// Turns a failed conversion into an entry in bad and a default value, so the rest of the block can
// still be read. The entry quotes the text from the start of the value to where the reader
// stopped. Exceptions other than ConvertError pass through to the caller.
template <typename Group>
Group ReadGroup(TokenReader& in, Group (*read)(TokenReader&), std::string_view key, std::string& bad) {
    const size_t from = in.Position();
    try {
        return read(in);
    } catch (const ConvertError&) {
        AddBad(bad, std::string(key) + " " + TextSince(in, from));
        return Group();
    }
}

// The template's body is in this source file, so other sources can link only against the types
// instantiated here. A further group type needs its own line.
template double ReadGroup(TokenReader&, double (*)(TokenReader&), std::string_view, std::string&);
template DateTime ReadGroup(TokenReader&, DateTime (*)(TokenReader&), std::string_view, std::string&);

// Starts after the "New" line, which the caller must already have taken. Unknown words are passed
// over one at a time, and the word after them is looked up in turn.
bool ReadItemKeys(TokenReader& in, ItemRecord& record, const NoteDef& defaultNote, int itemIndex,
                  std::vector<ReadProblem>& problems) {
    ItemReading reading{defaultNote, itemIndex, problems};
    std::string word;
    for (word = ReadWord(in); !word.empty() && word != "End"; word = ReadWord(in)) {
        if (const ItemKey* key = FindKey<ItemKey>(kItemKeys, word)) {
            key->Read(in, record, reading);
        }
    }
    // False means the words ran out before the closing "End". The record then holds what was read
    // up to that point.
    return word == "End";
}

void WriteItemBlock(TokenWriter& out, const ItemRecord& record, const FontDef& noteFont) {
    WriteQuotedLine(out, "New ", NameOf(record.Kind));
    // The item's category as one bit, so that each row needs a single test. A rate item, for
    // instance, gets CCY1, CCY2 and StrikePrice beside the common keys, but no URL or City.
    const uint8_t category = MaskOf(CategoryOf(record.Kind));
    for (const ItemKey& key : kItemKeys) {
        if (key.Write && (key.Categories & category) != 0) {
            key.Write(out, record, noteFont);
        }
    }
    out.Put("End\n");
}

std::string ItemRecordName(const ItemRecord& record) {
    return "item " + std::to_string(record.Number) + " (" + NameOf(record.Kind) + ")";
}

// Name, Color and Size replace the font's own only where they are set, but the four styles are
// copied in any case: lines with nothing but Bold make an italic font bold and upright.
void FontLines::ApplyTo(FontDef& font) const {
    font.Name = Name.value_or(font.Name);
    font.Color = Color.value_or(font.Color);
    font.Size = Size.value_or(font.Size);
    font.Bold = Bold;
    font.Italic = Italic;
    font.Underline = Underline;
    font.StrikeOut = StrikeOut;
}

// Sets each value, so applying the result to another font carries over all seven. The list is
// filled by position and must follow the order in which FontLines declares its members.
FontLines FontLines::Of(const FontDef& font) {
    return {font.Name, font.Color, font.Size, font.Bold, font.Italic, font.Underline, font.StrikeOut};
}

} // namespace vorda
