/*
 * Runs a small modal editor for one line of text and returns the outcome as an optional string.
 * The constructor wires the buttons to the field and to accept or reject. Edit fills the field
 * before the dialog runs and reads it back afterwards, so one instance can serve repeated calls.
 */
#include "dialogs/WindowLabelDialog.h"

#include "platform/ModalDialog.h"
#include "platform/NamedWidgets.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vorda {

WindowLabelDialog::WindowLabelDialog(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("WindowLabelDialog"));
    setWindowTitle(tr("Set Window Label"));
    resize(324, 223);

    auto* group = new QGroupBox(tr("Window Label"), this);
    LabelField = Named(new QLineEdit(group), "LabelField");
    LabelField->setAccessibleName(group->title());
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    LabelField->setFont(font);
    ClearButton = Named(new QPushButton(tr("C&lear"), group), "ClearButton");
    // Push buttons in a QDialog are auto-default, so Enter with the focus here would wipe the
    // text; with this off, Enter reaches OK.
    ClearButton->setAutoDefault(false);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(LabelField);
    groupLayout->addLayout(RightAlignedRow({ClearButton}));
    groupLayout->addStretch();

    OkButton = Named(new QPushButton(tr("&OK"), this), "OkButton");
    OkButton->setDefault(true);
    CancelButton = Named(new QPushButton(tr("&Cancel"), this), "CancelButton");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(RightAlignedRow({OkButton, CancelButton}));

    connect(ClearButton, &QPushButton::clicked, LabelField, &QLineEdit::clear);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QString> WindowLabelDialog::Edit(const QString& text) {
    LabelField->setText(text);
    LabelField->selectAll();
    LabelField->setFocus();
    // Cancel and Escape give nullopt, while OK on an emptied field gives an empty string, so a
    // caller can tell a cleared label from an abandoned edit.
    if (ShowModal(*this) != QDialog::Accepted)
        return std::nullopt;
    return LabelField->text();
}

void WindowLabelDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    LabelField->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace vorda
