// The notes of an item window: labels stacked under the content, the notes
// menu, the note dialog and re-ordering by dragging one note onto another.
#include "windows/ItemWindow.h"

#include "base/IndexedArray.h"
#include "model/Item.h"
#include "model/Notes.h"
#include "model/Prefs.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/TranslatedText.h"
#include "windows/NoteDialog.h"
#include "windows/NoteLabel.h"

#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace vorda {

namespace {

// Valid only for labels from Notes, which AddNote fills with nothing but NoteLabel objects.
NoteLabel* AsNote(QLabel* label) {
    return static_cast<NoteLabel*>(label);
}

} // namespace

// An index out of range gives an empty note instead of failing.
NoteDef ItemWindow::Note(int index) const {
    if (index < 0 || index >= NoteCount())
        return {};
    return AsNote(Notes[AsIndex(index)])->Note();
}

// Makes a label as wide as the window and as high as its text needs at that width. The caller must
// add it to Notes and make room for it. The explicit show() is needed because a child added to a
// visible window starts hidden.
QLabel* ItemWindow::CreateNoteLabel(const NoteDef& note, int top) {
    auto* label = new NoteLabel(this, note);
    label->setGeometry(0, top, width(), label->heightForWidth(width()));
    label->installEventFilter(this);
    label->show();
    return label;
}

void ItemWindow::AddNote(const NoteDef& note) {
    if (NoteLimitReached(NoteCount())) {
        ShowNotice(Translated("vorda::Notes", kTooManyNotes));
        return;
    }
    NoteDef cut = note;
    cut.Text = NoteLabelText(note.Text);
    // The top is worked out from the height before the window grows; after the resize the label
    // would land too low.
    QLabel* label = CreateNoteLabel(cut, NewNoteTop(height()));
    resize(width(), HeightWithNote(height(), label->height()));
    Notes.push_back(label);
    ReportNotes();
    Preferences().MarkChanged();
}

// Hands the owner the whole list in display order, so it must run after Notes has changed, not
// before.
void ItemWindow::ReportNotes() {
    if (!Owner())
        return;
    std::vector<NoteDef> list;
    list.reserve(Notes.size());
    for (QLabel* each : Notes)
        list.push_back(AsNote(each)->Note());
    Owner()->NotesChanged(std::move(list));
}

void ItemWindow::DeleteNote(QLabel* label) {
    const auto it = std::find(Notes.begin(), Notes.end(), label);
    if (it == Notes.end())
        return;
    // A note takes its height plus a gap of one pixel: removing one 20 pixels high moves the later
    // ones up by 21.
    const int step = label->height() + 1;
    for (auto after = it + 1; after != Notes.end(); ++after)
        (*after)->move((*after)->x(), (*after)->y() - step);
    Notes.erase(it);
    ReportNotes();
    resize(width(), HeightWithoutNote(height(), label->height()));
    // The menu and drag pointers must let go of the label, since it is destroyed as soon as
    // control returns to the event loop.
    if (CurrentNote == label)
        CurrentNote = nullptr;
    if (NoteDragCandidate == label || NoteDragged == label) {
        NoteDragCandidate = nullptr;
        NoteDragged = nullptr;
    }
    NoteDragLastTarget = nullptr;
    // The label may be inside its own event handler (a double-click's dialog).
    label->hide();
    // Events that still reach the label before its deletion no longer come to this window.
    label->removeEventFilter(this);
    label->deleteLater();
}

// Rebuilds all notes, because the new one may have another height and those below must follow. The
// contents are copied first, as the labels go away. Earlier label pointers are of no use
// afterwards, and CurrentNote is null if it pointed to a note.
void ItemWindow::ReplaceNote(const NoteDef& note, QLabel* label) {
    std::vector<NoteDef> list;
    list.reserve(Notes.size());
    for (QLabel* each : Notes)
        list.push_back(each == label ? note : AsNote(each)->Note());
    while (!Notes.empty())
        DeleteNote(Notes.front());
    for (const NoteDef& entry : list)
        AddNote(entry);
    Preferences().MarkChanged();
}

// Restacks the labels in the order of Notes within the present window height, so the height must
// already include them.
void ItemWindow::LayoutNotes() {
    std::vector<int> heights;
    heights.reserve(Notes.size());
    for (const QLabel* label : Notes)
        heights.push_back(label->height());
    const std::vector<int> tops = NoteTops(height(), heights);
    for (size_t i = 0; i < Notes.size(); ++i)
        Notes[i]->move(0, tops[i]);
}

void ItemWindow::ShiftNotes(int dy) {
    for (QLabel* label : Notes)
        label->move(label->x(), label->y() + dy);
}

void ItemWindow::AttachNote(QLabel* starter) {
    OpenNoteDialog(starter);
}

void ItemWindow::OpenNoteDialog(QLabel* starter) {
    // Keeps the next left press on a note from starting a drag; NoteMouseDown clears the flag
    // again.
    DragSuppress = true;
    // A null starter, or a label no longer in Notes, means a new note.
    const bool editing = starter && std::find(Notes.begin(), Notes.end(), starter) != Notes.end();
    NoteDialog dialog; // no parent: centred on the screen
    if (editing) {
        dialog.SetMemo(AsNote(starter)->Note());
    } else {
        // A new note starts with the font and colour last accepted, but without the text.
        NoteDef fresh = Preferences().DefaultNote;
        fresh.Text.clear();
        dialog.SetMemo(fresh);
    }
    dialog.DeleteNoteButton->setEnabled(editing);
    const int result = ShowModal(dialog);
    if (result == QDialog::Accepted) {
        Preferences().DefaultNote = dialog.MemoNote();
        if (editing)
            ReplaceNote(Preferences().DefaultNote, starter);
        else
            AddNote(Preferences().DefaultNote);
    } else if (result == NoteDialog::Abort && editing) {
        // Abort is the dialog's result for deleting, and it has a meaning only for an existing
        // note.
        DeleteNote(starter);
    }
    Preferences().MarkChanged();
}

void ItemWindow::EditNote() {
    if (CurrentNote)
        OpenNoteDialog(CurrentNote);
}

void ItemWindow::DeleteThisNote() {
    if (CurrentNote)
        DeleteNote(CurrentNote);
    Preferences().MarkChanged();
}

void ItemWindow::ChooseNoteFont() {
    if (!CurrentNote)
        return;
    const NoteDef note = AsNote(CurrentNote)->Note();
    // No font comes back when the choice is cancelled, and then both the note and the default stay
    // as they are.
    if (const auto font = PickFont(note.Font, this)) {
        Preferences().DefaultNote = NoteDef{note.Text, *font, note.Color};
        ReplaceNote(Preferences().DefaultNote, CurrentNote);
    }
}

void ItemWindow::ChooseNoteColour() {
    if (!CurrentNote)
        return;
    const NoteDef note = AsNote(CurrentNote)->Note();
    if (const auto colour = PickColour(note.Color, this)) {
        Preferences().DefaultNote = NoteDef{note.Text, note.Font, *colour};
        ReplaceNote(Preferences().DefaultNote, CurrentNote);
    }
}

void ItemWindow::CreateNote() {
    OpenNoteDialog(nullptr);
}

void ItemWindow::DeleteAllNotes() {
    // DeleteNote shortens Notes each time, so the front is always the next one to go.
    for (int n = NoteCount(); n > 0; --n)
        DeleteNote(Notes.front());
    Preferences().MarkChanged();
}

void ItemWindow::NoteMouseDown(QLabel* label, Qt::MouseButton button, QPoint globalPos) {
    if (button != Qt::LeftButton)
        return;
    NoteDragCandidate = DragSuppress ? nullptr : label;
    NoteDragStart = globalPos;
    NoteDragged = nullptr;
    // Starting with the pressed label as last target means that moving about inside it reorders
    // nothing.
    NoteDragLastTarget = label;
    DragSuppress = false;
}

// Moves the dragged note to the place of the target, while the button is still held. Returns false
// if either label is not a note, and true without a change if they are the same.
bool ItemWindow::NoteDragOver(QLabel* target, QLabel* dragged) {
    const auto isNote = [this](QLabel* l) { return std::find(Notes.begin(), Notes.end(), l) != Notes.end(); };
    if (!isNote(target) || !isNote(dragged))
        return false;
    if (target == dragged)
        return true;
    std::vector<int> tops;
    tops.reserve(Notes.size());
    for (const QLabel* label : Notes)
        tops.push_back(label->y());
    const auto index = [this](QLabel* l) {
        return static_cast<int>(std::find(Notes.begin(), Notes.end(), l) - Notes.begin());
    };
    std::vector<QLabel*> order;
    order.reserve(Notes.size());
    // DragOrder gives old indexes in their new order: 1, 0, 2 would put the second note first and
    // leave the third in place.
    for (int i : DragOrder(tops, index(dragged), index(target)))
        order.push_back(Notes[AsIndex(i)]);
    // Notes must have the new order before the next two calls, since both read it.
    Notes = std::move(order);
    ReportNotes();
    LayoutNotes();
    Preferences().MarkChanged();
    return true;
}

} // namespace vorda
