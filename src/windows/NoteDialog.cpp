/*
 * Edits a note whose text lives in the edit field and whose font and colour live in MemoFont and
 * MemoColour. SetMemo loads the three, the pickers replace one on OK, and ApplyMemoLook carries
 * the look over to the field. Nothing is stored elsewhere: the caller looks at the dialog's result
 * and reads the note back with MemoNote.
 */
#include "windows/NoteDialog.h"

#include "platform/ModalDialog.h"
#include "windows/QtConvert.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorda {

NoteDialog::NoteDialog(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("NoteDialog"));
    setWindowTitle(tr("Note attachment"));
    setModal(true);
    // The look until SetMemo is called. The colour starts as 0xFFFF80, which in blue-green-red
    // order is red 0x80, green 0xFF, blue 0xFF.
    MemoFont.Name = "Arial";
    MemoFont.Size = 10;
    NoteEdit = new QPlainTextEdit(this);
    NoteEdit->setObjectName(QStringLiteral("NoteEdit"));
    NoteEdit->setAccessibleName(tr("Note"));
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one of them.
        b->setAutoDefault(false);
        return b;
    };
    ClearButton = button("ClearButton", tr("C&lear"));
    FontButton = button("FontButton", tr("&Font"));
    ColourButton = button("ColourButton", tr("Colo&r"));
    OkButton = button("OkButton", tr("&OK"));
    CancelButton = button("CancelButton", tr("&Cancel"));
    DeleteNoteButton = button("DeleteNoteButton", tr("&Delete note"));
    connect(ClearButton, &QPushButton::clicked, this, &NoteDialog::ClearText);
    connect(FontButton, &QPushButton::clicked, this, &NoteDialog::ChooseFont);
    connect(ColourButton, &QPushButton::clicked, this, &NoteDialog::ChooseColour);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Ends the dialog with a result of its own, so the caller can tell deleting the note from
    // cancelling the edit.
    connect(DeleteNoteButton, &QPushButton::clicked, this, [this] { done(Abort); });

    auto* tools = new QHBoxLayout;
    tools->addWidget(ClearButton);
    tools->addWidget(FontButton);
    tools->addWidget(ColourButton);
    tools->addStretch();
    auto* actions = new QHBoxLayout;
    actions->addWidget(DeleteNoteButton);
    actions->addStretch();
    actions->addWidget(OkButton);
    actions->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(NoteEdit);
    layout->addLayout(actions);
    resize(360, 240);
    // Needs NoteEdit, so it cannot run before the field is made.
    ApplyMemoLook();
}

NoteDef NoteDialog::MemoNote() const {
    NoteDef note;
    note.Text = NoteEdit->toPlainText().toStdU16String();
    // Taken from the record and not from the field's QFont, which has no place for the text
    // colour.
    note.Font = MemoFont;
    note.Color = MemoColour;
    return note;
}

void NoteDialog::SetMemo(const NoteDef& note) {
    NoteEdit->setPlainText(QString::fromStdU16String(note.Text));
    MemoFont = note.Font;
    MemoColour = note.Color;
    ApplyMemoLook();
}

// Must follow each change of MemoFont or MemoColour. A system colour is replaced for display only;
// the stored value stays, so MemoNote returns it unchanged.
void NoteDialog::ApplyMemoLook() {
    NoteEdit->setFont(QFontFromDef(MemoFont));
    QPalette pal = NoteEdit->palette();
    pal.setColor(QPalette::Base, ColourFromPlatform(MemoColour, QColor(0x80, 0xFF, 0xFF)));
    pal.setColor(QPalette::Text, ColourFromPlatform(MemoFont.Color));
    NoteEdit->setPalette(pal);
}

void NoteDialog::ClearText() {
    NoteEdit->clear();
}

void NoteDialog::ChooseFont() {
    // A cancelled choice gives no value and leaves the font and the look alone.
    if (const auto font = PickFont(MemoFont, this)) {
        MemoFont = *font;
        ApplyMemoLook();
    }
}

void NoteDialog::ChooseColour() {
    if (const auto colour = PickColour(MemoColour, this)) {
        MemoColour = *colour;
        ApplyMemoLook();
    }
}

std::optional<FontDef> PickFont(const FontDef& start, QWidget* parent) {
    QFontDialog dialog(QFontFromDef(start), parent);
    dialog.setObjectName(QStringLiteral("FontChooser"));
    if (ShowModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return FontDefFromQFont(dialog.currentFont(), start.Color);
}

std::optional<int32_t> PickColour(int32_t start, QWidget* parent) {
    // A system colour cannot be shown in the chooser, so it opens at the pale cyan instead.
    // Pressing OK then returns that plain colour, 0xFFFF80, even if nothing was touched.
    QColorDialog dialog(ColourFromPlatform(start, QColor(0x80, 0xFF, 0xFF)), parent);
    dialog.setObjectName(QStringLiteral("ColourChooser"));
    if (ShowModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return PlatformFromColour(dialog.currentColor());
}

} // namespace vorda
