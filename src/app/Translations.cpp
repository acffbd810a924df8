#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vorda {

namespace {

// The program's own catalogues are resources of the program (see cmake/Translations.cmake).
constexpr char kOwnCatalogues[] = ":/i18n";

void Install(QCoreApplication& app, const QLocale& locale, const QString& name, const QString& folder) {
    auto* translator = new QTranslator(&app);
    // Tries the languages the desktop asks for, in order, and takes the first one found.
    if (translator->load(locale, name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

// English is the language of the texts themselves.
bool InSourceLanguage(const QLocale& locale) {
    const QStringList languages = locale.uiLanguages();
    return languages.isEmpty() || languages.front() == QLatin1String("C") ||
           languages.front().startsWith(QLatin1String("en"));
}

} // namespace

void InstallTranslations(QCoreApplication& app, const QLocale& locale) {
    if (InSourceLanguage(locale))
        return;
    Install(app, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Install(app, locale, QStringLiteral("vorda"), QString::fromLatin1(kOwnCatalogues));
}

bool LoadOwnTranslation(QTranslator& translator, const QLocale& locale) {
    return !InSourceLanguage(locale) &&
           translator.load(locale, QStringLiteral("vorda"), QStringLiteral("_"), QString::fromLatin1(kOwnCatalogues));
}

} // namespace vorda
