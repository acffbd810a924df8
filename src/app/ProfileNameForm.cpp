#include "app/ProfileNameForm.h"

#include "app/TrayApplication.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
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

ProfileNameForm::ProfileNameForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Add Profile"));
    Label1 = new QLabel(QStringLiteral("Profile Name :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    CheckBox1 = new QCheckBox(QStringLiteral("Copy current profile"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(CheckBox1, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    grid->addLayout(buttons, 2, 0, 1, 2);
}

void ProfileNameForm::ClearName() {
    Edit1->clear();
}

std::optional<ProfileAnswer> ProfileNameForm::Ask() {
    if (ShowModal(*this) != QDialog::Accepted) {
        return std::nullopt;
    }
    return ProfileAnswer{Edit1->text().toStdString(), CheckBox1->isChecked()};
}

void ConnectProfileMenu(TrayApplication& form, ProfileNameForm& dialog) {
    const QPointer<QMenu> menu = form.Profile1;
    const QPointer<QAction> separator = form.Profile21;
    const QPointer<QAction> deleteEntry = form.DeleteProfile1;
    auto entries = std::make_shared<std::vector<QPointer<QAction>>>();
    const auto rebuild = [menu, separator, deleteEntry, entries] {
        if (!menu || !separator || !deleteEntry) {
            return; // the main form is gone
        }
        const auto& profiles = Profiles().Entries();
        while (entries->size() > profiles.size()) {
            delete entries->back().data();
            entries->pop_back();
        }
        while (entries->size() < profiles.size()) {
            const int index = static_cast<int>(entries->size());
            auto* action = new QAction(menu);
            action->setObjectName(QStringLiteral("ProfileEntry%1").arg(index));
            action->setCheckable(true);
            QObject::connect(action, &QAction::triggered, menu, [index] { ProfileClick(index); });
            menu->insertAction(separator, action);
            entries->push_back(action);
        }
        for (size_t i = 0; i < profiles.size(); ++i) {
            (*entries)[i]->setText(QString::fromStdString(profiles[i].Name));
            (*entries)[i]->setChecked(static_cast<int>(i) == Profiles().CheckedIndex());
        }
        deleteEntry->setEnabled(Profiles().DeleteEnabled());
    };
    Profiles().OnChange = rebuild;
    rebuild();
    form.Hooks.AddProfile = [&dialog] { Profile31Click(dialog); };
    form.Hooks.DeleteProfile = [] {
        DeleteProfile1Click([](const std::string& question) { return Confirm(QString::fromStdString(question)); });
    };
}
