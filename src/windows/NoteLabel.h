#pragma once
// A note shown on an item window: a word-wrapped label in the note's font and
// background colour. It keeps the font record so a note carries over exactly.

#include "base/NoteDef.h"

#include <QLabel>

namespace vorda {

class NoteLabel final : public QLabel {
    Q_OBJECT
public:
    NoteLabel(QWidget* window, const NoteDef& note);
    NoteDef Note() const;

private:
    FontDef FontRecord;
    int32_t Colour;
};

} // namespace vorda
