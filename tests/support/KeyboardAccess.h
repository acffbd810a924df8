#pragma once

// What keeps a keyboard or screen-reader user from a window's controls: an
// input control that a screen reader cannot name, a button, check box, radio
// button or menu entry without a mnemonic, or two that share one.

#include "base/Mnemonics.h"
#include "platform/Captions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>

#include <map>
#include <string>
#include <vector>

namespace vorda {

namespace keyboard_access {

inline std::string Describe(const QObject& object) {
    return std::string(object.metaObject()->className()) + " " + object.objectName().toStdString();
}

// The name a screen reader speaks for a control. A combo box's accessible name is its current entry
// on Linux; it is read with the caption its label relation (its buddy) gives, or its own name.
inline QString SpokenName(QWidget& control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control);
    if (accessible == nullptr)
        return {};
    if (qobject_cast<QComboBox*>(&control)) {
        if (!control.accessibleName().isEmpty())
            return control.accessibleName();
        for (const auto& [label, relation] : accessible->relations(QAccessible::Label))
            return label->text(QAccessible::Name).trimmed();
        return {};
    }
    return accessible->text(QAccessible::Name).trimmed();
}

inline bool IsControl(const QWidget& widget) {
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const QTextEdit*>(&widget) ||
           qobject_cast<const QPlainTextEdit*>(&widget) ||
           (qobject_cast<const QAbstractSlider*>(&widget) && !qobject_cast<const QScrollBar*>(&widget));
}

// The window's own controls (not those inside another control, another window or a menu), and the
// captions shown with their markers: buttons, and labels that carry a marker for their buddy.
inline void Collect(QWidget& parent, std::vector<QWidget*>& controls, std::vector<std::string>& captions) {
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // A tab bar's own scroll buttons are its business; its pages are reached with Ctrl+Tab.
        if (widget == nullptr || widget->isWindow() || qobject_cast<QMenu*>(widget) || qobject_cast<QTabBar*>(widget))
            continue;
        if (IsControl(*widget)) {
            controls.push_back(widget);
            // A dialog's Cancel that Escape presses may go without one; with one, it must not clash.
            if (auto* button = qobject_cast<QAbstractButton*>(widget);
                button && (!IsPressedByEscape(*button) || !MnemonicOf(button->text().toStdString()).empty()))
                captions.push_back(button->text().toStdString());
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy() && label->text().contains('&'))
            captions.push_back(label->text().toStdString());
        Collect(*widget, controls, captions);
    }
}

} // namespace keyboard_access

// Controls of the window without an accessible name or with the name of another (a field read out
// by its group's caption, say), and the mnemonic problems of its captions.
inline std::vector<std::string> KeyboardProblems(QWidget& window) {
    std::vector<QWidget*> controls;
    std::vector<std::string> captions;
    keyboard_access::Collect(window, controls, captions);
    std::vector<std::string> problems;
    std::map<QString, QWidget*> named;
    for (QWidget* control : controls) {
        const QString name = keyboard_access::SpokenName(*control);
        if (name.isEmpty()) {
            problems.push_back(keyboard_access::Describe(*control) + " has no accessible name");
            continue;
        }
        const auto [first, isNew] = named.emplace(name, control);
        if (!isNew)
            problems.push_back(keyboard_access::Describe(*first->second) + " and " +
                               keyboard_access::Describe(*control) + " are both named \"" + name.toStdString() + "\"");
    }
    for (std::string& problem : MnemonicProblems(captions))
        problems.push_back(window.objectName().toStdString() + ": " + problem);
    return problems;
}

// The mnemonic problems of a menu's entries, and of each of its submenus on its own.
inline std::vector<std::string> MenuProblems(QMenu& menu) {
    std::vector<std::string> captions, problems;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        captions.push_back(action->text().toStdString());
        if (QMenu* submenu = action->menu())
            for (std::string& problem : MenuProblems(*submenu))
                problems.push_back(std::move(problem));
    }
    for (std::string& problem : MnemonicProblems(captions))
        problems.push_back(menu.objectName().toStdString() + ": " + problem);
    return problems;
}

} // namespace vorda
