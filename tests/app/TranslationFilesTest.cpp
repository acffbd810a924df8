// The translation files against the program's texts: every text of the program (the template
// the build collects) has a finished translation in each language, which keeps the source's
// placeholders.

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace vorda {

namespace {

// One entry of a translation file. A text without plural forms still fills Forms, with exactly one
// string, so callers loop over Forms without a special case.
struct Message {
    QStringList Forms; // the translation, or each of its plural forms
    QString Type;      // "unfinished", "vanished", ... or empty when finished
};
using Catalogue = std::map<std::pair<QString, QString>, Message>; // (context, source) -> translation

// Walks the XML once and remembers the last context name and source text, so a translation is
// filed under the pair that came before it. A failed open or a parse error is reported as a test
// failure, and whatever was read until then is still returned.
Catalogue Read(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    Catalogue messages;
    QString context, source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            Message& message = messages[{context, source}];
            message.Type = xml.attributes().value(QLatin1String("type")).toString();
            QString text;
            // Runs up to the closing translation tag. Each plural form is consumed whole by
            // readElementText, so its end tag never reaches this condition.
            while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != QLatin1String("translation")) {
                if (xml.isCharacters())
                    text += xml.text();
                else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    message.Forms.append(xml.readElementText());
                // A file cut off inside a translation never delivers the closing tag; without this
                // exit the loop would not end.
                if (xml.atEnd())
                    break;
            }
            // Blank text between plural forms also lands in text, so text counts only when no form
            // was found.
            if (message.Forms.isEmpty())
                message.Forms.append(text);
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

// A multiset ignores order but counts repeats: "%1 of %2" matches "%2: %1", while "%1 %1" does not
// match "%1". The L of "%L1" is part of the match and must be kept too.
std::multiset<QString> Placeholders(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("%L?(\\d+|n)"));
    std::multiset<QString> found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

std::string Where(const std::pair<QString, QString>& key) {
    return (key.first + QStringLiteral(": \"") + key.second + QStringLiteral("\"")).toStdString();
}

TEST(TranslationFiles, GermanTranslatesEveryTextOfTheProgram) {
    const Catalogue program = Read(QStringLiteral(VORDA_BINARY_DIR "/translations/vorda.ts"));
    const Catalogue german = Read(QStringLiteral(VORDA_SOURCE_DIR "/translations/vorda_de.ts"));
    // With no program texts the loop below would check nothing and pass.
    ASSERT_FALSE(program.empty());
    for (const auto& [key, ignored] : program)
        EXPECT_TRUE(german.count(key) > 0) << "not in vorda_de.ts (run the vorda_lupdate target): " << Where(key);
    // Goes through all German entries, including those the program no longer has: a type such as
    // "vanished" fails here as well.
    for (const auto& [key, message] : german) {
        EXPECT_TRUE(message.Type.isEmpty()) << message.Type.toStdString() << ": " << Where(key);
        for (const QString& form : message.Forms) {
            EXPECT_FALSE(form.trimmed().isEmpty()) << "empty: " << Where(key);
            EXPECT_EQ(Placeholders(form), Placeholders(key.second)) << Where(key);
        }
    }
}

} // namespace

} // namespace vorda
