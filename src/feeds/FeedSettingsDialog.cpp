#include "feeds/FeedSettingsDialog.h"

#include "feeds/FeedHistory.h"
#include "feeds/FeedPresets.h"
#include "platform/ModalDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FeedSettingsDialog::FeedSettingsDialog(QWidget* parent)
    : QDialog(parent)
    , presetBox(new QComboBox)
    , addressBox(new QComboBox)
    , okButton(new QPushButton(QStringLiteral("OK")))
    , cancelButton(new QPushButton(QStringLiteral("Cancel"))) {
    setObjectName(QStringLiteral("FeedSettingsDialog"));
    setWindowTitle(QStringLiteral("Feed settings"));
    presetBox->setObjectName(QStringLiteral("presetBox"));
    addressBox->setObjectName(QStringLiteral("addressBox"));
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));

    for (const FeedPreset& preset : FeedPresets)
        presetBox->addItem(QString::fromUtf8(preset.Name.data(), static_cast<qsizetype>(preset.Name.size())));
    addressBox->setEditable(true);
    addressBox->setInsertPolicy(QComboBox::NoInsert);
    addressBox->setMinimumWidth(360);

    auto* group = new QGroupBox(QStringLiteral("Feed Source"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Preset:"), presetBox);
    form->addRow(QStringLiteral("URL:"), addressBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    okButton->setDefault(true);

    connect(presetBox, &QComboBox::currentIndexChanged, this, &FeedSettingsDialog::PresetChanged);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void FeedSettingsDialog::PresetChanged(int index) {
    if (index < 0 || index >= static_cast<int>(FeedPresets.size()))
        return;
    const std::string_view address = FeedPresets[static_cast<std::size_t>(index)].Address;
    addressBox->setEditText(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())));
}

std::optional<std::string> FeedSettingsDialog::Ask(const std::string& address, std::vector<std::string>& history) {
    {
        const QSignalBlocker quiet(presetBox);
        presetBox->setCurrentIndex(0);
    }
    addressBox->clear();
    for (const std::string& entry : history)
        addressBox->addItem(QString::fromStdString(entry));
    addressBox->setEditText(QString::fromStdString(address));
    addressBox->setFocus();
    if (ShowModal(*this) != QDialog::Accepted)
        return std::nullopt;
    const std::string chosen = addressBox->currentText().toStdString();
    RememberFeedAddress(history, chosen);
    return chosen;
}
