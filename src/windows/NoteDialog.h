#pragma once
// The note dialog: edits a note's text, font and background colour.

#include "base/NoteDef.h"

#include <QDialog>

#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace vorda {

class NoteDialog final : public QDialog {
    Q_OBJECT
public:
    // Result of "Delete note" (the other results are Accepted and Rejected).
    static constexpr int Abort = 3;

    explicit NoteDialog(QWidget* parent = nullptr);

    // The memo's content as a note, and setting it from one.
    NoteDef MemoNote() const;
    void SetMemo(const NoteDef& note);

    void ClearText();
    void ChooseFont();
    void ChooseColour();

    QPlainTextEdit* NoteEdit = nullptr;
    QPushButton* OkButton = nullptr;         // OK
    QPushButton* CancelButton = nullptr;     // Cancel
    QPushButton* ClearButton = nullptr;      // Clear
    QPushButton* DeleteNoteButton = nullptr; // Delete note
    QPushButton* FontButton = nullptr;       // Font
    QPushButton* ColourButton = nullptr;     // Color

private:
    void ApplyMemoLook();
    FontDef MemoFont;
    int32_t MemoColour = 0xFFFF80;
};

// Font and colour dialogs (through the modal-dialog seam); the choice on OK.
// The font keeps the colour of start.
std::optional<FontDef> PickFont(const FontDef& start, QWidget* parent);
std::optional<int32_t> PickColour(int32_t start, QWidget* parent);

} // namespace vorda
