#pragma once

// The forms as start-up makes them, for widget tests of the program's wiring.

#include "app/ItemCreation.h"
#include "app/ProgramForms.h"
#include "base/DateTime.h"
#include "dialogs/CityPicker.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/Paths.h"
#include "support/FakeClockSetter.h"
#include "support/FakeSystemClock.h"
#include "support/QtTestApp.h"
#include "timezone/CityDatabase.h"

#include <QDialog>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace vorda {

#pragma once

// The forms as start-up makes them, over the shipped city database.
class ProgramFormsTest : public ::testing::Test {
protected:
    FakeSystemClock Clock;
    FakeClockSetter ClockSetting;
    ProgramForms Forms;
    MessageBoxScript Boxes;
    ModalDialogScript Dialogs;

    void SetUp() override {
        TestApp();
        LoadCities(FindDataFile(kCitiesFileName));
        ASSERT_GT(CityCount(), 20);
        Clock.Local = EncodeDate(2026, 12, 22) + EncodeTime(12, 0, 0, 0);
        CreateForms(Forms, Clock, ClockSetting);
        CreationDialogs().Pointer = [] { return QPoint(600, 300); };
    }
    void TearDown() override { DisconnectForms(); }

    // The picker answers OK with the first n database cities, as its OK button would.
    void PickerChooses(int n, bool* multiple = nullptr) {
        Dialogs.Push([n, multiple](QDialog& dialog) {
            auto* picker = qobject_cast<CityPicker*>(&dialog);
            if (picker == nullptr)
                return static_cast<int>(QDialog::Rejected);
            if (multiple)
                *multiple = picker->CityList->selectionMode() == QAbstractItemView::ExtendedSelection;
            picker->ChosenCount = n;
            for (int i = 0; i < n; ++i)
                picker->ChosenCities[i] = &Cities[i];
            return static_cast<int>(QDialog::Accepted);
        });
    }
};

} // namespace vorda
