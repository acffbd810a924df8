/*
 * Builds the dialog for a user city's name, UTC offset and daylight-saving rule, and moves these
 * values between its fields and a CityDef. FillFrom loads a city into the fields; ReadEditor
 * checks the fields and writes them back. OK closes the dialog without checking anything, so the
 * caller has to call ReadEditor afterwards and show the dialog again when it returns false. The
 * fields keep their contents between showings, so rejected input is still there to correct.
 */
#include "timezone/CityEditor.h"

#include "platform/MessageBox.h"
#include "timezone/CityDef.h"
#include "timezone/CityTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QComboBox* List(QWidget* parent, const char* name, const char* const* items, int count, int preset) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (int i = 0; i < count; ++i)
        box->addItem(QString::fromLatin1(items[i]));
    box->setCurrentIndex(preset);
    return box;
}

QLabel* Caption(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

// Rule value (1-based) to list position; out-of-range values leave the list as it is.
void SetPosition(QComboBox* box, int value) {
    if (value >= 1 && value <= box->count())
        box->setCurrentIndex(value - 1);
}

// Reverse of SetPosition: position 4 gives week 5, the last one. A list with nothing chosen is at
// position -1 and gives 0.
std::int16_t Value(const QComboBox* box) {
    return static_cast<std::int16_t>(box->currentIndex() + 1);
}

} // namespace

CityEditor::CityEditor(QWidget* parent)
    : QDialog(parent) {
    setObjectName("AddCityForm");
    setWindowTitle("User city ");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    CityName = new QLineEdit(this);
    CityName->setObjectName("CityName");
    CityName->setMaxLength(64);
    Edit1 = new QLineEdit("0", this);
    Edit1->setObjectName("Edit1");
    CheckBox1 = new QCheckBox("Daylight Saving", this);
    CheckBox1->setObjectName("CheckBox1");
    // Presets are 0-based positions, one less than the rule values: 4, 6 and 2 mean week 5, day 7,
    // month 3, the last Sunday of March. The end rule differs only in its month, position 9, which
    // is October.
    Week1 = List(this, "Week1", kWeekNames, 5, 4);
    Day1 = List(this, "Day1", kWeekdayNames, 7, 6);
    Month1 = List(this, "Month1", kMonthNames, 12, 2);
    Week2 = List(this, "Week2", kWeekNames, 5, 4);
    Day2 = List(this, "Day2", kWeekdayNames, 7, 6);
    Month2 = List(this, "Month2", kMonthNames, 12, 9);
    OK = new QPushButton("OK", this);
    OK->setObjectName("OK");
    OK->setDefault(true);
    Button1 = new QPushButton("Cancel", this);
    Button1->setObjectName("Button1");
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(Caption("Name", this), 0, 0);
    grid->addWidget(CityName, 0, 1, 1, 3);
    grid->addWidget(Caption("GMT Offset", this), 1, 0);
    grid->addWidget(Edit1, 1, 1);
    grid->addWidget(Caption("Hours", this), 1, 2);
    grid->addWidget(CheckBox1, 2, 0, 1, 4);
    grid->addWidget(Caption("Start", this), 3, 0);
    grid->addWidget(Week1, 3, 1);
    grid->addWidget(Day1, 3, 2);
    grid->addWidget(Month1, 3, 3);
    grid->addWidget(Caption("End", this), 4, 0);
    grid->addWidget(Week2, 4, 1);
    grid->addWidget(Day2, 4, 2);
    grid->addWidget(Month2, 4, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Ties the dialog to the layout's preferred size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CityEditor::FillFrom(const CityDef& city) {
    CityName->setText(QString::fromStdString(city.Name));
    Edit1->setText(QString::asprintf("%.2f", static_cast<double>(city.UtcOffset)));
    // StartWeek 0 means no daylight saving. The lists then stay where the last use left them,
    // since ReadEditor ignores them while the box is unchecked.
    if (city.StartWeek != 0) {
        SetPosition(Week1, city.StartWeek);
        SetPosition(Day1, city.StartDay);
        SetPosition(Month1, city.StartMonth);
        SetPosition(Week2, city.EndWeek);
        SetPosition(Day2, city.EndDay);
        SetPosition(Month2, city.EndMonth);
        CheckBox1->setChecked(true);
    } else {
        CheckBox1->setChecked(false);
    }
}

// Both checks come before the first write to record, so a result of false leaves it unchanged and
// a city already in use can be passed in. Country, latitude and longitude are not written.
bool CityEditor::ReadEditor(CityDef& record) {
    if (CityName->text().isEmpty()) {
        ShowNotice("Your city has no name.", NoticeKind::Warning, this);
        return false;
    }
    const QString point = QLocale().decimalPoint();
    // ParseOffset takes the separator as a single char, so a decimal point that is longer than one
    // character or outside ASCII is replaced by '.'.
    const char separator = point.size() == 1 && point[0].unicode() < 128 ? static_cast<char>(point[0].unicode()) : '.';
    const std::optional<double> offset = ParseOffset(Edit1->text().toStdString(), separator);
    if (!offset) {
        ShowNotice("Invalid GMT offset, please use something like -8 or 9.5", NoticeKind::Warning, this);
        return false;
    }
    record.Name = CityName->text().toStdString();
    record.UtcOffset = static_cast<float>(*offset);
    if (CheckBox1->isChecked()) {
        record.StartWeek = Value(Week1);
        record.StartDay = Value(Day1);
        record.StartMonth = Value(Month1);
        record.EndWeek = Value(Week2);
        record.EndDay = Value(Day2);
        record.EndMonth = Value(Month2);
    } else {
        // StartWeek alone switches daylight saving off. The other five rule fields keep their old
        // values, which FillFrom does not read in that case.
        record.StartWeek = 0;
    }
    return true;
}
