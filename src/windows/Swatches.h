#pragma once
// Menu images of the colour schemes, loaded (or drawn from the scheme colours) once and
// shared by every window.

#include <QIcon>

namespace vorda {

QIcon SchemeSwatch(int schemeIndex);

} // namespace vorda
