/*
 * Pins down the text format of the settings from both sides: what the reader makes of good, odd
 * and broken input, and what the writer puts out for a given state. Read applies a text to the
 * shared model (List, Settings, Profiles, Cities, Rates) and SettingsText writes that model out,
 * so equal texts prove a round trip. ReadSettings and WriteSettings do the same through a
 * SettingsDocument and leave the model alone. kFullFile is the reference for both ways. TearDown
 * and SetUp between two reads give the second one a fresh model.
 */
#include "SettingsFixture.h"

#include "base/Tokens.h"
#include "settings/SettingsApply.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsText.h"

#include <functional>
#include <limits>
#include <regex>
#include <set>

namespace vorda {

namespace {

// Every kind of line the writer emits, in its canonical layout.
const std::string kFullFile = R"(AlwaysOnTop
HideAll
SerialID "1234567890123456"
TransactionID "user-42"
TimeServerNext 3 4 5 6 2026 12 22 
TimeServer "time.example.test"
TimeServerUpdate 2
AutoUpdateNext 0 0 0 0 2027 1 1 
AutoUpdateManual 1
ProxyHost  "proxy.local"
ProxyPort  3128
ProxyUser  "bob"
ProxyEnabled  1
ProxyAuto  0
LocalChangeTime 4102444800
RemoteChangeTime -5
LastVordaSync 3000000000
LastFXFetch  1700000001
ProfileCount  3
Profile "Default" 1
Profile "Work" 3
CurrProfile "Work"
DefaultNote
 Text "default &#233;"
 Color 8454143
 Font
  Name "Liberation Sans"
  Size 10
  Color 255
  Italic
 End
End
DisableInternet
FeedURL "http://example.test/rss?a=1&#38;b=&#34;2&#34;"
FeedURL "http://second.test/"
FXCCY "EUR" "USD" 1.081200 46000.000000
FXCCY "EUR" "JPY" 160.500000 46001.000000
City "Home Town" 1.500 5 7 3 5 7 10
City "Caf&#233; City" -3.250 0 0 0 0 0 0
New "Large"
 X  100
 Y  -20
 ColorName  "Umi"
 City  "Home Town"
 Format  3
  AttachNote
   Text "plain note"
   Color 16777088
  End
  AttachNote
   Text "bold &#38; big&#10;second line"
   Color 65280
   Font
    Name "Liberation Serif"
    Size 14
    Color -2147483640
    Bold
    Underline
    StrikeOut
   End
  End
 XLU 2
  Label "My &#34;label&#34;"
 Alarm 0
  CountdownOn  1
  CountdownRepeat  0
  CountdownTime 18 0 0 0 
  CountdownDate 2025 12 8 
  CountdownSet  600
  AlarmOn  1
  AlarmTime 7 30 0 0 
  AlarmDate 2025 12 1 
  AlarmDays  31
  AlarmMsg "Wake &#8364; up"
  AlarmFile "/home/u/alarm1.wav"
  DueTime  46000.500000
 End
 Alarm 4
  CountdownOn  0
  CountdownRepeat  1
  CountdownTime 0 0 0 0 
  CountdownDate 1899 12 30 
  CountdownSet  0
  AlarmOn  0
  AlarmTime 23 59 59 0 
  AlarmDate 2030 6 15 
  AlarmDays  0
  AlarmMsg ""
  AlarmFile ""
  DueTime  0.000000
 End
End
New "FeedMedium"
 X  5
 Y  6
 ColorName  "LipStick"
 Font
  Name "Arial"
  Size 9
  Color 128
 End
 FeedTitlesOnly  0
 URL "http://feeds.test/a&#38;b"
End
New "FXRATE"
 X  0
 Y  0
 ColorName  "2001"
 CCY1 "EUR"
 CCY2 "GBP"
 StrikePrice  0.875000
End
New "Logo"
 X  1
 Y  2
 ColorName  "LipStick"
 Height 86
 Logo "White"
End
New "Small"
 X  3
 Y  4
 ColorName  "1984"
 City  "Exercise Time"
 Format  2
End
)";

TEST_F(SettingsFixture, FullFileReadsAndWritesBackInTheSameLayout) {
    Read(kFullFile);
    // The comparison is byte for byte, so the order of the keys, the indents and the double spaces
    // are part of what is tested.
    EXPECT_EQ(SettingsText(), kFullFile);

    ASSERT_EQ(List.Count(), 5);
    const Item& clock = *List[0];
    // Comparing addresses, not names, shows which of two cities called "Home Town" was taken.
    EXPECT_EQ(clock.City, &Cities.UserCity(0)) << "a user city wins over a database city of the same name";
    EXPECT_EQ(clock.Alarms[0].AlarmTime, EncodeDate(2025, 12, 1) + EncodeTime(7, 30, 0, 0));
    // The file lists slots 0 and 4 only; a slot without a block stays unused.
    EXPECT_FALSE(clock.Alarms[1].InUse);
    // Nothing but the city name "Exercise Time" marks this clock in the file.
    EXPECT_TRUE(List[4]->ExerciseClock);
    EXPECT_FALSE(ViewOf(clock).Shown) << "Hide All is on";
    EXPECT_EQ(Settings.Connection.ProxyPort, 3128);
    EXPECT_TRUE(Settings.DisableInternet);
    EXPECT_EQ(Profiles.CurrentProfile, "Work");
    EXPECT_FALSE(Settings.Changed) << "reading marks no change";
}

TEST_F(SettingsFixture, ProfileAndSyncFilesHoldTheirPartsOnly) {
    Read(kFullFile);
    const std::string items = ProfileText();
    // A profile file is the end of the full file from the first item on, without the user cities.
    EXPECT_EQ(items, kFullFile.substr(kFullFile.find("New \"Large\"")));

    // The copy for the service starts earlier, at the user cities, because another machine would
    // not know them. The search finds the city's own line, as the items have two spaces after
    // City.
    EXPECT_EQ(SyncCopyText(), kFullFile.substr(kFullFile.find("City \"Home Town\"")));

    // Only the items go. Settings, profiles and user cities stay, so reading the items alone
    // completes the full text again, with each clock finding its city.
    List.DestroyAllItems();
    Read(items);
    EXPECT_EQ(SettingsText(), kFullFile);
}

// The reader and writer alone: the file read into a document and written again
// comes back byte for byte, and reading touches nothing of the program.
TEST_F(SettingsFixture, DocumentOfTheFullFileWritesItBackAndAppliesNothing) {
    const SettingsDocument document = ReadSettings(kFullFile);
    EXPECT_EQ(WriteSettings(document), kFullFile);
    // The document gives the same two partial texts as the model does in the test above, each
    // chosen by its LayoutSource.
    EXPECT_EQ(WriteLayout(document, LayoutSource::ProfileFile), kFullFile.substr(kFullFile.find("New \"Large\"")));
    EXPECT_EQ(WriteLayout(document, LayoutSource::ServiceCopy), kFullFile.substr(kFullFile.find("City \"Home Town\"")));
    // From here on the model must still be as SetUp left it: the document was read but never
    // applied.
    EXPECT_EQ(List.Count(), 0);
    EXPECT_EQ(Cities.UserCityCount(), 0);
    EXPECT_TRUE(Profiles.Entries().empty());
    EXPECT_TRUE(Settings.ServiceId.empty());
    EXPECT_FALSE(Settings.AlwaysOnTop);
    EXPECT_TRUE(Rates.List.empty());

    ASSERT_EQ(document.Items.size(), 5u);
    EXPECT_EQ(document.Value<std::string>("TransactionID"), "user-42");
    // The document keeps city names as text; looking them up is left to the step that applies it.
    EXPECT_EQ(document.Items[0].CityNames, std::vector<std::string>{"Home Town"});
    EXPECT_EQ(document.Items[2].Ccy2, "GBP");
}

// Every key of the table that is written reads back into the value it was made from.
TEST_F(SettingsFixture, EveryWrittenKeyOfTheTableReadsBack) {
    Prefs& prefs = Settings;
    prefs.TimeServerUpdate = 3; // the schedule's keys are written only with one
    prefs.TimeServerNext = EncodeDate(2030, 4, 5) + EncodeTime(6, 7, 8, 0);
    // Flags such as AlwaysOnTop have a line only while they are on, so they are switched on here
    // to be written at all.
    prefs.AlwaysOnTop = prefs.DisableInternet = prefs.NoTrayMessageOff = prefs.PlacementMessageOff = true;
    prefs.SnoozeMinutes = 15;
    prefs.ServiceId = "id";
    prefs.Connection.ProxyEnabled = true;
    prefs.LocalChangeTime = -7;
    Time.HideAll = true;
    const SettingsDocument made = MakeSettingsDocument(Files->Model());
    const SettingsDocument read = ReadSettings(WriteSettings(made));
    const auto keys = SettingsKeys();
    // Values runs parallel to the key table, so one index serves the table and both documents.
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(std::string(keys[i].Name));
        // A key takes part if it has a field and is not marked Written::Never. For the others
        // nothing may appear in the text that was read back.
        if (keys[i].Field && keys[i].When != Written::Never) {
            // Without this check two missing values would compare equal below, and a key the
            // writer forgot would pass.
            ASSERT_TRUE(made.Values[i].has_value());
            EXPECT_EQ(read.Values[i], made.Values[i]);
        } else {
            EXPECT_FALSE(read.Values[i].has_value());
        }
    }
}

// Reader behaviour that matters, each from a small file.
TEST_F(SettingsFixture, ReaderQuirks) {
    struct Case {
        const char* Name;
        std::string File;
        // Gets the fixture as a parameter, so the rows need no capture and look at the state after
        // their own file was read.
        std::function<void(SettingsFixture&)> Check;
    };
    // Some rows need their numbers traced. Dates count days from 1899-12-30, so 29 December is -1;
    // its 06:00 adds a quarter day to the size of the number, giving -1.25 and not -0.75.
    // ProfileCount 4294967297 is 2 to the power 32 plus 1 and would shrink to 1 in 32 bits; the
    // highest profile number, 7, plus one gives 8 instead. In the negative case, 4 plus one gives
    // 5.
    const Case cases[] = {
        {"empty file: no items, no profiles, defaults", "",
         [](SettingsFixture& f) {
             EXPECT_EQ(f.List.Count(), 0);
             EXPECT_TRUE(f.Profiles.Entries().empty());
             EXPECT_TRUE(f.Settings.Connection.ProxyAuto);
             // The same colour as 16777088, the decimal form used in the files.
             EXPECT_EQ(f.Settings.DefaultNote.Color, 0xFFFF80);
         }},
        {"last block without End is finished and shown", "New \"Medium\" X 7 City \"Home Town\"",
         [](SettingsFixture& f) {
             // The text ends inside the item; the clock must still be completed, with its city
             // found and its window shown.
             ASSERT_EQ(f.List.Count(), 1);
             EXPECT_EQ(f.List[0]->Kind, ItemKind::Medium);
             EXPECT_EQ(f.List[0]->CityName(), "Home Town");
             EXPECT_TRUE(f.ViewOf(*f.List[0]).Shown);
         }},
        {"AlwaysOnTop twice is off", "AlwaysOnTop AlwaysOnTop",
         [](SettingsFixture& f) { EXPECT_FALSE(f.Settings.AlwaysOnTop); }},
        {"unknown kind and Unknown make Large clocks", "New \"large\" End New \"Unknown\" End New \"\" End",
         [](SettingsFixture& f) {
             ASSERT_EQ(f.List.Count(), 3);
             for (int i = 0; i < 3; ++i) {
                 // Kind names are matched letter for letter, so "large" is as unknown as any other
                 // word and becomes a Large clock only by the fallback.
                 EXPECT_EQ(f.List[i]->Kind, ItemKind::Large);
             }
         }},
        {"alarm slot 7 changes no alarm, the rest of the item stays",
         "New \"Large\" Alarm 7 AlarmOn 1 AlarmMsg \"x\" End City \"Home Town\" Format 2 End",
         [](SettingsFixture& f) {
             ASSERT_EQ(f.List.Count(), 1);
             for (const AlarmDef& a : f.List[0]->Alarms) {
                 // Comparing each slot with a fresh AlarmDef shows that the values meant for slot
                 // 7 did not land in another one.
                 EXPECT_EQ(a, AlarmDef{});
             }
             EXPECT_EQ(f.List[0]->CityName(), "Home Town");
             EXPECT_EQ(f.ViewOf(*f.List[0]).FormatNumber, 2);
         }},
        {"time and date lines are summed into one value",
         "New \"Large\" Alarm 1 AlarmDate 2024 2 29 AlarmTime 12 0 0 0 End End",
         [](SettingsFixture& f) {
             // Noon is half a day, hence 0.5. The date line comes before the time line here, and
             // the sum is the same either way.
             EXPECT_EQ(f.List[0]->Alarms[1].AlarmTime, EncodeDate(2024, 2, 29) + 0.5);
             EXPECT_TRUE(f.List[0]->Alarms[1].InUse);
         }},
        {"a moment before 1899-12-30 counts its time forward from that day's midnight",
         "New \"Large\" Alarm 1 AlarmTime 6 0 0 0 AlarmDate 1899 12 29 End End",
         [](SettingsFixture& f) { EXPECT_EQ(f.List[0]->Alarms[1].AlarmTime, DateTime(-1.25)); }},
        {"names that match nothing change nothing", "New \"Large\" ColorName \"umi\" City \"Atlantis\" End",
         [](SettingsFixture& f) {
             // Scheme names are matched letter for letter, so "umi" is not "Umi" and the clock
             // keeps the first scheme.
             EXPECT_EQ(f.List[0]->Colours.Name, ColourSchemes[0].Name);
             EXPECT_EQ(f.List[0]->CityName(), "Greenwich");
         }},
        {"a quoted value after an unknown key is read as loose words",
         "Mystery \"a ShowAbout b\" New \"Large\" Weird \"q X 9 q\" End",
         [](SettingsFixture& f) {
             // An unknown key does not take its value with it. The words between the quotes are
             // then read as keys of their own, so ShowAbout takes effect here and X 9 sets the
             // position in the item.
             EXPECT_TRUE(f.Settings.ShowAboutPending);
             EXPECT_EQ(f.ViewOf(*f.List[0]).X, 9);
         }},
        {"keys read but never written",
         "ShowAbout ShowHelp ProxyPassword \"s3cret\" New \"Large\" ShowCity Note \"hi\" End",
         [](SettingsFixture& f) {
             EXPECT_TRUE(f.Settings.ShowAboutPending);
             EXPECT_TRUE(f.Settings.ShowHelpPending);
             EXPECT_EQ(f.Settings.Connection.ProxyPassword, "s3cret");
             const auto& notes = f.ViewOf(*f.List[0]).Notes;
             // The old Note key makes a note of its own, with a default font and colour, as it
             // carries only a text.
             ASSERT_EQ(notes.size(), 1u);
             EXPECT_EQ(notes[0].Text, u"hi");
             EXPECT_EQ(notes[0].Font, FontDef{});
             EXPECT_EQ(notes[0].Color, 0xFFFF80);
         }},
        {"a note without font takes the default note's font",
         "DefaultNote Font Name \"Mono\" Size 20 End End New \"Large\" AttachNote Text \"n\" End End",
         [](SettingsFixture& f) {
             // The default note's block comes earlier in the file, so its font is known by the
             // time the clock's note needs one.
             EXPECT_EQ(f.ViewOf(*f.List[0]).Notes.at(0).Font.Name, "Mono");
             EXPECT_EQ(f.ViewOf(*f.List[0]).Notes.at(0).Font.Size, 20);
         }},
        {"a font block for a window without its own font is dropped",
         "New \"Large\" Font Name \"X\" End City \"Home Town\" End",
         [](SettingsFixture& f) {
             EXPECT_FALSE(f.ViewOf(*f.List[0]).Font.has_value());
             // The city after the dropped block is still read, so the End of the font did not
             // close the item.
             EXPECT_EQ(f.List[0]->CityName(), "Home Town");
         }},
        {"CurrProfile naming none keeps the last one read", "Profile \"A\" 1 Profile \"B\" 2 CurrProfile \"C\"",
         [](SettingsFixture& f) {
             // Profile "B" was read last, so it becomes the current one, and the user gets a
             // single notice about it.
             EXPECT_EQ(f.Profiles.CurrentProfile, "B");
             EXPECT_EQ(f.Notices, std::vector<std::string>{kProfileNotFound});
         }},
        {"CurrProfile ignores letter case and keeps the text",
         "Profile \"Work\" 1 Profile \"B\" 2 CurrProfile \"WORK\"",
         [](SettingsFixture& f) {
             EXPECT_EQ(f.Profiles.CurrentProfile, "WORK");
             // Index 0 is "Work": the match ignores case although the text kept is the one from
             // CurrProfile.
             EXPECT_EQ(f.Profiles.CheckedIndex(), 0);
         }},
        {"CurrProfile ignores letter case beyond ASCII too",
         "Profile \"&#201;t&#233;\" 1 Profile \"B\" 2 CurrProfile \"&#233;T&#201;\"",
         [](SettingsFixture& f) {
             // The character codes 201 and 233 are the capital and small e with acute, swapped
             // between the two names.
             EXPECT_EQ(f.Profiles.CheckedIndex(), 0);
             EXPECT_TRUE(f.Notices.empty());
         }},
        {"ProfileCount beyond 32 bits: the highest number in use plus one",
         "ProfileCount 4294967297 Profile \"A\" 1 Profile \"B\" 7 Profile \"C\" 3",
         [](SettingsFixture& f) { EXPECT_EQ(f.Settings.ProfileCount, 8); }},
        {"ProfileCount far below 32 bits likewise", "Profile \"A\" 4 ProfileCount -99999999999",
         [](SettingsFixture& f) { EXPECT_EQ(f.Settings.ProfileCount, 5); }},
        {"transparency outside 0..3 is ignored", "New \"Large\" XLU 9 End",
         [](SettingsFixture& f) { EXPECT_EQ(f.ViewOf(*f.List[0]).Level, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        // Notices is emptied by hand, so that a message from an earlier row can't be taken for one
        // of this row.
        Notices.clear();
        Read(c.File);
        c.Check(*this);
    }
}

// Settings written with the previous city database: a clock of a respelt or
// dropped city gets the city that stands for it now and is saved under the new
// name; a name that is neither a city nor an alias still leaves the clock at
// the first city.
TEST_F(SettingsFixture, ClocksOfRetiredCityNamesGetTheCityStandingForThem) {
    // Uses the city data from the source tree, because the test is about the names in it.
    Cities.Load(std::string(VORDA_SOURCE_DIR) + "/data/cities.dat");
    // Shown of the last row points into the name of the first loaded city, so the table can be
    // built only after Load.
    const struct {
        const char* Saved;
        const char* Shown;
    } clocks[] = {{"Sao Paulo", "S\xC3\xA3o Paulo"},
                  {"Bogota", "Bogot\xC3\xA1"},
                  {"Rangoon", "Yangon"},
                  {"Brooklyn", "New York"},
                  {"Atlantis", Cities.City(0).Name.c_str()}};
    std::string text;
    for (const auto& c : clocks)
        text += "New \"Large\" City \"" + std::string(c.Saved) + "\" End\n";
    Read(text);
    ASSERT_EQ(List.Count(), 5);
    std::string saved = SettingsText();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(clocks[i].Saved);
        EXPECT_EQ(List[i]->CityName(), clocks[i].Shown);
        // The expected name goes through the writer's own quoting, since letters beyond ASCII are
        // stored as character codes: an a with tilde becomes "&#227;".
        TokenWriter name;
        WriteQuotedAnsi(name, clocks[i].Shown);
        EXPECT_NE(saved.find("City  " + name.Text()), std::string::npos) << saved;
    }
    EXPECT_EQ(saved.find("Sao Paulo"), std::string::npos);
}

// A date or time out of range costs only its own slot: that slot has no alarm,
// one line names it, the rest of the file is read, and what is written then
// reads back cleanly.
TEST_F(SettingsFixture, OutOfRangeAlarmValueLeavesThatSlotWithNoAlarm) {
    // Time and date lines are added up. In the last row each 9999 12 31 is in range by itself, at
    // 2958465 days, but the sum of the two is not, so the warning names the sum and no single key.
    const struct {
        const char* Slot; // the keys of "Alarm 2" of a Home Town clock
        const char* Named;
    } cases[] = {
        {"AlarmOn 1 AlarmTime 25 0 0 0 AlarmDate 2026 1 5", "AlarmTime 25 0 0 0"},
        {"AlarmOn 1 AlarmDate 2099 13 45", "AlarmDate 2099 13 45"},
        {"AlarmOn 1 AlarmDays 127 AlarmDate -17 6 18", "AlarmDate -17 6 18"},
        // A repeating alarm due before year 1 would fire while the file is read and take that moment as its date.
        {"AlarmOn 1 AlarmDays 127 AlarmTime 6 0 0 0 AlarmDate 2026 1 5 DueTime -700000.0", "DueTime -700000.0"},
        {"CountdownOn 1 CountdownSet 60 DueTime 345E12", "DueTime 345E12"},
        {"CountdownOn 1 CountdownRepeat 1 DueTime nan", "DueTime nan"},
        {"CountdownOn 1 CountdownTime 0 0 0 0 CountdownDate 10000 1 1", "CountdownDate 10000 1 1"},
        {"AlarmOn 1 AlarmDate 9999 12 31 AlarmDate 9999 12 31", "the sum of its time and date lines"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Slot);
        TearDown();
        SetUp();
        // Fixes the present moment, on which both the firing of alarms and the countdown text
        // checked below depend.
        Time.UtcNow = EncodeDate(2026, 1, 5) + EncodeTime(12, 0, 0, 0);
        // Something valid follows the bad value at each level: a message in the same slot, an
        // alarm in the next slot and a key after the item.
        const std::string text(
            std::string("New \"Large\" City \"Home Town\" Alarm 2 ") + c.Slot +
            " AlarmMsg \"kept\" End Alarm 3 AlarmOn 1 AlarmDate 2030 1 1 DueTime 47484 End End ProxyHost \"read on\"");
        const ReadWarnings warnings = Read(text);
        // The warning counts slots from 1, so the block "Alarm 2" is called Alarm 3. Comparing the
        // whole list also rules out a second warning.
        EXPECT_EQ(warnings, ReadWarnings{std::string("Settings: item 1 (Large, Home Town), Alarm 3: ") + c.Named +
                                         " is out of range; this slot has no alarm"});
        ASSERT_EQ(List.Count(), 1);
        const AlarmDef& bad = List[0]->Alarms[2];
        // The slot stays in use with both switches off, so its message is not lost with the alarm.
        EXPECT_TRUE(bad.InUse);
        EXPECT_FALSE(bad.AlarmOn || bad.CountdownOn);
        EXPECT_EQ(bad.AlarmMsg, u"kept");
        EXPECT_TRUE(List[0]->Alarms[3].AlarmOn) << "the next slot is read";
        EXPECT_EQ(Settings.Connection.ProxyHost, "read on");
        // From noon on 5 January 2026 to midnight on 1 January 2030 it is 1456 days and 12 hours.
        // The 11 hours shown fit a Home Town clock one hour ahead of UTC.
        EXPECT_EQ(ViewOf(*List[0]).AlarmText, "1456 Days, 11 Hours, 0 Minutes") << "the next alarm counts down";

        const std::string saved = SettingsText();
        TearDown();
        SetUp();
        // What is written after the repair must read without a warning and come out the same
        // again, so the warning appears once and not at each start.
        EXPECT_EQ(Read(saved), ReadWarnings{}) << saved;
        EXPECT_EQ(SettingsText(), saved);
    }
}

TEST_F(SettingsFixture, OutOfRangeGlobalTimeKeepsItsDefaultAndReadsOn) {
    // Sets a known date first, so the check below can tell "left alone" from "overwritten".
    const DateTime start = Settings.AutoUpdateNext = EncodeDate(2026, 1, 5);
    // The four time numbers are fine and 30 February is not. The warning quotes only the date
    // part, and the key after it is still read.
    EXPECT_EQ(Read("AutoUpdateNext 0 0 0 0 2026 2 30 TransactionID \"read on\""),
              ReadWarnings{"Settings: AutoUpdateNext 2026 2 30 is out of range; it is not used"});
    EXPECT_EQ(Settings.AutoUpdateNext, start);
    EXPECT_EQ(Settings.ServiceId, "read on");
}

// Whatever the model holds, the writer writes nothing its reader refuses.
TEST_F(SettingsFixture, WriterWritesOnlyDatesTheReaderTakes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Settings.TimeServerUpdate = 1;
    Settings.TimeServerNext = DateTime(nan);
    // Day -700000 lies before year 1, which begins about 693,600 days before 1899-12-30.
    Settings.AutoUpdateNext = DateTime(-700000);
    Item& clock = *List.CreateItem();
    clock.SetKind(ItemKind::Large);
    AlarmDef& repeating = clock.Alarms[0];
    repeating.InUse = repeating.AlarmOn = true;
    repeating.AlarmDays = 0x7F;
    repeating.AlarmTime = DateTime(-700000); // a due moment before year 1, taken as the date of the last firing
    // The due time is valid, so only the alarm time can be the reason for this slot to be switched
    // off.
    repeating.DueTime = EncodeDate(2026, 1, 6);
    AlarmDef& countdown = clock.Alarms[1];
    countdown.InUse = countdown.CountdownOn = true;
    countdown.CountdownTime = countdown.DueTime = DateTime(345e12);
    AlarmDef& late = clock.Alarms[2];
    late.InUse = late.AlarmOn = true;
    // A billionth of a day is less than a tenth of a millisecond, so this lies just past the last
    // millisecond of the year 9999.
    late.AlarmTime = late.DueTime = EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 999) + 1e-9;

    const std::string saved = SettingsText();
    TearDown();
    SetUp();
    EXPECT_EQ(Read(saved), ReadWarnings{}) << saved;
    ASSERT_EQ(List.Count(), 1);
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(List[0]->Alarms[slot].InUse);
        // The writer gives up the alarm or countdown rather than write a date the reader would
        // refuse, while the slot itself stays in use.
        EXPECT_FALSE(List[0]->Alarms[slot].AlarmOn || List[0]->Alarms[slot].CountdownOn);
    }
}

TEST_F(SettingsFixture, ItemBeyondTheLimitLeavesNoTrace) {
    std::string file;
    for (int i = 0; i < kMaxItems; ++i) {
        // Each clock gets its own index as X, so the last one can be told from the item that is
        // refused.
        file += "New \"Small\" X " + std::to_string(i) + " End\n";
    }
    // The refused item is full of nested blocks. The reader has to match the End of the font,
    // note, alarm and item correctly to reach TransactionID as a key of the file.
    file += "New \"Large\" City \"Home Town\" AttachNote Text \"n\" Font Name \"F\" End End "
            "Label \"L\" Alarm 0 AlarmOn 1 End End\n"
            "TransactionID \"after\"\n";
    Read(file);
    EXPECT_EQ(List.Count(), kMaxItems);
    EXPECT_EQ(Notices, std::vector<std::string>{kTooManyClocks});
    EXPECT_EQ(Cities.UserCityCount(), 0);
    EXPECT_EQ(Settings.ServiceId, "after");
    // The keys of the refused item must not have been applied to the last clock that was accepted.
    EXPECT_EQ(ViewOf(*List[kMaxItems - 1]).X, kMaxItems - 1);
}

TEST_F(SettingsFixture, WriterConditions) {
    // Manual schedule: the server lines are left out, so the server is back at its default next time.
    Settings.TimeServer = "chosen.test";
    Settings.ServiceId.clear();
    const std::string text = SettingsText();
    // The search is for the bare word, so it rules out TimeServerNext and TimeServerUpdate as
    // well.
    EXPECT_EQ(text.find("TimeServer"), std::string::npos);
    EXPECT_EQ(text.find("TransactionID"), std::string::npos);
    EXPECT_EQ(text.find("AlwaysOnTop"), std::string::npos);
    EXPECT_EQ(text.find("DisableInternet"), std::string::npos);
    // Not all keys are left out at their defaults: ProxyAuto is written when it is on, and
    // CurrProfile even when there is no profile.
    EXPECT_NE(text.find("ProxyAuto  1\n"), std::string::npos);
    EXPECT_NE(text.find("CurrProfile \"\"\n"), std::string::npos);
    // Four groups of four digits, none starting with zero, as each group is a number from 1000 to
    // 9999.
    EXPECT_TRUE(
        std::regex_search(text, std::regex("^SerialID \"[1-9][0-9]{3}[1-9][0-9]{3}[1-9][0-9]{3}[1-9][0-9]{3}\"\n")));
    EXPECT_EQ(SettingsText(), text) << "the installation ID is made once";
}

// The snooze length and the silenced no-tray and placement messages are written only once chosen,
// and a version that does not know their keys reads past them: with the names
// unknown, the file reads as if the lines were not there.
TEST_F(SettingsFixture, NoticeChoicesAreWrittenOnceChosenAndReadPastByVersionsWithoutThem) {
    EXPECT_EQ(SettingsText().find("Snooze"), std::string::npos);
    EXPECT_EQ(SettingsText().find("NoTray"), std::string::npos);
    EXPECT_EQ(SettingsText().find("Placement"), std::string::npos);
    Settings.SnoozeMinutes = 10;
    Settings.NoTrayMessageOff = true;
    Settings.PlacementMessageOff = true;
    const std::string text = SettingsText();
    // The three lines must stand together in this order, and the two flags are written without a
    // value.
    EXPECT_NE(text.find("\nSnoozeMinutes 10\nNoTrayMessageOff\nPlacementMessageOff\n"), std::string::npos) << text;

    // LastFXFetch follows the three lines to show that the reader finds its way back to a key it
    // knows.
    const std::string withThem =
        kFullFile + "SnoozeMinutes 15\nNoTrayMessageOff\nPlacementMessageOff\nLastFXFetch  17\n";
    // In the replacement "$&" stands for the matched text, so SnoozeMinutes becomes
    // LaterSnoozeMinutes, a name no reader knows. Its 15 is then a loose word that must be passed
    // over too.
    const std::string unknownToIt =
        std::regex_replace(withThem, std::regex("SnoozeMinutes|NoTrayMessageOff|PlacementMessageOff"), "Later$&");
    const std::string without = kFullFile + "LastFXFetch  17\n";
    EXPECT_EQ(WriteSettings(ReadSettings(unknownToIt)), WriteSettings(ReadSettings(without)));
    const SettingsDocument read = ReadSettings(withThem);
    EXPECT_EQ(read.Value<int64_t>("SnoozeMinutes"), 15);
    EXPECT_EQ(read.Value<bool>("NoTrayMessageOff"), true);
    EXPECT_EQ(read.Value<bool>("PlacementMessageOff"), true);
}

TEST_F(SettingsFixture, RatesReadWithoutARateStoreAreWrittenBack) {
    WithoutRateStore();
    Read("FXCCY \"EUR\" \"USD\" 1.0 46000.0 FXCCY \"EUR\" \"JPY\" 160.5 46001.0 FXCCY \"EUR\" \"USD\" 1.25 46002.0");
    // The leading End ties the first rate to the block before it, so a third FXCCY line could not
    // go unnoticed.
    const std::string rates = "End\nFXCCY \"EUR\" \"USD\" 1.250000 46002.000000\n"
                              "FXCCY \"EUR\" \"JPY\" 160.500000 46001.000000\n";
    const std::string text = SettingsText();
    // Checked first because the sizes are unsigned: with a shorter text the subtraction below
    // would wrap round to a huge position.
    ASSERT_GE(text.size(), rates.size());
    // The pair EUR and USD keeps its first place in the list but has the rate and date of its
    // second line, 1.25 and 46002.
    EXPECT_EQ(text.substr(text.size() - rates.size()), rates) << "a later line of a pair replaces the earlier one";
}

TEST_F(SettingsFixture, InstallationIdsAreFourNumbersFrom1000To9999) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string id = MakeInstallationId();
        ASSERT_EQ(id.size(), 16u);
        // Cuts the 16 digits into four numbers: part 2, for example, starts at position 8.
        for (std::size_t part = 0; part < 4; ++part) {
            const int n = std::stoi(id.substr(part * 4, 4));
            EXPECT_GE(n, 1000);
            EXPECT_LE(n, 9999);
        }
        seen.insert(id);
    }
    // With 9000 values for each of the four parts, 50 draws should practically all differ; the
    // limit of 45 leaves room for chance without letting a repeating source pass.
    EXPECT_GT(seen.size(), 45u) << "drawn from the random source, not from the clock";
}

} // namespace

TEST(SameTextIgnoringCase, LetterCaseOfAnyScript) {
    // Some strings are split in two because a hex escape goes on for as long as hex digits follow:
    // with the "e" directly behind \x9F, the compiler would take it as part of the number.
    const struct {
        const char* A;
        const char* B;
        bool Same;
    } cases[] = {
        {"Work", "wORK", true},
        {"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", true},               // Été, éTÉ
        {"\xD0\x96\xD0\xB8\xD0\xB2", "\xD0\xB6\xD0\x98\xD0\x92", true}, // Жив, жИВ
        {"\xCE\xA3\xCE\xBF\xCF\x82", "\xCF\x83\xCE\x9F\xCE\xA3", true}, // Σος, σΟΣ (final sigma)
        {"Stra\xC3\x9F"
         "e",
         "STRA\xE1\xBA\x9E"
         "E",
         true},                              // ß and capital ẞ
        {"\xC3\xA9t\xC3\xA9", "ete", false}, // accents count
        {"Work", "Works", false},
        {"a\xFF", "A\xFF", true}, // a stray byte equals itself
        {"a\xFF", "a\xFE", false},
        {"\xC3", "\xC3\xA9", false}, // a cut sequence
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.A) + " / " + c.B);
        EXPECT_EQ(SameTextIgnoringCase(c.A, c.B), c.Same);
        // The comparison must not depend on the order of the texts. This matters most where one is
        // shorter, as with the cut sequence or "Work" and "Works".
        EXPECT_EQ(SameTextIgnoringCase(c.B, c.A), c.Same);
    }
}

} // namespace vorda
