#include "dialogs/WindowLabelDialog.h"

#include "platform/ModalDialog.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

WindowLabelDialog::WindowLabelDialog(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("WindowLabelDialog"));
    setWindowTitle(QStringLiteral("Set Window Label"));
    resize(324, 223);

    auto* group = new QGroupBox(QStringLiteral("Window Label"), this);
    LabelField = new QLineEdit(group);
    LabelField->setObjectName(QStringLiteral("LabelField"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    LabelField->setFont(font);
    ClearButton = new QPushButton(QStringLiteral("Clear"), group);
    ClearButton->setObjectName(QStringLiteral("ClearButton"));
    ClearButton->setAutoDefault(false);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(LabelField);
    auto* clearRow = new QHBoxLayout;
    clearRow->addStretch();
    clearRow->addWidget(ClearButton);
    groupLayout->addLayout(clearRow);
    groupLayout->addStretch();

    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);

    connect(ClearButton, &QPushButton::clicked, LabelField, &QLineEdit::clear);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QString> WindowLabelDialog::Edit(const QString& text) {
    LabelField->setText(text);
    LabelField->selectAll();
    LabelField->setFocus();
    if (ShowModal(*this) != QDialog::Accepted)
        return std::nullopt;
    return LabelField->text();
}

void WindowLabelDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    LabelField->setFocus(Qt::ActiveWindowFocusReason);
}
