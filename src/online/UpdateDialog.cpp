/*
 * Shows the update check's status and lets the user choose its mode; the work itself stays in
 * UpdateCheck. The status is read once on construction and then follows StatusChanged, even while
 * the dialog is hidden. The mode is reread at every show and stored as soon as it is chosen, not
 * on OK.
 */
#include "online/UpdateDialog.h"

#include "model/Prefs.h"
#include "online/UpdateCheck.h"
#include "platform/NamedWidgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorda {

UpdateDialog::UpdateDialog(UpdateCheck& check, Prefs& settings, QWidget* parent)
    : QDialog(parent)
    , Check(check)
    , Settings(settings) {
    setObjectName(QStringLiteral("UpdateDialog"));
    setWindowTitle(tr("Automatic Update"));

    auto* group = new QGroupBox(tr("Status"), this);
    auto* hint = new QLabel(tr("Choose how to check for updates"), group);
    ModeList = Named(new QComboBox(group), "ModeList");
    hint->setBuddy(ModeList);
    ModeList->addItems({tr("Automatically"), tr("Manually")});
    StatusText = SunkenText(QString(), group, "StatusText");
    // StatusChanged reports only later changes, so the current text has to be fetched here.
    ShowStatus(check.Status());
    StatusText->setMinimumWidth(260);
    StatusText->setWordWrap(true); // a new city database names the cities that clocks kept
    CheckNowButton = Named(new QPushButton(tr("C&heck Now"), group), "CheckNowButton");
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(hint);
    groupLayout->addWidget(ModeList);
    groupLayout->addWidget(StatusText);
    groupLayout->addLayout(RightAlignedRow({CheckNowButton}));

    OkButton = Named(new QPushButton(tr("&OK"), this), "OkButton");
    OkButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(RightAlignedRow({OkButton}));

    // Connected after addItems: filling an empty combo box selects index 0 and emits this signal,
    // which would store "Automatically" over the user's choice.
    connect(ModeList, &QComboBox::currentIndexChanged, this, &UpdateDialog::ChooseMode);
    connect(CheckNowButton, &QPushButton::clicked, &check, &UpdateCheck::CheckNow);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(&check, &UpdateCheck::StatusChanged, this, &UpdateDialog::ShowStatus);
}

void UpdateDialog::showEvent(QShowEvent* event) {
    // Keeps setCurrentIndex from reaching the settings through ChooseMode; merely opening the
    // dialog must not mark them changed.
    Filling = true;
    ModeList->setCurrentIndex(Settings.AutoUpdateManual == 1 ? 1 : 0);
    Filling = false;
    QDialog::showEvent(event);
}

void UpdateDialog::hideEvent(QHideEvent* event) {
    // Runs however the dialog closes; the next tick may then show the schedule's text again.
    Check.ReleaseVerdict();
    QDialog::hideEvent(event);
}

void UpdateDialog::ChooseMode(int index) {
    // Qt sends -1 when nothing is selected.
    if (Filling || index < 0)
        return;
    // The index is the stored value, 0 automatic and 1 manual, so the order of the list entries
    // must stay.
    Settings.AutoUpdateManual = index;
    Settings.MarkChanged();
}

void UpdateDialog::ShowStatus(const QString& text) {
    SetStatusLine(StatusText, tr("Update status"), text);
}

} // namespace vorda
