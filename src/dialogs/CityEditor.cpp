/*
 * Edits one city in a dialog: its name, its offset and an optional daylight-saving rule. The owner
 * may call FillFrom, shows the dialog, and after it was accepted calls ReadEditor, which checks
 * the fields and stores them. OK itself checks nothing, so the owner has to show the dialog again
 * when ReadEditor returns false. The rule lists count from 0 and the rule's values from 1;
 * SetPosition and Value convert between them.
 */
#include "dialogs/CityEditor.h"

#include "platform/MessageBox.h"
#include "platform/TranslatedText.h"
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

namespace vorda {

namespace {

// Makes a list of translated names in the order of items. That order matters, because the position
// and not the text is what gets stored; preset counts from 0.
QComboBox* List(QWidget* parent, const char* name, const char* const* items, int count, int preset) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (int i = 0; i < count; ++i)
        box->addItem(Translated("vorda::CityTexts", items[i]));
    box->setCurrentIndex(preset);
    return box;
}

// A caption that names the field beside it to a screen reader.
QLabel* Caption(const QString& text, QWidget* parent, QWidget* field = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    return label;
}

// Rule value (1-based) to list position; out-of-range values leave the list as it is.
void SetPosition(QComboBox* box, int value) {
    // In the list of 12 months, 3 selects position 2, while 0 and 13 change nothing.
    if (value >= 1 && value <= box->count())
        box->setCurrentIndex(value - 1);
}

// The reverse of SetPosition: position 0 is stored as 1. The lists have a preset from the
// constructor on, so the result starts at 1 and never looks like the 0 that means "no rule".
std::int16_t Value(const QComboBox* box) {
    return static_cast<std::int16_t>(box->currentIndex() + 1);
}

} // namespace

CityEditor::CityEditor(QWidget* parent)
    : QDialog(parent) {
    setObjectName("CityEditor");
    setWindowTitle(tr("User city "));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    CityName = new QLineEdit(this);
    CityName->setObjectName("CityName");
    CityName->setMaxLength(64);
    OffsetEdit = new QLineEdit("0", this);
    OffsetEdit->setObjectName("OffsetEdit");
    DaylightSavingCheck = new QCheckBox(tr("&Daylight Saving"), this);
    DaylightSavingCheck->setObjectName("DaylightSavingCheck");
    // Presets are positions: week 4 and day 6 pick the last entries and are stored as 5 and 7; the
    // months at positions 2 and 9 are stored as 3 and 10.
    StartWeekBox = List(this, "StartWeekBox", kWeekNames, 5, 4);
    StartDayBox = List(this, "StartDayBox", kWeekdayNames, 7, 6);
    StartMonthBox = List(this, "StartMonthBox", kMonthNames, 12, 2);
    EndWeekBox = List(this, "EndWeekBox", kWeekNames, 5, 4);
    EndDayBox = List(this, "EndDayBox", kWeekdayNames, 7, 6);
    EndMonthBox = List(this, "EndMonthBox", kMonthNames, 12, 9);
    OkButton = new QPushButton(tr("&OK"), this);
    OkButton->setObjectName("OkButton");
    OkButton->setDefault(true);
    CancelButton = new QPushButton(tr("&Cancel"), this);
    CancelButton->setObjectName("CancelButton");
    // The rule's lists share one caption per row: each is named for what it holds.
    StartWeekBox->setAccessibleName(tr("Start week"));
    StartDayBox->setAccessibleName(tr("Start day"));
    StartMonthBox->setAccessibleName(tr("Start month"));
    EndWeekBox->setAccessibleName(tr("End week"));
    EndDayBox->setAccessibleName(tr("End day"));
    EndMonthBox->setAccessibleName(tr("End month"));
    // Closes the dialog with Accepted even when a field is invalid; the check comes later, in
    // ReadEditor.
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(Caption(tr("Name"), this, CityName), 0, 0);
    grid->addWidget(CityName, 0, 1, 1, 3);
    grid->addWidget(Caption(tr("GMT Offset"), this, OffsetEdit), 1, 0);
    grid->addWidget(OffsetEdit, 1, 1);
    grid->addWidget(Caption(tr("Hours"), this), 1, 2);
    grid->addWidget(DaylightSavingCheck, 2, 0, 1, 4);
    grid->addWidget(Caption(tr("Start"), this), 3, 0);
    grid->addWidget(StartWeekBox, 3, 1);
    grid->addWidget(StartDayBox, 3, 2);
    grid->addWidget(StartMonthBox, 3, 3);
    grid->addWidget(Caption(tr("End"), this), 4, 0);
    grid->addWidget(EndWeekBox, 4, 1);
    grid->addWidget(EndDayBox, 4, 2);
    grid->addWidget(EndMonthBox, 4, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The dialog takes the size its layout asks for, so longer translations widen it, and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CityEditor::FillFrom(const CityDef& city) {
    CityName->setText(QString::fromStdString(city.Name));
    // Two decimals are shown, so 9.5 appears as 9.50; a finer fraction is rounded, and the rounded
    // value is what a later ReadEditor reads.
    OffsetEdit->setText(QString::asprintf("%.2f", static_cast<double>(city.UtcOffset)));
    // A StartWeek of 0 marks a city without a rule; the other rule fields are not looked at then.
    if (city.StartWeek != 0) {
        SetPosition(StartWeekBox, city.StartWeek);
        SetPosition(StartDayBox, city.StartDay);
        SetPosition(StartMonthBox, city.StartMonth);
        SetPosition(EndWeekBox, city.EndWeek);
        SetPosition(EndDayBox, city.EndDay);
        SetPosition(EndMonthBox, city.EndMonth);
        DaylightSavingCheck->setChecked(true);
    } else {
        DaylightSavingCheck->setChecked(false);
    }
}

bool CityEditor::ReadEditor(CityDef& record) {
    if (CityName->text().isEmpty()) {
        ShowNotice(tr("Your city has no name."), NoticeKind::Warning, this);
        return false;
    }
    const QString point = QLocale().decimalPoint();
    // The user's decimal sign is used when it is a single ASCII character, such as a comma;
    // anything else falls back to a point, since ParseOffset takes one char.
    const char separator = point.size() == 1 && point[0].unicode() < 128 ? static_cast<char>(point[0].unicode()) : '.';
    const std::optional<double> offset = ParseOffset(OffsetEdit->text().toStdString(), separator);
    if (!offset) {
        ShowNotice(tr("Invalid GMT offset, please use something like -8 or 9.5"), NoticeKind::Warning, this);
        return false;
    }
    // Both checks have passed before the first field is written, which is what keeps record
    // untouched on a false return.
    record.Name = CityName->text().toStdString();
    record.UtcOffset = static_cast<float>(*offset);
    if (DaylightSavingCheck->isChecked()) {
        record.StartWeek = Value(StartWeekBox);
        record.StartDay = Value(StartDayBox);
        record.StartMonth = Value(StartMonthBox);
        record.EndWeek = Value(EndWeekBox);
        record.EndDay = Value(EndDayBox);
        record.EndMonth = Value(EndMonthBox);
    } else {
        // Enough to switch the rule off, as FillFrom goes by StartWeek alone; the remaining rule
        // fields keep what record held before.
        record.StartWeek = 0;
    }
    return true;
}

} // namespace vorda
