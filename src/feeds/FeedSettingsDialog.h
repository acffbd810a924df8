#pragma once

// "Feed settings": a preset list and an address box whose drop-down is the
// address history (newest first, kept in the settings as "FeedURL" lines).

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QPushButton;

namespace vorda {

class FeedSettingsDialog final : public QDialog {
    Q_OBJECT
public:
    explicit FeedSettingsDialog(QWidget* parent = nullptr);

    // Shows the dialog modally with the address box preset and the history as
    // its list; on OK the history takes the address and it is returned.
    std::optional<std::string> Ask(const std::string& address, std::vector<std::string>& history);

    void PresetChanged(int index);

    QComboBox* PresetBox;
    QComboBox* AddressBox;
    QPushButton* OkButton;
    QPushButton* CancelButton;
};

} // namespace vorda
