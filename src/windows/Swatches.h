#pragma once
// Menu images of the colour schemes, drawn once from the scheme colours and
// shared by every window.

#include <QIcon>

QIcon SchemeSwatch(int schemeIndex);
