#pragma once
// The window base shared by every item: pop-up menus and their commands,
// dragging with snapping, time format, transparency, colour menu, window
// label and notes. Kinds derive from it and override the item operations for
// the controls they have; the base itself shows no content.

#include "model/ItemView.h"
#include "windows/Snap.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <span>
#include <vector>

class QAction;
class QLabel;
class QMenu;

namespace vorda {

class GradientPanel;
class ItemWindow;
class Prefs;

// A pop-up menu of an item window, built the first time anything reaches for it: most
// windows never show most of their menus, and a hundred clocks would otherwise carry
// several menus each from the start.
class LazyMenu {
public:
    using Builder = QMenu* (ItemWindow::*)();
    LazyMenu(ItemWindow* window, Builder build)
        : Window(window)
        , Build(build) {}
    LazyMenu(const LazyMenu&) = delete;
    LazyMenu& operator=(const LazyMenu&) = delete;

    QMenu* Get() const;
    operator QMenu*() const { return Get(); }
    QMenu* operator->() const { return Get(); }

private:
    ItemWindow* Window;
    Builder Build;
    mutable QMenu* Menu = nullptr;
};

// Which menu the window offers on a right click: one of its own lazy menus or a plain one.
class MenuChoice {
public:
    MenuChoice() = default;
    MenuChoice& operator=(const LazyMenu& menu) {
        Lazy = &menu;
        Plain = nullptr;
        return *this;
    }
    MenuChoice& operator=(QMenu* menu) {
        Lazy = nullptr;
        Plain = menu;
        return *this;
    }
    QMenu* Get() const { return Lazy ? Lazy->Get() : Plain; }
    operator QMenu*() const { return Get(); }
    QMenu* operator->() const { return Get(); }

private:
    const LazyMenu* Lazy = nullptr;
    QMenu* Plain = nullptr;
};

class ItemWindow : public QWidget, public ItemView {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 500;
    static constexpr int DesignHeight = 301;

    // settings: the program's settings, which the window's commands change and mark changed.
    explicit ItemWindow(Prefs& settings, QWidget* parent = nullptr);
    ~ItemWindow() override;

    Prefs& Preferences() const { return Settings; }

    // --- Base-window operations of the item model ---
    void SetFormat(int format) override;
    int Format() const override { return FormatNo; }
    void SetTransparency(int level, bool redraw) override;
    int Transparency() const override { return TransparencyLevel; }
    void SetLabelText(const std::string& text) override;
    // The place the user or the settings chose, which is saved; the window may be shown
    // elsewhere while no screen shows it there.
    int Left() const override { return Wanted ? Wanted->x() : x(); }
    int Top() const override { return Wanted ? Wanted->y() : y(); }
    void MoveTo(int left, int top) override;
    int Width() const override { return width(); }
    int Height() const override { return height(); }
    void ShowWindow() override;
    void HideWindow() override { hide(); }
    bool IsShown() const override { return isVisible(); }
    void CloseWindow() override;
    int NoteCount() const override { return static_cast<int>(Notes.size()); }
    NoteDef Note(int index) const override;
    void AddNote(const NoteDef& note) override;
    void SetShowContent(bool checked) override;
    void Release() override;

    // --- Operations of the base ---
    void CycleFormat();
    void DeleteNote(QLabel* label);
    void ReplaceNote(const NoteDef& note, QLabel* label);
    void BuildColourMenu(QMenu* parent);
    // Checks that "Set Skin" entry (the window's kind) on the menu, now or when it is built.
    void CheckSkin(const char* entry);
    // The colour entries go into that submenu when its menu is built (at once if it is).
    void OfferColours(const char* submenu);
    void ChooseColour(QAction* entry);
    // Largest point size (from 36 down, at least 1) at which the text, as a label shows
    // it, is narrower than width and lower than height in the given font.
    int FitFontSize(const QString& text, const QFont& font, int width, int height);
    void ShowOrHideStrip(QWidget* control, bool show);
    // Hooks a content control to the drag handlers and the double-click actions.
    void Wire(QWidget* control, bool drag, bool cityOnDoubleClick, bool labelOnDoubleClick);
    // A left click (press and release) or a double-click on a control runs the action.
    void OnClick(QWidget* control, std::function<void()> action);
    void OnDoubleClick(QWidget* control, std::function<void()> action);

    // Whether the platform offers per-window opacity; tests may override it.
    static bool TransparencyAvailable();
    static void OverrideTransparencyAvailable(std::optional<bool> available);
    // Whether the platform lets windows be placed and reports where they are (not so on
    // Wayland itself); tests may override it. Without it nothing is moved or dragged, and
    // the chosen places stay as they were read.
    static bool PositionsKnown();
    static void OverridePositionsKnown(std::optional<bool> known);
    // Size of the whole virtual desktop, its origin taken as 0, 0.
    static QSize DesktopSize();
    // The windows that snapping and group drags consider: every item window not closed.
    static std::vector<ItemWindow*> ItemWindows();

    // --- Drag handlers (window coordinates come from the global pointer) ---
    void PointerDown(QWidget* control, QPoint globalPos);
    void PointerMove(QWidget* control, QPoint globalPos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void PointerUp();
    void SnapMove(int dx, int dy);

    // --- Menu handlers ---
    void ShowAbout();
    void OpenHelp();
    void CreateClocks();
    void AttachNote(QLabel* starter = nullptr);
    void OpenConverter();
    void CopyTime(); // "Copy Time": the clock's city, date, time and offset to the clipboard
    void ChooseCity();
    void OpenAlarmDialog();
    void ChangeKind(ItemKind kind);
    void ChooseFormat(int format);
    void ChooseTransparency(int level);
    void EditLabel();
    void ToggleShowCity();
    void DeleteItem();
    void CreateFeed();
    void EditFeed();
    void ChooseFeedFont();
    void ToggleShowContent();
    void CreateRate();
    void OpenCurrencyDialog();
    void PrepareMenu();

    // --- Keyboard ---
    // The window's menu, opened inside the window (the Menu key and Shift+F10).
    void OpenMenuFromKeyboard();
    // Tab and Shift+Tab: the next or the previous shown item window in the list's order, round the end.
    void ActivateNeighbour(bool forward);

    // Notes menu; the note is the label on which it was opened.
    void EditNote();
    void DeleteThisNote();
    void ChooseNoteFont();
    void ChooseNoteColour();
    void CreateNote();
    void DeleteAllNotes();
    void NoteMouseDown(QLabel* label, Qt::MouseButton button, QPoint globalPos);
    bool NoteDragOver(QLabel* target, QLabel* dragged);

    // State that tests and descendants read. The menus are built on first use.
    LazyMenu ClockMenu{this, &ItemWindow::BuildClockMenu};
    LazyMenu FeedMenu{this, &ItemWindow::BuildFeedMenu};
    LazyMenu NoteMenu{this, &ItemWindow::BuildNoteMenu};
    LazyMenu RateMenu{this, &ItemWindow::BuildRateMenu};
    MenuChoice DefaultMenu;
    QLabel* SizeTest = nullptr; // where captions are measured; made with the first measure
    GradientPanel* NamePanel = nullptr;
    GradientPanel* LabelStrip = nullptr;
    std::string LabelText;         // the owner's label as last set
    std::vector<QLabel*> Notes;    // display order, top first
    QLabel* CurrentNote = nullptr; // the label the notes menu was opened on
    QPoint DragAnchor;
    vorda::GroupBounds Group;
    int FormatNo = 1;
    int TransparencyLevel = 0;
    bool Moved = false;
    bool Dragging = false;
    std::optional<QPoint> Wanted; // the chosen place (Left, Top); none until placed
    QPoint ShownAt;               // where the program last moved the window
    bool DragSuppress = false;

    // An entry or submenu of the window's menus by objectName (building the menu it is on).
    QAction* Action(const char* name) const;
    QMenu* Submenu(const char* name) const;

    // Moves the window exactly there and makes that its chosen place (a drag step).
    void PlaceAt(int left, int top);
    // Shows the window at its chosen place when a screen shows its top strip there, else
    // at the nearest place wholly on a screen; the chosen place stays as it is, so the
    // window goes back when its screen returns. Moves the window manager makes change
    // neither: only the user's moves and the settings choose a place.
    void FitOnScreens();
    // FitOnScreens for every item window (the screens changed).
    static void FitAllOnScreens();

    // The label as "Set Window Label" gave it back (after LabelEditRequested): shown and saved when it differs.
    void TakeEditedLabel(const std::string& text);

signals:
    // Commands of the window that other parts of the program carry out.
    void AboutRequested();
    void HelpRequested();
    void CreateClocksRequested(vorda::Item& templ); // city picker, multiple choice, this clock as template
    void CreateFeedRequested(vorda::Item& templ);   // feed dialog, this feed as template
    void CreateRateRequested(vorda::Item& templ);   // pair chooser, this item's colours
    void ChooseCityRequested(vorda::Item& item);    // city picker, single choice; sets the item's city
    void SetFeedRequested(vorda::Item& item);       // feed settings dialog for this feed
    void DeleteRequested(vorda::Item& item);        // removes the item and its window from the list
    // "Set Window Label" dialog preset with the label; its answer comes back through TakeEditedLabel.
    void LabelEditRequested(const std::string& label);
    // The window system showed the window elsewhere than the program put it (a compositor
    // that places every window itself).
    void PlacedElsewhere();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The note labels' top at the window's height, restacked in array order.
    void LayoutNotes();
    // The item hears of the notes as they are now.
    void ReportNotes();
    // Runs a command of the window; errors stop there, and a release asked for meanwhile happens after.
    void RunCommand(const std::function<void()>& command);
    // Moves the note labels by dy without changing their order (content above them moved).
    void ShiftNotes(int dy);

private:
    struct Wiring {
        bool Drag = false;
        bool City = false;
        bool Label = false;
    };
    QMenu* AddMenu(const char* name);
    QMenu* AddSubmenu(QMenu* menu, const char* name, const QString& caption);
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption, void (ItemWindow::*handler)());
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler);
    void AddSizeEntries(QMenu* menu, ItemCategory category);
    QMenu* BuildClockMenu();
    QMenu* BuildFeedMenu();
    QMenu* BuildNoteMenu();
    QMenu* BuildRateMenu();
    // Builds the menus that may hold an entry of that name, if they are not built yet.
    void BuildMenusFor(const char* name) const;
    // Puts the window's state (format, transparency, skin, city, content) on the built menus.
    void ShowStateOnMenus();
    // Completes a menu just built: pending colour entries, the state on its checks.
    QMenu* Finish(QMenu* menu);
    void CheckOnly(std::span<const char* const> names, int index);
    void OpenNoteDialog(QLabel* starter);
    QLabel* CreateNoteLabel(const NoteDef& note, int top);
    // The first item window starts following the screens for all of them.
    static void WatchScreensOnce();

    Prefs& Settings;
    std::vector<std::pair<QObject*, Wiring>> Wired;
    std::vector<std::pair<QObject*, std::function<void()>>> Clicks;
    std::vector<std::pair<QObject*, std::function<void()>>> DoubleClicks;
    bool DragFilter(QObject* watched, QEvent* event);
    int HandlerDepth = 0;
    bool ReleasePending = false;
    bool Closed = false;
    bool TransparencyOffered = true; // the platform's answer when the window was made
    int TransparencyChecked = -1;    // the transparency entry checked; -1 none
    bool CityChecked = true;
    bool ContentChecked = false;
    std::vector<const char*> ColourSubmenus; // filled with colour entries once built
    const char* CheckedSkin = nullptr;       // the "Set Skin" entry of the window's kind
    QLabel* NoteDragCandidate = nullptr;
    QPoint NoteDragStart;
    QLabel* NoteDragged = nullptr;
    QLabel* NoteDragLastTarget = nullptr;
};

} // namespace vorda
