#pragma once

// Widget tests of the alarm windows: the model fixture, an application, the
// shared player recording instead of sounding, message boxes answered by script.

#include "alarms/RecordingWaveOutput.h"
#include "model/FakeItemView.h"
#include "platform/MessageBox.h"
#include "support/QtTestApp.h"

#include <memory>

namespace vorda {

class AlarmUiFixture : public ModelFixture {
protected:
    std::vector<std::string> Sounds;
    std::unique_ptr<MessageBoxScript> Boxes;

    void SetUp() override {
        ModelFixture::SetUp();
        TestApp();
        WavePlayer::SetSharedOutput(std::make_unique<RecordingWaveOutput>(Sounds));
        WavePlayer::SetFileResolver(
            [](const std::string& name) { return std::string(VORDA_SOURCE_DIR "/data/") + name; });
        Boxes = std::make_unique<MessageBoxScript>();
    }
    void TearDown() override {
        Boxes.reset();
        WavePlayer::SetFileResolver(nullptr);
        WavePlayer::SetSharedOutput(std::make_unique<RecordingWaveOutput>(Sounds));
        ModelFixture::TearDown();
    }

    static AlarmDef Slot(DateTime due, bool alarm, bool countdown, DateTime countdownTime = DateTime(),
                         const std::u16string& message = u"") {
        AlarmDef slot;
        slot.InUse = true;
        slot.DueTime = due;
        slot.AlarmOn = alarm;
        slot.CountdownOn = countdown;
        slot.CountdownTime = countdownTime;
        slot.AlarmMsg = message;
        return slot;
    }

    // A Large clock at Sunday 2 June 2024, 09:30:00, in the given scheme.
    Item& NewClock(int scheme = 0) {
        Item* clock = List.CreateItem();
        clock->SetKind(ItemKind::Large);
        clock->SetColourScheme(ColourSchemes[scheme]);
        clock->LocalTime = EncodeDate(2024, 6, 2) + EncodeTime(9, 30, 0, 0);
        return *clock;
    }
};

} // namespace vorda
