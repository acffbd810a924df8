#pragma once

// Building the controls of a form: every control gets an objectName, which
// tests and screen readers find it by.

#include <QFrame>
#include <QLabel>
#include <QString>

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
