#pragma once

// Building the controls of a form: every control gets an objectName, which
// tests and screen readers find it by.

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QString>

#include <initializer_list>

namespace vorda {

// widget, with its objectName set to name.
template <typename W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A read-only value shown in a sunken panel.
inline QLabel* SunkenText(const QString& text, QWidget* parent, const char* name) {
    auto* label = Named(new QLabel(text, parent), name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

// A status line's text and the name a screen reader speaks for it: "Next sync: 2 Hours", or only
// the field's name while the line is empty (an empty label is otherwise read by its group's caption).
inline void SetStatusLine(QLabel* label, const QString& field, const QString& text) {
    if (label->text() != text)
        label->setText(text);
    const QString name = text.isEmpty() ? field : field + QStringLiteral(": ") + text;
    if (label->accessibleName() != name)
        label->setAccessibleName(name);
}

// Buttons side by side at the right end of a row (OK, Cancel, ...).
inline QHBoxLayout* RightAlignedRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    return row;
}

} // namespace vorda
