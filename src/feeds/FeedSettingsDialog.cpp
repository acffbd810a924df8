/*
 * Asks the user for a feed address, picked from the presets or the history or typed in. A preset
 * only fills the edit field, so the text of the address box alone decides the result. Ask reloads
 * both boxes at each call, which lets one dialog be shown again, and touches the caller's history
 * only after OK.
 */
#include "feeds/FeedSettingsDialog.h"

#include "feeds/FeedAddress.h"
#include "feeds/FeedHistory.h"
#include "feeds/FeedPresets.h"
#include "platform/ModalDialog.h"
#include "platform/NamedWidgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

namespace vorda {

FeedSettingsDialog::FeedSettingsDialog(QWidget* parent)
    : QDialog(parent)
    , PresetBox(new QComboBox)
    , AddressBox(new QComboBox)
    , OkButton(new QPushButton(tr("&OK")))
    , CancelButton(new QPushButton(tr("&Cancel"))) {
    setObjectName(QStringLiteral("FeedSettingsDialog"));
    setWindowTitle(tr("Feed settings"));
    PresetBox->setObjectName(QStringLiteral("PresetBox"));
    AddressBox->setObjectName(QStringLiteral("AddressBox"));
    OkButton->setObjectName(QStringLiteral("OkButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    for (const FeedPreset& preset : FeedPresets)
        PresetBox->addItem(tr(std::string(preset.Name).c_str())); // publishers' names stay as they are
    AddressBox->setEditable(true);
    // Otherwise Enter would add the typed text to the list, which should hold just the history Ask
    // loads.
    AddressBox->setInsertPolicy(QComboBox::NoInsert);
    AddressBox->setMinimumWidth(360);

    auto* group = new QGroupBox(tr("Feed Source"));
    auto* form = new QFormLayout(group);
    form->addRow(tr("Preset:"), PresetBox);
    form->addRow(tr("URL:"), AddressBox);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(RightAlignedRow({OkButton, CancelButton}));
    OkButton->setDefault(true);

    // Connected after the presets are in: adding the first one moves the index from -1 to 0, which
    // would call PresetChanged.
    connect(PresetBox, &QComboBox::currentIndexChanged, this, &FeedSettingsDialog::PresetChanged);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void FeedSettingsDialog::PresetChanged(int index) {
    // The index is -1 when the box has no current item.
    if (index < 0 || index >= static_cast<int>(FeedPresets.size()))
        return;
    const std::string_view address = FeedPresets[static_cast<std::size_t>(index)].Address;
    AddressBox->setEditText(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())));
}

std::optional<std::string> FeedSettingsDialog::Ask(const std::string& address, std::vector<std::string>& history) {
    {
        // Going back to the first preset is no choice by the user, so PresetChanged must not run.
        const QSignalBlocker quiet(PresetBox);
        PresetBox->setCurrentIndex(0);
    }
    AddressBox->clear();
    for (const std::string& entry : history)
        AddressBox->addItem(QString::fromStdString(entry));
    // Must follow the filling: the first item added to an empty box becomes current and puts its
    // own text in the edit field.
    AddressBox->setEditText(QString::fromStdString(address));
    AddressBox->setFocus();
    if (ShowModal(*this) != QDialog::Accepted)
        return std::nullopt;
    const std::string chosen = TypedFeedAddress(AddressBox->currentText().toStdString());
    RememberFeedAddress(history, chosen);
    return chosen;
}

} // namespace vorda
