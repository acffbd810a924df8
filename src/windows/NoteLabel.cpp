/*
 * Gives a label the look of a note and turns it back into one. Font and colour come back from the
 * kept records, because a system colour is lost once it is converted for the palette.
 */
#include "windows/NoteLabel.h"

#include "windows/QtConvert.h"

namespace vorda {

NoteLabel::NoteLabel(QWidget* window, const NoteDef& note)
    : QLabel(window)
    , FontRecord(note.Font)
    , Colour(note.Color) {
    setObjectName(QStringLiteral("NoteLabel"));
    setWordWrap(true);
    // Without this QLabel would guess the format and could render a note's text as markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFont(QFontFromDef(note.Font));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColourFromPlatform(note.Color, QColor(0x80, 0xFF, 0xFF)));
    pal.setColor(QPalette::WindowText, ColourFromPlatform(note.Font.Color));
    setPalette(pal);
    setAutoFillBackground(true);
    setText(QString::fromStdU16String(note.Text));
}

NoteDef NoteLabel::Note() const {
    NoteDef note;
    note.Text = text().toStdU16String();
    note.Font = FontRecord;
    note.Color = Colour;
    return note;
}

} // namespace vorda
