#pragma once

class QCoreApplication;
class QLocale;
class QTranslator;

namespace vorda {

// Installs the program's own translation (built into it) and the toolkit's (the system's
// qtbase catalogue, for its dialogs and buttons) for the desktop's language. Nothing is loaded
// for English, the language of the texts themselves. Call before the first window is made.
void InstallTranslations(QCoreApplication& app, const QLocale& locale);

// The program's own translation for the desktop's language, into translator, for the texts
// printed before the application object exists; false for English or when there is none.
bool LoadOwnTranslation(QTranslator& translator, const QLocale& locale);

} // namespace vorda
