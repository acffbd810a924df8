#pragma once

// GoogleTest prints a QString as its text rather than as an array of bytes.

#include <QString>

#include <ostream>

namespace vorda {

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

} // namespace vorda
