#pragma once

// Building the controls of a form: every control gets an objectName, which
// tests and screen readers find it by.

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QString>

#include <initializer_list>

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

// Buttons side by side at the right end of a row (OK, Cancel, ...).
inline QHBoxLayout* RightAlignedRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    return row;
}
