#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vorda {

struct CityDef;

// The user city editor: name, standard offset and an optional daylight-saving
// rule. It keeps its field contents between openings.
class CityEditor final : public QDialog {
    Q_OBJECT
public:
    explicit CityEditor(QWidget* parent = nullptr);

    // Fills the fields from city; the rule lists are left alone when the city has no rule.
    void FillFrom(const CityDef& city);
    // Checks the fields (telling the user what is wrong) and stores them into
    // record: name, offset and rule; without "Daylight Saving" only StartWeek
    // is cleared. False when a field is invalid; record is then unchanged.
    bool ReadEditor(CityDef& record);

    QLineEdit* CityName;
    QLineEdit* OffsetEdit;
    QCheckBox* DaylightSavingCheck;
    QComboBox* StartWeekBox;
    QComboBox* StartDayBox;
    QComboBox* StartMonthBox;
    QComboBox* EndWeekBox;
    QComboBox* EndDayBox;
    QComboBox* EndMonthBox;
    QPushButton* OkButton;
    QPushButton* CancelButton;
};

} // namespace vorda
