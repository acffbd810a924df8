#pragma once

class QCoreApplication;
class QLocale;

namespace vorda {

// Installs the program's own translation (built into it) and the toolkit's (the system's
// qtbase catalogue, for its dialogs and buttons) for the desktop's language. Nothing is loaded
// for English, the language of the texts themselves. Call before the first window is made.
void InstallTranslations(QCoreApplication& app, const QLocale& locale);

} // namespace vorda
