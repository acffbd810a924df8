// Feeds arbitrary bytes to the settings reader, then checks that whatever the
// writer makes of the result reads back cleanly and, after a few rounds,
// into the same file.
#include "settings/StoringView.h"

#include "base/Tokens.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "settings/ProfileList.h"
#include "settings/SettingsApply.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsText.h"
#include "settings/SharedSettings.h"
#include "support/TestItemUi.h"
#include "timezone/CityTables.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vorda {

namespace {

// 2023-11-14 22:13:20 UTC. The clocks' time matters: alarms due by then fire while a file is read.
constexpr int64_t kNow = 1700000000;

// Settings of their own for each reading: one city, items in storing windows,
// the clocks at kNow.
class FreshModel {
public:
    FreshModel() {
        TokenReader cities("ct 0 \"Greenwich\" 0 0 0 0 0 0 0 0 0");
        List.Cities().Load(cities);
        List.SetUi(&Ui);
        Settings.Clock = [] { return kNow; };
        Time.UtcNow = UnixToDateTime(kNow);
    }
    ~FreshModel() {
        List.DestroyAllItems();
        List.SetUi(nullptr);
    }
    FreshModel(const FreshModel&) = delete;
    FreshModel& operator=(const FreshModel&) = delete;

    // The warnings of reading text (not printed: arbitrary input warns a lot).
    ReadWarnings Read(const std::string& text) {
        SettingsModel model = Parts();
        return ApplySettings(ReadSettings(text, Settings.DefaultNote), model);
    }
    std::string Text() { return SettingsText(Parts()); }

private:
    SettingsModel Parts() { return SettingsModel{Settings, Time, List, Profiles, nullptr}; }

    StoringFactory Factory;
    TestItemUi Ui{&Factory};
    Prefs Settings;
    SharedTimeValues Time;
    ItemList List{Settings, Time};
    ProfileList Profiles;
};

[[noreturn]] void Fail(const char* what, const std::string& text, const ReadWarnings& warnings = {}) {
    std::fprintf(stderr, "%s\n", what);
    for (const std::string& line : warnings) {
        std::fprintf(stderr, "  %s\n", line.c_str());
    }
    std::fprintf(stderr, "--- written file\n");
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::abort();
}

// Rounds of reading a written file and writing it again before it must stand
// still. A round may change what a file means: the writer puts every line in
// its canonical place (a user city after the clock that names it moves before
// it), a moment of day 0 counted back from midnight (-0.25) comes back counted
// forward (0.25), and a clock fires one due slot each time it is read: a round
// for each of its five slots at most, after which only a slot that is due again
// at once (a repeating countdown of no length) fires, the same way each time.
constexpr int kRounds = 10;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string written;
    {
        // Any bytes read without an error escaping: a bad value costs only itself.
        FreshModel model;
        model.Read(std::string(reinterpret_cast<const char*>(data), size));
        written = model.Text();
    }
    for (int round = 0;; ++round) {
        FreshModel model;
        const ReadWarnings warnings = model.Read(written);
        if (!warnings.empty()) {
            Fail("the reader refuses what the writer wrote:", written, warnings);
        }
        std::string again = model.Text();
        if (again == written) {
            return 0;
        }
        if (round == kRounds) {
            std::fprintf(stderr, "no fixpoint after %d rounds; the next round wrote:\n", kRounds);
            std::fwrite(again.data(), 1, again.size(), stderr);
            Fail("and the round before:", written);
        }
        written = std::move(again);
    }
}

} // namespace vorda
