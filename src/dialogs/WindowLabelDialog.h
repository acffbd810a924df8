#pragma once

// "Set Window Label": edits the label an item shows (Large clocks show it in
// their label strip).

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace vorda {

class WindowLabelDialog final : public QDialog {
    Q_OBJECT
public:
    explicit WindowLabelDialog(QWidget* parent = nullptr);

    // Shows the dialog modally with text in the field; the field's text on "OK".
    std::optional<QString> Edit(const QString& text);

    QLineEdit* LabelField = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace vorda
