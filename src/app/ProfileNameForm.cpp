#include "app/ProfileNameForm.h"

#include "app/TrayApplication.h"
#include "platform/ModalDialog.h"
#include "platform/NamedWidgets.h"
#include "settings/ProfileList.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include <memory>
#include <vector>

namespace vorda {

ProfileNameForm::ProfileNameForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ProfileNameForm"));
    setWindowTitle(QStringLiteral("Add Profile"));
    NameLabel = new QLabel(QStringLiteral("Profile Name :"), this);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    CopyCurrentCheck = new QCheckBox(QStringLiteral("Copy current profile"), this);
    CopyCurrentCheck->setObjectName(QStringLiteral("CopyCurrentCheck"));
    CopyCurrentCheck->setChecked(true);
    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(NameLabel, 0, 0);
    grid->addWidget(NameEdit, 0, 1);
    grid->addWidget(CopyCurrentCheck, 1, 1);
    grid->addLayout(RightAlignedRow({OkButton, CancelButton}), 2, 0, 1, 2);
}

void ProfileNameForm::ClearName() {
    NameEdit->clear();
}

std::optional<ProfileAnswer> ProfileNameForm::Ask() {
    if (ShowModal(*this) != QDialog::Accepted) {
        return std::nullopt;
    }
    return ProfileAnswer{NameEdit->text().toStdString(), CopyCurrentCheck->isChecked()};
}

void KeepProfileMenu(TrayApplication& form, ProfileList& profiles) {
    const QPointer<QMenu> menu = form.ProfileMenu;
    const QPointer<QAction> separator = form.ProfileEntriesEnd;
    const QPointer<QAction> deleteEntry = form.DeleteProfileAction;
    auto entries = std::make_shared<std::vector<QPointer<QAction>>>();
    const auto rebuild = [&profiles, menu, separator, deleteEntry, entries] {
        if (!menu || !separator || !deleteEntry) {
            return; // the main form is gone
        }
        const auto& list = profiles.Entries();
        while (entries->size() > list.size()) {
            delete entries->back().data();
            entries->pop_back();
        }
        while (entries->size() < list.size()) {
            const int index = static_cast<int>(entries->size());
            auto* action = new QAction(menu);
            action->setObjectName(QStringLiteral("ProfileEntry%1").arg(index));
            action->setCheckable(true);
            QObject::connect(action, &QAction::triggered, menu, [index] { SwitchToProfile(index); });
            menu->insertAction(separator, action);
            entries->push_back(action);
        }
        for (size_t i = 0; i < list.size(); ++i) {
            (*entries)[i]->setText(QString::fromStdString(list[i].Name));
            (*entries)[i]->setChecked(static_cast<int>(i) == profiles.CheckedIndex());
        }
        deleteEntry->setEnabled(profiles.DeleteEnabled());
    };
    profiles.OnChange = rebuild;
    rebuild();
}

} // namespace vorda
