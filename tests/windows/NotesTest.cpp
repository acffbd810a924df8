/*
 * Exercises the notes stacked at the bottom of an ItemWindow: adding, deleting, limits, reordering
 * by drag, and editing through dialogs and the menu. Notes holds the labels in the same order as
 * Note(i), so the tests compare the joined texts with Order and the label geometry with
 * ExpectStacked. Dialogs are answered by callbacks or results that have to be queued before the
 * call that opens the dialog. An accepted new note or font choice also ends up in
 * Settings.DefaultNote.
 */
#include "windows/ItemWindow.h"

#include "base/IndexedArray.h"
#include "model/Prefs.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "windows/NoteDialog.h"
#include "windows/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vorda {

namespace {

// Colours are 0x00BBGGRR, so the default 0xFFFF80 means blue FF, green FF and red 80.
NoteDef MakeNote(const char16_t* text, int32_t colour = 0xFFFF80) {
    NoteDef note;
    note.Text = text;
    note.Color = colour;
    return note;
}

class NotesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }
    // The height of 90 without notes is the base that the growth and shrink checks count from.
    void SetUp() override { Window.resize(172, 90); }
    void TearDown() override { FlushDeletes(); }

    // Joins the texts in note order, so a whole arrangement compares as one short string such as
    // "CAB".
    std::u16string Order() const {
        std::u16string out;
        for (int i = 0; i < Window.NoteCount(); ++i)
            out += Window.Note(i).Text;
        return out;
    }
    // Tops follow the stacking rule: one pixel between notes, two under the last.
    void ExpectStacked() const {
        // Example: two notes 15 high grow the window from 90 to 122. The total is 32, so the first
        // top is 122 - 32 - 1 = 89 and the second is 89 + 16 = 105. That one ends at 120, which
        // leaves two pixels below it.
        int total = 0;
        for (const QLabel* n : Window.Notes)
            total += n->height() + 1;
        int top = Window.height() - total - 1;
        for (const QLabel* n : Window.Notes) {
            EXPECT_EQ(n->y(), top);
            EXPECT_EQ(n->x(), 0);
            EXPECT_EQ(n->width(), Window.width());
            top += n->height() + 1;
        }
    }

    Prefs Settings;
    ItemWindow Window{Settings};
};

TEST_F(NotesTest, AddAndDelete_GrowAndRestoreTheWindow) {
    Window.AddNote(MakeNote(u"A"));
    const int h = Window.Notes[0]->height();
    EXPECT_GT(h, 0);
    EXPECT_EQ(Window.height(), 90 + h + 1);
    EXPECT_TRUE(Settings.Changed);
    // The second line lets this note differ in height from its neighbours, so deleting it has to
    // close a gap of its own size.
    Window.AddNote(MakeNote(u"B\nsecond line"));
    Window.AddNote(MakeNote(u"C"));
    ExpectStacked();
    Window.DeleteNote(Window.Notes[1]);
    EXPECT_EQ(Order(), u"AC");
    ExpectStacked();
    Window.DeleteAllNotes();
    EXPECT_EQ(Window.NoteCount(), 0);
    // Back at exactly 90, so each deletion took off what its note had added, separator pixel
    // included.
    EXPECT_EQ(Window.height(), 90);
}

TEST_F(NotesTest, Limits_HundredNotesAndEightThousandCharacters) {
    MessageBoxScript boxes;
    // Text over the limit is cut to 8000 characters and the note is still added.
    Window.AddNote(MakeNote(std::u16string(8005, u'x').c_str()));
    EXPECT_EQ(Window.Note(0).Text.size(), 8000u);
    // Starts at 1 because the long note is already in place; the loop brings the count to 100.
    for (int i = 1; i < 100; ++i)
        Window.AddNote(MakeNote(u"n"));
    // Taken with the list full, to show that a refused note does not grow the window.
    const int height = Window.height();
    Window.AddNote(MakeNote(u"one too many"));
    EXPECT_EQ(Window.NoteCount(), 100);
    EXPECT_EQ(Window.height(), height);
    EXPECT_EQ(boxes.Notices(), QStringList{QStringLiteral("Too many notes")});
}

TEST_F(NotesTest, DragOver_ReordersByTargetPosition) {
    // The dragged note takes over the target's position. Moving up it lands before the target (2
    // onto 0 gives CAB), moving down it lands after it (0 onto 2 gives BCA). A note dragged onto
    // itself changes nothing but is still accepted.
    const struct {
        int Dragged;
        int Target;
        const char16_t* Order;
    } cases[] = {{2, 0, u"CAB"}, {0, 2, u"BCA"}, {1, 0, u"BAC"}, {1, 1, u"ABC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Dragged * 10 + c.Target);
        Window.DeleteAllNotes();
        for (const char16_t* t : {u"A", u"B", u"C"})
            Window.AddNote(MakeNote(t));
        // The target is the first argument and the dragged note the second, the reverse of the
        // table's columns.
        EXPECT_TRUE(Window.NoteDragOver(Window.Notes[AsIndex(c.Target)], Window.Notes[AsIndex(c.Dragged)]));
        EXPECT_EQ(Order(), c.Order);
        ExpectStacked();
    }
    // A child label of the window that is not in Notes is no valid target.
    QLabel stranger(&Window);
    EXPECT_FALSE(Window.NoteDragOver(&stranger, Window.Notes[0]));
}

TEST_F(NotesTest, MouseDrag_StartsAfterThreePixelsAndNotRightAfterTheDialog) {
    for (const char16_t* t : {u"A", u"B", u"C"})
        Window.AddNote(MakeNote(t));
    QLabel* a = Window.Notes[0];
    QLabel* c = Window.Notes[2];
    // Both points are fixed before any drag, since reordering moves the labels.
    const QPoint onA = a->mapToGlobal(QPoint(5, 2));
    const QPoint onC = c->mapToGlobal(QPoint(5, 2));

    // The press after a dialog starts no drag.
    Window.DragSuppress = true;
    SendMouse(c, QEvent::MouseButtonPress, onC, Qt::LeftButton, Qt::LeftButton);
    // In Qt a move event has no causing button, only held ones; a release names the button but no
    // longer lists it as held.
    SendMouse(c, QEvent::MouseMove, onA, Qt::NoButton, Qt::LeftButton);
    SendMouse(c, QEvent::MouseButtonRelease, onA, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Order(), u"ABC");
    // The blocked gesture uses up the flag, so the next press can drag again.
    EXPECT_FALSE(Window.DragSuppress);

    // Two pixels is no drag yet; the next press drags C onto A.
    SendMouse(c, QEvent::MouseButtonPress, onC, Qt::LeftButton, Qt::LeftButton);
    SendMouse(c, QEvent::MouseMove, onC + QPoint(2, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Order(), u"ABC");
    // Still the same press: the short move before it did not cancel the gesture, and this one goes
    // far enough.
    SendMouse(c, QEvent::MouseMove, onA, Qt::NoButton, Qt::LeftButton);
    SendMouse(c, QEvent::MouseButtonRelease, onA, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Order(), u"CAB");
}

TEST_F(NotesTest, Dialog_NewNoteStartsEmptyWithTheDefaultLook) {
    // Given a text on purpose: a new note takes over the colour and font of the default, but not
    // its words.
    Settings.DefaultNote = MakeNote(u"last text", 0x00FF00);
    Settings.DefaultNote.Font.Name = "Liberation Serif";
    ModalDialogScript dialogs;
    // The callback stands in for the user while the dialog is open, and its return value becomes
    // the dialog's result.
    dialogs.Push([](QDialog& d) {
        auto& form = static_cast<NoteDialog&>(d);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Note attachment"));
        EXPECT_TRUE(form.NoteEdit->toPlainText().isEmpty());
        EXPECT_EQ(form.MemoNote().Color, 0x00FF00);
        EXPECT_EQ(form.MemoNote().Font.Name, "Liberation Serif");
        EXPECT_FALSE(form.DeleteNoteButton->isEnabled());
        form.NoteEdit->setPlainText(QStringLiteral("Buy milk"));
        return int(QDialog::Accepted);
    });
    Window.Action("ClockAttachNote")->trigger();
    ASSERT_EQ(Window.NoteCount(), 1);
    EXPECT_EQ(Window.Note(0).Text, u"Buy milk");
    EXPECT_EQ(Window.Note(0).Color, 0x00FF00);
    EXPECT_EQ(Window.Note(0).Font.Name, "Liberation Serif");
    // The default stores the whole accepted note, text included, even though the next new note
    // starts empty.
    EXPECT_EQ(Settings.DefaultNote.Text, u"Buy milk");
}

TEST_F(NotesTest, Dialog_EditCancelAndDeleteOfAnExistingNote) {
    for (const char16_t* t : {u"A", u"B", u"C"})
        Window.AddNote(MakeNote(t));
    ModalDialogScript dialogs;
    // Edit B: it keeps its place.
    dialogs.Push([](QDialog& d) {
        auto& form = static_cast<NoteDialog&>(d);
        EXPECT_EQ(form.NoteEdit->toPlainText(), QStringLiteral("B"));
        EXPECT_TRUE(form.DeleteNoteButton->isEnabled());
        form.NoteEdit->setPlainText(QStringLiteral("b"));
        return int(QDialog::Accepted);
    });
    // Passing a label edits that note; the menu action in the test above creates a new one.
    Window.AttachNote(Window.Notes[1]);
    EXPECT_EQ(Order(), u"AbC");
    // Left set by the dialog, so that the next press on a note starts no drag.
    EXPECT_TRUE(Window.DragSuppress);

    // Cancel changes nothing but still marks a change.
    Settings.Changed = false;
    dialogs.PushResult(QDialog::Rejected);
    Window.AttachNote(Window.Notes[0]);
    EXPECT_EQ(Order(), u"AbC");
    EXPECT_TRUE(Settings.Changed);

    // Abort is the result that means delete: A goes and the remaining notes close up.
    dialogs.PushResult(NoteDialog::Abort);
    Window.AttachNote(Window.Notes[0]);
    EXPECT_EQ(Order(), u"bC");
    ExpectStacked();
}

TEST_F(NotesTest, NotesMenu_FontAndColourKeepTextAndPlace) {
    // A colour other than MakeNote's default, so a font change that reset it would be noticed.
    for (const char16_t* t : {u"A", u"B"})
        Window.AddNote(MakeNote(t, 0x123456));
    ModalDialogScript dialogs;
    dialogs.Push([](QDialog& d) {
        auto& fonts = static_cast<QFontDialog&>(d);
        QFont f(QStringLiteral("Liberation Mono"));
        f.setPointSize(14);
        f.setBold(true);
        fonts.setCurrentFont(f);
        return int(QDialog::Accepted);
    });
    // The menu actions work on CurrentNote, so it has to be set before each trigger.
    Window.CurrentNote = Window.Notes[0];
    Window.Action("NoteFont")->trigger();
    EXPECT_EQ(Order(), u"AB");
    EXPECT_EQ(Window.Note(0).Font.Size, 14);
    EXPECT_TRUE(Window.Note(0).Font.Bold);
    EXPECT_EQ(Window.Note(0).Color, 0x123456);
    EXPECT_EQ(Settings.DefaultNote.Font.Size, 14);

    dialogs.Push([](QDialog& d) {
        // Three different channel values, so that swapping red and blue would fail the check
        // below.
        static_cast<QColorDialog&>(d).setCurrentColor(QColor(0x11, 0x22, 0x33));
        return int(QDialog::Accepted);
    });
    Window.CurrentNote = Window.Notes[1];
    Window.Action("NoteColour")->trigger();
    EXPECT_EQ(Order(), u"AB");
    EXPECT_EQ(Window.Note(1).Color, 0x332211); // 0x00BBGGRR
    EXPECT_EQ(Window.Note(1).Text, u"B");
    ExpectStacked();
}

} // namespace

} // namespace vorda
