#pragma once

// Captions with keyboard markers ("&OK") on the Qt side: the text a caption
// shows, and markers for captions made from data (names the user gave,
// entries of a table).

#include "base/Mnemonics.h"

#include <QAbstractButton>
#include <QString>

#include <string>

namespace vorda {

// The caption as it is shown and read out: "&OK" -> "OK", "R&&D" -> "R&D".
inline QString PlainCaption(const QString& caption) {
    return QString::fromStdString(WithoutMnemonic(caption.toStdString()));
}

// text as a caption with a marker on a character not in taken (which then holds it too), its own
// ampersands kept as text.
inline QString FreeMnemonicCaption(const QString& text, std::string& taken) {
    return QString::fromStdString(WithFreeMnemonic(text.toStdString(), taken));
}

// The markers that the captions already hold, for FreeMnemonicCaption to leave alone.
template <typename Captions>
std::string MnemonicsTaken(const Captions& captions) {
    std::string taken;
    for (const QString& caption : captions)
        taken += MnemonicOf(caption.toStdString());
    return taken;
}

// Marks a dialog's button that Escape presses as well (its Cancel). Only such a button may go without
// a mnemonic, where a window has more buttons than characters to give them.
inline void PressedByEscape(QAbstractButton& button) {
    button.setProperty("pressedByEscape", true);
}
inline bool IsPressedByEscape(const QAbstractButton& button) {
    return button.property("pressedByEscape").toBool();
}

} // namespace vorda
