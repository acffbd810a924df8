#pragma once

// The translations of texts made by code without the toolkit (see base/Translatable.h).

#include "base/Translatable.h"

#include <QCoreApplication>
#include <QString>

namespace vorda {

// The fixed text in the language shown; the text itself when it has no translation (as a text
// that was made with values in it has none).
inline QString Translated(const char* context, const std::string& text) {
    return QCoreApplication::translate(context, text.c_str());
}

// The pattern in the language shown, filled in with the values.
inline QString Translated(const UserText& text) {
    return QString::fromStdString(
        FillIn(QCoreApplication::translate(text.Context, text.Pattern).toStdString(), text.Values));
}

} // namespace vorda
