#pragma once

// The program as start-up makes it, for widget tests of its wiring.

#include "app/Program.h"
#include "base/DateTime.h"
#include "dialogs/CityPicker.h"
#include "model/Item.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/Paths.h"
#include "support/FakeClockSetter.h"
#include "support/FakeSystemClock.h"
#include "support/QtTestApp.h"
#include "timezone/CityTables.h"
#include "windows/ItemWindow.h"

#include <QAction>
#include <QCursor>
#include <QDialog>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace vorda {

// The program as start-up makes it, over the shipped city database.
class ProgramTest : public ::testing::Test {
protected:
    FakeSystemClock Clock;
    FakeClockSetter ClockSetting;
    std::unique_ptr<CityTables> ReadCities = std::make_unique<CityTables>();
    CityTables& Cities = *ReadCities; // the program's once it is made
    std::unique_ptr<Program> Vorda;
    MessageBoxScript Boxes;
    ModalDialogScript Dialogs;

    void SetUp() override {
        TestApp();
        Cities.Load(FindDataFile(kCitiesFileName));
        ASSERT_GT(Cities.CityCount(), 20);
        Clock.Local = EncodeDate(2026, 12, 22) + EncodeTime(12, 0, 0, 0);
        Vorda = std::make_unique<Program>(Clock, ClockSetting, std::move(ReadCities));
        QCursor::setPos(600, 300);
    }
    void TearDown() override { Vorda.reset(); }

    // Chooses an entry of the item window's menu.
    static void Command(Item& item, const char* entry) {
        static_cast<ItemWindow*>(item.Window.get())->Action(entry)->trigger();
    }

    // The picker answers OK with the first n database cities, as its OK button would.
    void PickerChooses(int n, bool* multiple = nullptr) {
        Dialogs.Push([this, n, multiple](QDialog& dialog) {
            auto* picker = qobject_cast<CityPicker*>(&dialog);
            if (picker == nullptr)
                return static_cast<int>(QDialog::Rejected);
            if (multiple)
                *multiple = picker->CityList->selectionMode() == QAbstractItemView::ExtendedSelection;
            picker->ChosenCount = n;
            for (int i = 0; i < n; ++i)
                picker->ChosenCities[i] = &Cities.City(i);
            return static_cast<int>(QDialog::Accepted);
        });
    }
};

} // namespace vorda
