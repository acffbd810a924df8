// The translations installed for the desktop's language: the program's own texts and the
// toolkit's, the language's own catalogue for a regional variant, and nothing for English.

#include "app/Translations.h"
#include "dialogs/CityPicker.h"
#include "dialogs/PlannerPanel.h"
#include "feeds/FeedSettingsDialog.h"
#include "model/FakeItemView.h"
#include "model/Item.h"
#include "net/ShownNetworkText.h"
#include "platform/Captions.h"
#include "platform/TranslatedText.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsProblems.h"
#include "support/QStringPrinter.h"
#include "support/QtTestApp.h"
#include "timezone/CityTexts.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QTranslator>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace vorda {

namespace {

struct LanguageCase {
    const char* Locale;
    const char* OwnText;     // the tray's "Exit"
    const char* ToolkitText; // the toolkit's "Cancel" button
};

class TranslationsTest : public ::testing::TestWithParam<LanguageCase> {
protected:
    void TearDown() override {
        for (QTranslator* translator : TestApp().findChildren<QTranslator*>())
            delete translator;
    }
};

TEST_P(TranslationsTest, OwnAndToolkitTextsFollowTheLanguage) {
    const LanguageCase& c = GetParam();
    InstallTranslations(TestApp(), QLocale(QString::fromLatin1(c.Locale)));
    EXPECT_EQ(PlainCaption(QCoreApplication::translate("vorda::TrayApplication", "E&xit")),
              QString::fromUtf8(c.OwnText));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.ToolkitText));
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslationsTest,
                         ::testing::Values(LanguageCase{"de_DE", "Beenden", "Abbrechen"},
                                           LanguageCase{"de_AT", "Beenden", "Abbrechen"},
                                           // No catalogue of our own: the toolkit's still speaks French.
                                           LanguageCase{"fr_FR", "Exit", "Annuler"},
                                           LanguageCase{"en_US", "Exit", "Cancel"},
                                           LanguageCase{"C", "Exit", "Cancel"}));

// Texts made without the toolkit: patterns filled in after their translation, spans of time and
// dates word by word; without a translation they stay as made.
TEST(Translations, TextsMadeWithoutTheToolkitAreTranslatedWhereShown) {
    const UserText question{"vorda::Profiles", "Delete the current profile? (%1)", {"Work %1"}};
    const struct {
        const char* Locale;
        const char* Question;
        const char* Span;
        const char* Finished;
        const char* RateDate;
        const char* NetworkError; // made from two patterns, one inside the other
        const char* Rule;         // parts in the language's order
        const char* Count;        // one of a kind, not more
        const char* BadXml;       // a fixed text as the value
        const char* Problem;      // the file's own word kept
        const char* NotLoaded;
    } cases[] = {
        {"de_DE", "Das aktuelle Profil l\u00f6schen? (Work %1)", "2 Tage, 1 Stunde, 5 Minuten", "Abgelaufen",
         "3 M\u00e4rz", "Fehler: Die Antwort endete nach 5 von 10 Bytes", "Letzter Sonntag im M\u00e4rz",
         "1 eigene Stadt", "Fehlerhaftes XML: Kein XML-Dokument", "Element 3 endet vor seinem \u201eEnd\u201c",
         "Das Profil \u201eWork\u201c wurde nicht geladen: Element 3 endet vor seinem \u201eEnd\u201c"},
        {"en_US", "Delete the current profile? (Work %1)", "2 Days, 1 Hour, 5 Minutes", "Finished", "3 Mar",
         "Error: The reply ended after 5 of 10 bytes", "Last Sunday of March", "1 user city",
         "Bad XML: Not XML document", "item 3 ends before its \"End\"",
         "The profile 'Work' was not loaded: item 3 ends before its \"End\""},
    };
    for (const auto& c : cases) {
        InstallTranslations(TestApp(), QLocale(QString::fromLatin1(c.Locale)));
        EXPECT_EQ(Translated(question), QString::fromUtf8(c.Question)) << c.Locale;
        EXPECT_EQ(TranslatedDuration("2 Days, 1 Hour, 5 Minutes"), QString::fromUtf8(c.Span)) << c.Locale;
        EXPECT_EQ(TranslatedDuration("Finished"), QString::fromUtf8(c.Finished)) << c.Locale;
        EXPECT_EQ(TranslatedWords("vorda::RateDisplay", "3 Mar"), QString::fromUtf8(c.RateDate)) << c.Locale;
        EXPECT_EQ(ShownNetworkText("Error: The reply ended after 5 of 10 bytes"), QString::fromUtf8(c.NetworkError))
            << c.Locale;
        EXPECT_EQ(TranslatedFromPatterns("vorda::CityTexts", RuleText(5, 7, 3), kRulePatterns),
                  QString::fromUtf8(c.Rule))
            << c.Locale;
        EXPECT_EQ(TranslatedFromPatterns("vorda::LayoutCounts", "1 user city", kLayoutCountPatterns),
                  QString::fromUtf8(c.Count))
            << c.Locale;
        EXPECT_EQ(ShownNetworkText("Bad XML: Not XML document"), QString::fromUtf8(c.BadXml)) << c.Locale;
        EXPECT_EQ(
            TranslatedFromPatterns("vorda::SettingsProblems", FillIn(kItemUnended, {"3"}), kSettingsProblemPatterns),
            QString::fromUtf8(c.Problem))
            << c.Locale;
        // A text with such a problem as its value.
        EXPECT_EQ(Translated(UserText{"vorda::Profiles",
                                      "The profile '%1' was not loaded: %2",
                                      {"Work", FillIn(kItemUnended, {"3"})},
                                      "vorda::SettingsProblems",
                                      kSettingsProblemPatterns}),
                  QString::fromUtf8(c.NotLoaded))
            << c.Locale;
        for (QTranslator* translator : TestApp().findChildren<QTranslator*>())
            delete translator;
    }
}

// Texts of the windows in German: the planner's days and months (made without the toolkit), the picker's nodes.
class InGerman : public ModelFixture {
protected:
    void SetUp() override {
        TestApp();
        ModelFixture::SetUp();
        InstallTranslations(TestApp(), QLocale(QStringLiteral("de_DE")));
    }
    void TearDown() override {
        for (QTranslator* translator : TestApp().findChildren<QTranslator*>())
            delete translator;
        ModelFixture::TearDown();
    }
};

TEST_F(InGerman, TheChosenHourNamesItsDayAndMonthInTheLanguage) {
    Time.UtcNow = EncodeDate(2027, 1, 3) + EncodeTime(1, 48, 0, 0);
    CityDef& tokyo = Cities.City(1);
    tokyo.Name = "Tokyo";
    tokyo.Zone = "Asia/Tokyo";
    Item* clock = List.CreateItem();
    clock->SetKind(ItemKind::Large);
    clock->SetCity(tokyo);
    clock->Update();
    PlannerPanel panel(List);
    panel.ShowDay(clock, EncodeDate(2027, 1, 5));
    EXPECT_EQ(panel.DayLabel->text(), QString::fromUtf8("Tag in Tokyo: Di 5 Jan."));
    ASSERT_EQ(panel.SlotList->count(), 2);
    EXPECT_EQ(panel.SlotList->item(1)->text(), QString::fromUtf8("Tokyo: Di 5 Jan. 09:00"));
}

// The picker's own tree nodes and the feed presets' placeholder are the program's texts, not data.
TEST_F(InGerman, ThePickersNodesAndTheFeedPlaceholderSpeakTheLanguage) {
    CityPicker picker(Cities, List);
    QStringList nodes;
    for (int i = 0; i < picker.CountryTree->topLevelItemCount(); ++i)
        nodes << picker.CountryTree->topLevelItem(i)->text(0);
    for (const char* node : {"<Alle L\u00e4nder>", "<Alle St\u00e4dte>", "<Eigene St\u00e4dte>"})
        EXPECT_TRUE(nodes.contains(QString::fromUtf8(node))) << node << " in " << nodes.join(' ').toStdString();
    FeedSettingsDialog feed;
    EXPECT_EQ(feed.PresetBox->itemText(0), QString::fromUtf8("<Feed ausw\u00e4hlen>"));
    EXPECT_EQ(feed.PresetBox->itemText(1), QStringLiteral("Associated Press Headlines")) << "names stay";
}

// A server's reason phrase may nest a pattern in itself without end: it is shown, translated a few
// levels deep, the rest as sent.
TEST(Translations, DeeplyNestedTextsAreShownWhole) {
    InstallTranslations(TestApp(), QLocale(QStringLiteral("de_DE")));
    std::string nested;
    for (int i = 0; i < 100000; ++i)
        nested += "Error: ";
    nested += "x";
    const QString shown = ShownNetworkText(nested);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Fehler: Fehler: Fehler: Fehler: Error: Error: ")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Error: x")));
    for (QTranslator* translator : TestApp().findChildren<QTranslator*>())
        delete translator;
}

TEST(Translations, NothingIsLoadedForEnglish) {
    InstallTranslations(TestApp(), QLocale(QStringLiteral("en_GB")));
    EXPECT_TRUE(TestApp().findChildren<QTranslator*>().isEmpty());
}

} // namespace

} // namespace vorda
