// Feeds arbitrary bytes to the settings reader, then checks that what the
// writer makes of the result reads back into the same file.
#include "settings/StoringView.h"

#include "model/ItemHooks.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "model/Vorda.h"
#include "settings/ProfileList.h"
#include "settings/SettingsFile.h"
#include "timezone/CityDatabase.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Reset() {
    Items().DestroyAllItems();
    Profiles().Clear();
    ClearUserCities();
    ThePrefs() = Prefs{};
    ThePrefs().Clock = [] { return int64_t{1700000000}; };
    SharedTime() = SharedTimeValues{};
}

// Date-times are read as the sum of a time and a date group; sums before
// 1899-12-30 or past year 9999 have no groups that read back the same, so such
// a file is only checked to read without harm.
bool DateTimesWritable() {
    const TDateTime last = EncodeDate(9999, 12, 31);
    for (const TDateTime t : {ThePrefs().TimeServerNext, ThePrefs().AutoUpdateNext}) {
        if (!(t >= 0 && t < last)) {
            return false;
        }
    }
    for (int i = 0; i < Items().Count(); ++i) {
        for (const AlarmDef& a : Items()[i]->Alarms) {
            for (const TDateTime t : {a.AlarmTime, a.CountdownTime}) {
                if (!(t >= 0 && t < last)) {
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        TokenReader cities("ct 0 \"Greenwich\" 0 0 0 0 0 0 0 0 0");
        LoadCities(cities);
        static StoringFactory factory;
        Hooks().Factory = &factory;
        return true;
    }();
    (void)once;
    Reset();
    TokenReader in(std::string(reinterpret_cast<const char*>(data), size));
    // A reading stopped by an error (a date out of range, a city rule that
    // cannot be evaluated) only has to end without harm.
    try {
        ReadSettings(in);
    } catch (const std::exception&) {
        return 0;
    }
    if (!DateTimesWritable()) {
        return 0;
    }
    // The writer puts every line in its canonical place, which may change what
    // an odd file means (a user city after the clock that names it). From then
    // on a written file reads back into itself.
    std::string canonical = SettingsText();
    Reset();
    TokenReader first(canonical);
    try {
        ReadSettings(first);
    } catch (const std::exception&) {
        return 0;
    }
    canonical = SettingsText();
    Reset();
    TokenReader again(canonical);
    try {
        ReadSettings(again);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "written file does not read back: %s\n", e.what());
        std::fwrite(canonical.data(), 1, canonical.size(), stderr);
        std::abort();
    }
    const std::string second = SettingsText();
    if (second != canonical) {
        std::fprintf(stderr, "not a fixpoint:\n--- first\n");
        std::fwrite(canonical.data(), 1, canonical.size(), stderr);
        std::fprintf(stderr, "\n--- second\n");
        std::fwrite(second.data(), 1, second.size(), stderr);
        std::abort();
    }
    return 0;
}
