#pragma once

// Marks a text shown to the user as one to translate. Code without the toolkit cannot look a
// translation up: the text stays English here, the translation tools find it by this macro,
// and the window that shows it translates it in the same context (the toolkit's
// QCoreApplication::translate). The definition is the toolkit's own, so either may come first.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
