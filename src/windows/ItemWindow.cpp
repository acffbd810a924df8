/*
 * Gives item windows their pop-up menus, the commands behind them, keyboard handling, caption
 * fitting and a shared register of open windows. Menus are built on first use, so state such as
 * format, transparency and colours is kept in fields and copied onto entries once they exist;
 * entries are found by object name. A chosen entry goes through RunCommand to a handler, which
 * calls the owner item or emits a signal for the rest of the program. Closing takes a window off
 * the register, while Release also drops the owner and frees the window, later if a command is
 * still running.
 */
#include "windows/ItemWindow.h"

#include "base/IndexedArray.h"
#include "model/ClockCopy.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "platform/Captions.h"
#include "windows/GradientPanel.h"
#include "windows/Swatches.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cstring>

namespace vorda {

namespace {

// Plain pointers, not ownership: the constructor adds a window, and CloseWindow or the destructor
// takes it out. The function-local static is created on first call, so no start-up order matters.
std::vector<ItemWindow*>& LiveWindows() {
    static std::vector<ItemWindow*> windows;
    return windows;
}

// Empty means the platform is asked; a stored true or false wins over the platform's answer.
std::optional<bool>& TransparencyOverride() {
    static std::optional<bool> value;
    return value;
}

// Indexed by transparency level and divided by 255 for Qt: level 0 is opaque, level 3 gives 64 /
// 255, about 0.25.
constexpr int Opacities[4] = {255, 192, 128, 64};

// Position matters: entry i stands for format i + 1, so format 2 is Format24HourSeconds.
const char* const FormatItems[] = {"Format24Hour", "Format24HourSeconds", "Format12Hour"};
// Position is the transparency level, as in Opacities, LevelCaptions and FeedTransparencyItems;
// reorder them together.
const char* const ClockTransparencyItems[] = {"ClockTransparencyOff", "ClockTransparencyLow", "ClockTransparencyMedium",
                                              "ClockTransparencyHigh"};
// Marked for the translators but kept in the source language here; tr() translates them when a
// menu is built.
const char* const LevelCaptions[] = {
    QT_TRANSLATE_NOOP("vorda::ItemWindow", "&Off"), QT_TRANSLATE_NOOP("vorda::ItemWindow", "&Low"),
    QT_TRANSLATE_NOOP("vorda::ItemWindow", "&Medium"), QT_TRANSLATE_NOOP("vorda::ItemWindow", "&High")};
const char* const FeedTransparencyItems[] = {"FeedTransparencyOff", "FeedTransparencyLow", "FeedTransparencyMedium",
                                             "FeedTransparencyHigh"};

// Item windows are windows to a screen reader, not the filler a plain widget is; each kind names
// its window (a clock by its city).
QAccessibleInterface* ItemWindowAccessible(const QString& className, QObject* object) {
    // Qt tries the class name and then its base classes' names, so kinds derived from ItemWindow
    // arrive here as well.
    if (className == QLatin1String("vorda::ItemWindow") && object != nullptr && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    // Null lets Qt go on to its other factories.
    return nullptr;
}

} // namespace

ItemWindow::ItemWindow(Prefs& settings, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool)
    , Settings(settings) {
    setObjectName(QStringLiteral("ItemWindow"));
    // The static's initialiser runs once per process, so later windows do not install the factory
    // again.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&ItemWindowAccessible);
        return true;
    }();
    (void)accessibleInstalled;
    resize(DesignWidth, DesignHeight);
    // Fixed here for the window's lifetime; the menu builders read it later to decide whether to
    // hide the transparency submenu.
    TransparencyOffered = TransparencyAvailable();
    // Stores the lazy menu's address through the LazyMenu overload of the assignment; converting
    // to QMenu* here would build the menu at once.
    DefaultMenu = ClockMenu;
    // Virtual calls in a constructor run this class's versions, not a derived kind's. With no menu
    // built yet, this and the next call just record state for the menus to pick up.
    SetFormat(1);
    SetTransparency(0, false);
    LiveWindows().push_back(this);
    WatchScreensOnce();
}

ItemWindow::~ItemWindow() {
    // Children go first, while the tables their destroyed signals touch still exist.
    qDeleteAll(findChildren<QObject*>(Qt::FindDirectChildrenOnly));
    auto& live = LiveWindows();
    // After CloseWindow the pointer is already gone; remove then finds nothing and the erase is
    // empty.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

QMenu* ItemWindow::AddSubmenu(QMenu* menu, const char* name, const QString& caption) {
    auto* sub = new QMenu(caption, menu);
    sub->setObjectName(QString::fromLatin1(name));
    // The menu and the action that opens it share one name, so Submenu finds the first and Action
    // the second.
    sub->menuAction()->setObjectName(QString::fromLatin1(name));
    menu->addMenu(sub);
    return sub;
}

// The object name is what Action, CheckOnly and ShowStateOnMenus look the entry up by, so it must
// match the tables exactly.
QAction* ItemWindow::AddItem(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    // Going through RunCommand stops exceptions and holds back the window's deletion while the
    // handler runs.
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] { RunCommand(handler); });
    return action;
}

QAction* ItemWindow::AddItem(QMenu* menu, const char* name, const QString& caption, void (ItemWindow::*handler)()) {
    return AddItem(menu, name, caption, [this, handler] { (this->*handler)(); });
}

// Menu is set after Build returns. Code that runs during a build must therefore search with
// findChild, since asking for the same menu here again would start a second build.
QMenu* LazyMenu::Get() const {
    if (!Menu)
        Menu = (Window->*Build)();
    return Menu;
}

// One checkable entry per kind of the category, each turning the item into that kind.
void ItemWindow::AddSizeEntries(QMenu* menu, ItemCategory category) {
    for (const ItemKind kind : KindsOf(category)) {
        const ItemKindRow& row = RowOf(kind);
        AddItem(menu, row.SizeEntry, tr(row.SizeCaption), [this, kind] { ChangeKind(kind); })->setCheckable(true);
    }
}

QMenu* ItemWindow::BuildClockMenu() {
    QMenu* m = AddMenu("ClockMenu");
    connect(m, &QMenu::aboutToShow, this, &ItemWindow::PrepareMenu);
    AddItem(m, "ClockAbout", tr("&About"), &ItemWindow::ShowAbout);
    AddItem(m, "ClockHelp", tr("&Help"), &ItemWindow::OpenHelp);
    m->addSeparator();
    AddItem(m, "ClockCreate", tr("&Create"), &ItemWindow::CreateClocks);
    // A lambda because AttachNote takes a parameter, and a default argument is not part of a
    // member pointer's type.
    AddItem(m, "ClockAttachNote", tr("Attach &note"), [this] { AttachNote(nullptr); });
    AddItem(m, "ClockConverter", tr("&When the time is.."), &ItemWindow::OpenConverter);
    m->addSeparator();
    AddItem(m, "ClockCity", tr("Set C&ity"), &ItemWindow::ChooseCity);
    // Left empty here: Finish fills it if OfferColours has named it.
    AddSubmenu(m, "ClockColour", tr("Set Co&lor"));
    AddItem(m, "ClockAlarm", tr("Set Ala&rm"), &ItemWindow::OpenAlarmDialog);
    QMenu* skin = AddSubmenu(m, "ClockSkin", tr("Set &Skin"));
    AddSizeEntries(skin, ItemCategory::Clock);
    QMenu* format = AddSubmenu(m, "ClockFormat", tr("Set &Format"));
    const char* formatCaptions[] = {QT_TRANSLATE_NOOP("vorda::ItemWindow", "&24 Hour"),
                                    QT_TRANSLATE_NOOP("vorda::ItemWindow", "24 Hour / &Seconds"),
                                    QT_TRANSLATE_NOOP("vorda::ItemWindow", "&12 Hour")};
    // Entry index 0 to 2 becomes format 1 to 3.
    for (int i = 0; i < 3; ++i)
        AddItem(format, FormatItems[i], tr(formatCaptions[i]), [this, i] { ChooseFormat(i + 1); })->setCheckable(true);
    QMenu* xlu = AddSubmenu(m, "ClockTransparency", tr("Set &Transparency"));
    for (int i = 0; i < 4; ++i)
        AddItem(xlu, ClockTransparencyItems[i], tr(LevelCaptions[i]), [this, i] {
            ChooseTransparency(i);
        })->setCheckable(true);
    AddItem(m, "ClockLabel", tr("Set La&bel"), &ItemWindow::EditLabel);
    QAction* showCity = AddItem(m, "ClockShowCity", tr("Show Cit&y"), &ItemWindow::ToggleShowCity);
    showCity->setCheckable(true);
    // Provisional: Finish sets the tick again from CityChecked before the menu is handed out.
    showCity->setChecked(true);
    m->addSeparator();
    AddItem(m, "ClockDelete", tr("&Delete"), &ItemWindow::DeleteItem);
    m->addSeparator();
    AddItem(m, "ClockCopyTime", tr("Co&py Time"), &ItemWindow::CopyTime);
    // Hides just the way into the submenu; its entries still exist and can be found by name.
    if (!TransparencyOffered)
        xlu->menuAction()->setVisible(false);
    // Added above, so the lookup cannot fail. The entry starts hidden but stays reachable through
    // Action.
    m->findChild<QAction*>(QStringLiteral("ClockLabel"))->setVisible(false);
    return Finish(m);
}

QMenu* ItemWindow::BuildFeedMenu() {
    QMenu* m = AddMenu("FeedMenu");
    connect(m, &QMenu::aboutToShow, this, &ItemWindow::PrepareMenu);
    AddItem(m, "FeedAbout", tr("&About"), &ItemWindow::ShowAbout);
    AddItem(m, "FeedHelp", tr("&Help"), &ItemWindow::OpenHelp);
    m->addSeparator();
    AddItem(m, "FeedCreate", tr("&Create"), &ItemWindow::CreateFeed);
    AddItem(m, "FeedSet", tr("Set &Feed"), &ItemWindow::EditFeed);
    AddSubmenu(m, "FeedColour", tr("Set Co&lor"));
    QMenu* feedSkin = AddSubmenu(m, "FeedSkin", tr("Set &Skin"));
    AddSizeEntries(feedSkin, ItemCategory::Feed);
    AddItem(m, "FeedFont", tr("Set F&ont"), &ItemWindow::ChooseFeedFont);
    QMenu* xlu = AddSubmenu(m, "FeedTransparency", tr("Set &Transparency"));
    for (int i = 0; i < 4; ++i)
        AddItem(xlu, FeedTransparencyItems[i], tr(LevelCaptions[i]), [this, i] {
            ChooseTransparency(i);
        })->setCheckable(true);
    AddItem(m, "FeedShowContent", tr("Show co&ntent"), &ItemWindow::ToggleShowContent)->setCheckable(true);
    m->addSeparator();
    AddItem(m, "FeedDelete", tr("&Delete"), &ItemWindow::DeleteItem);
    if (!TransparencyOffered)
        xlu->menuAction()->setVisible(false);
    return Finish(m);
}

// Not connected to PrepareMenu, unlike the other three menus: none of its entries is among those
// greyed when Internet access is off.
QMenu* ItemWindow::BuildNoteMenu() {
    QMenu* m = AddMenu("NoteMenu");
    AddItem(m, "NoteEdit", tr("&Edit this note"), &ItemWindow::EditNote);
    AddItem(m, "NoteDelete", tr("&Delete this note"), &ItemWindow::DeleteThisNote);
    m->addSeparator();
    AddItem(m, "NoteFont", tr("Set &Font"), &ItemWindow::ChooseNoteFont);
    AddItem(m, "NoteColour", tr("Set Co&lor"), &ItemWindow::ChooseNoteColour);
    m->addSeparator();
    AddItem(m, "NoteAttach", tr("Attach &note"), &ItemWindow::CreateNote);
    AddItem(m, "NoteDeleteAll", tr("Delete &all notes"), &ItemWindow::DeleteAllNotes);
    return Finish(m);
}

QMenu* ItemWindow::BuildRateMenu() {
    QMenu* m = AddMenu("RateMenu");
    connect(m, &QMenu::aboutToShow, this, &ItemWindow::PrepareMenu);
    AddItem(m, "RateAbout", tr("&About"), &ItemWindow::ShowAbout);
    AddItem(m, "RateHelp", tr("&Help"), &ItemWindow::OpenHelp);
    m->addSeparator();
    AddItem(m, "RateCreate", tr("&Create"), &ItemWindow::CreateRate);
    AddItem(m, "RateCurrencies", tr("Set C&urrencies"), &ItemWindow::OpenCurrencyDialog);
    AddSubmenu(m, "RateColour", tr("Set Co&lor"));
    QMenu* xlu = AddSubmenu(m, "RateTransparency", tr("Set &Transparency"));
    // Local names, as these entries are not checkable and ShowStateOnMenus has no tick to set on
    // them.
    const char* rateLevels[] = {"RateTransparencyOff", "RateTransparencyLow", "RateTransparencyMedium",
                                "RateTransparencyHigh"};
    for (int i = 0; i < 4; ++i)
        AddItem(xlu, rateLevels[i], tr(LevelCaptions[i]), [this, i] { ChooseTransparency(i); });
    m->addSeparator();
    AddItem(m, "RateDelete", tr("&Delete"), &ItemWindow::DeleteItem);
    return Finish(m);
}

// The window as parent makes the menu findable from it and has it deleted with the window's other
// children.
QMenu* ItemWindow::AddMenu(const char* name) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

namespace {

bool StartsWith(const char* name, const char* prefix) {
    return std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

} // namespace

// The name's prefix picks the menu, so asking for "ClockAlarm" does not build the feed, note and
// rate menus. The format entries sit on the clock menu, hence "Format". A name with no known
// prefix, such as "Colour0", builds all four. Menus already built are left as they are.
void ItemWindow::BuildMenusFor(const char* name) const {
    const bool clock = StartsWith(name, "Clock") || StartsWith(name, "Skin") || StartsWith(name, "Format");
    const bool feed = StartsWith(name, "Feed");
    const bool note = StartsWith(name, "Note");
    const bool rate = StartsWith(name, "Rate");
    const bool any = !clock && !feed && !note && !rate;
    if (clock || any)
        ClockMenu.Get();
    if (feed || any)
        FeedMenu.Get();
    if (note || any)
        NoteMenu.Get();
    if (rate || any)
        RateMenu.Get();
}

// Searches what exists first, then builds the likely menus and searches again. Null means that no
// entry has the name even then, so callers that use the result directly must pass a name the menus
// really hold.
QAction* ItemWindow::Action(const char* name) const {
    const QString key = QString::fromLatin1(name);
    if (QAction* found = findChild<QAction*>(key))
        return found;
    BuildMenusFor(name);
    return findChild<QAction*>(key);
}

// Finds the top-level menus too, "ClockMenu" for one, since they are named QMenu children of the
// window.
QMenu* ItemWindow::Submenu(const char* name) const {
    const QString key = QString::fromLatin1(name);
    if (QMenu* found = findChild<QMenu*>(key))
        return found;
    BuildMenusFor(name);
    return findChild<QMenu*>(key);
}

// An index outside the list clears every entry found. The search uses findChild, so menus not
// built yet stay unbuilt and missing names are skipped, though they still count as positions.
// setChecked does not emit triggered, so no command runs.
void ItemWindow::CheckOnly(std::span<const char* const> names, int index) {
    int i = 0;
    for (const char* name : names) {
        if (QAction* entry = findChild<QAction*>(QString::fromLatin1(name)))
            entry->setChecked(i == index);
        ++i;
    }
}

QMenu* ItemWindow::Finish(QMenu* menu) {
    // Names that belong to other menus are not found under this one and wait for their own build.
    // As a menu is built once, its colours are added here once.
    for (const char* name : ColourSubmenus)
        if (auto* sub = menu->findChild<QMenu*>(QString::fromLatin1(name)))
            BuildColourMenu(sub);
    ShowStateOnMenus();
    return menu;
}

// Runs inside Finish, before LazyMenu has stored the new menu, so it must use findChild and not
// Action.
void ItemWindow::ShowStateOnMenus() {
    CheckOnly(FormatItems, FormatNo - 1);
    // Still -1 when no level was ever accepted, as on a platform without opacity; then no level is
    // ticked.
    if (TransparencyChecked >= 0) {
        CheckOnly(ClockTransparencyItems, TransparencyChecked);
        CheckOnly(FeedTransparencyItems, TransparencyChecked);
    }
    auto check = [this](const char* name, bool on) {
        if (QAction* entry = findChild<QAction*>(QString::fromLatin1(name)))
            entry->setChecked(on);
    };
    check("ClockShowCity", CityChecked);
    check("FeedShowContent", ContentChecked);
    if (CheckedSkin)
        check(CheckedSkin, true);
}

// The depth counts commands within commands, such as one started from a dialog's event loop.
// Release reads it to learn whether a handler of this window is still on the stack.
void ItemWindow::RunCommand(const std::function<void()>& command) {
    ++HandlerDepth;
    try {
        command();
    } catch (...) {
        // A failing command leaves the window as it was; nothing escapes the event loop.
    }
    --HandlerDepth;
    // Just the outermost command frees the window. deleteLater and not delete, because the action
    // whose signal is being delivered is itself owned by the window.
    if (HandlerDepth == 0 && ReleasePending)
        deleteLater();
}

// After CloseWindow this does nothing, so a late call cannot bring the window back.
void ItemWindow::ShowWindow() {
    if (Closed)
        return;
    if (Wanted)
        FitOnScreens(); // its size may have changed since it was placed
    show();
}

// Hides and unregisters the window but does not free it; the object lives until Release or its
// parent deletes it. A second call changes nothing.
void ItemWindow::CloseWindow() {
    hide();
    Closed = true;
    auto& live = LiveWindows();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Needs a window created with new. Clearing the owner first makes handlers that still run skip
// their work on the item. Outside a command the object is gone on return, so the caller must not
// touch it again.
void ItemWindow::Release() {
    CloseWindow();
    SetOwner(nullptr);
    // Deleting now would pull the object from under the running handler; RunCommand finishes the
    // job when the depth is back to 0.
    if (HandlerDepth > 0)
        ReleasePending = true;
    else
        delete this;
}

void ItemWindow::SetShowContent(bool checked) {
    ContentChecked = checked;
    ShowStateOnMenus();
}

// Asked afresh by SetTransparency, while the menus keep the answer from construction.
bool ItemWindow::TransparencyAvailable() {
    if (TransparencyOverride())
        return *TransparencyOverride();
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("minimal") && platform != QLatin1String("linuxfb") &&
           platform != QLatin1String("vnc");
}

// Set it before creating a window if its menus should follow; windows that exist keep their
// submenu as it was offered. An empty value returns to the platform's answer.
void ItemWindow::OverrideTransparencyAvailable(std::optional<bool> available) {
    TransparencyOverride() = available;
}

QSize ItemWindow::DesktopSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the size is 0 by 0, so callers must not divide by it.
    return screen ? screen->virtualSize() : QSize(0, 0);
}

// Returned as a copy, so a window may close while the caller walks the result; the pointers do not
// keep windows alive.
std::vector<ItemWindow*> ItemWindow::ItemWindows() {
    return LiveWindows();
}

// The value is stored without a range check; one outside 1 to 3 leaves all three entries unticked.
void ItemWindow::SetFormat(int format) {
    FormatNo = format;
    CheckOnly(FormatItems, format - 1);
}

// Goes 1, 2, 3 and back to 1; a value above 3 also returns to 1.
void ItemWindow::CycleFormat() {
    ChooseFormat(FormatNo >= 3 ? 1 : FormatNo + 1);
}

// With an owner the change goes through the item, which is updated after the new format is set.
// The settings are marked changed even if the format was the current one.
void ItemWindow::ChooseFormat(int format) {
    if (Owner())
        Owner()->SetFormat(format);
    else
        SetFormat(format);
    if (Owner())
        Owner()->Update();
    Preferences().MarkChanged();
}

// A refused level leaves the previous opacity and tick in place. Level 1 gives 192 / 255, about
// 0.75. The level is also kept in TransparencyChecked for menus built later.
void ItemWindow::SetTransparency(int level, bool redraw) {
    if (!TransparencyAvailable() || level < 0 || level > 3)
        return;
    TransparencyLevel = level;
    setWindowOpacity(Opacities[level] / 255.0);
    if (redraw)
        update();
    TransparencyChecked = level;
    CheckOnly(ClockTransparencyItems, level);
    CheckOnly(FeedTransparencyItems, level);
}

// Going from one text to another hides the old strip and then shows the new text; an empty text
// stops after hiding. This does not mark the settings changed, so it also suits loading;
// TakeEditedLabel does the marking.
void ItemWindow::SetLabelText(const std::string& text) {
    LabelText = text;
    if (Owner())
        Owner()->Label = text;
    if (LabelStrip)
        HideLabel();
    if (!text.empty())
        ShowLabel();
}

void ItemWindow::BuildColourMenu(QMenu* parent) {
    std::string taken; // the scheme names are data: each gets the first free mnemonic
    // The table ends with an entry whose Index is -1, which gets no menu entry.
    for (int i = 0; ColourSchemes[i].Index != -1; ++i) {
        const ColourScheme& scheme = ColourSchemes[i];
        QAction* entry = parent->addAction(SchemeSwatch(scheme.Index),
                                           FreeMnemonicCaption(QString::fromStdString(scheme.Name), taken));
        entry->setObjectName(QStringLiteral("Colour") + QString::number(i));
        // The position in the table, not the scheme's Index; ChooseColour reads it back to find
        // the scheme.
        entry->setData(i);
        connect(entry, &QAction::triggered, this,
                [this, entry] { RunCommand([this, entry] { ChooseColour(entry); }); });
    }
}

// The pointer is kept, not the text, so it must outlive the window; a string literal does.
void ItemWindow::CheckSkin(const char* entry) {
    CheckedSkin = entry;
    ShowStateOnMenus();
}

// A submenu already built is filled at once, otherwise the name waits for Finish. Call it once per
// submenu, since a repeat would add the colours twice. The pointer is kept, as in CheckSkin.
void ItemWindow::OfferColours(const char* submenu) {
    const QString key = QString::fromLatin1(submenu);
    if (auto* built = findChild<QMenu*>(key))
        BuildColourMenu(built);
    else
        ColourSubmenus.push_back(submenu);
}

void ItemWindow::ChooseColour(QAction* entry) {
    // An entry without data reads as 0, the first scheme.
    const int position = entry->data().toInt();
    if (position < 0 || position >= kColourSchemeCount)
        return;
    if (Owner())
        Owner()->SetColourScheme(ColourSchemes[position]);
    Preferences().MarkChanged();
}

// Works out the width limit first, then the height from there down, and remembers the answer for
// the life of the process. The size returned may be 1 even if the text does not fit at 1.
int ItemWindow::FitFontSize(const QString& text, const QFont& font, int width, int height) {
    QString plain = text;
    // A doubled ampersand is how a caption writes a single one: "R&&D" is measured as "R&D".
    plain.replace(QStringLiteral("&&"), QStringLiteral("&"));
    QFont f = font;
    // Set before the key is made, so the same font passed in at 10 or 20 points shares one cached
    // answer.
    f.setPointSize(36);
    // Windows that show the same caption in boxes of one size share the answer.
    static QHash<QString, int> fitted;
    const QString key = f.key() + QLatin1Char('\n') + QString::number(width) + QLatin1Char('x') +
                        QString::number(height) + QLatin1Char('\n') + plain;
    if (const auto found = fitted.constFind(key); found != fitted.cend())
        return *found;
    // Measured in a hidden label of the window, made when the window first measures.
    if (!SizeTest) {
        SizeTest = new QLabel(this);
        SizeTest->setObjectName(QStringLiteral("SizeTest"));
        SizeTest->hide();
    }
    QLabel& measure = *SizeTest;
    measure.setText(plain);
    // The label's size at each point size, measured when first needed: each size loads a
    // font of its own.
    IndexedArray<QSize, 37> sizes{};
    const auto at = [&](int points) {
        // A default QSize is invalid, which marks a size not measured yet. The 37 slots let the
        // point size, 1 to 36, be the index directly.
        if (!sizes[points].isValid()) {
            f.setPointSize(points);
            measure.setFont(f);
            measure.adjustSize();
            sizes[points] = measure.size();
        }
        return sizes[points];
    };
    // The largest size from top down to 2 at which the text fits, else 1, as stepping down
    // one size at a time finds it: a text grows with its size, so the search starts where
    // the size measured last says the text fits and walks from there.
    const auto largest = [](int top, int guess, const auto& fits) {
        // If the guess is 12 and neither 12 nor 11 fits but 10 does, the second loop stops at 10.
        // If 12 fits, the first loop climbs until the next size fails or top is reached. Size 1 is
        // accepted even when it does not fit.
        int size = std::clamp(guess, 1, top);
        if (fits(size)) {
            while (size < top && fits(size + 1))
                ++size;
        } else {
            while (size > 1 && !fits(--size)) {
            }
        }
        return size;
    };
    // Scales in proportion: 300 pixels wide at 36 points with 120 available gives 36 * 120 / 300 =
    // 14. The 64-bit product cannot overflow, and a measured 0 returns the size unchanged instead
    // of dividing by it.
    const auto guess = [](int points, int fitting, int measured) {
        return measured > 0 ? static_cast<int>(static_cast<qint64>(points) * fitting / measured) : points;
    };
    const auto narrower = [&](int points) { return at(points).width() < width; };
    const auto lower = [&](int points) { return at(points).height() < height; };
    // The comparisons are strict, so a text exactly as wide as the box does not fit.
    int size = narrower(36) ? 36 : largest(36, guess(36, width, at(36).width()), narrower);
    // The width's answer is the upper bound here, so meeting the height can only shrink the text.
    // At 14 points, a height of 25 against 20 available starts the search at 14 * 20 / 25 = 11.
    if (!lower(size))
        size = largest(size, guess(size, height, at(size).height()), lower);
    fitted.insert(key, size);
    return size;
}

// Hiding a strip 20 high at the top of a window 120 high moves the strip to -20 and the content
// below from 20 to 0, and leaves the window 100 high. Showing it reverses this. Repeating a call
// gives a delta of 0 and moves nothing.
void ItemWindow::ShowOrHideStrip(QWidget* control, bool show) {
    int delta = 0;
    // isHidden tells the control's own state; isVisible would be false for a shown control whose
    // window is not on screen yet.
    if (show && control->isHidden())
        delta = control->height();
    else if (!show && !control->isHidden())
        delta = -control->height();
    control->setVisible(show);
    if (delta != 0) {
        for (QObject* child : children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            // Menus are children too but windows of their own, with screen positions that must not
            // shift.
            if (widget && !widget->isWindow())
                widget->move(widget->x(), widget->y() + delta);
        }
        resize(width(), height() + delta);
    }
    // Kept for a clock menu built later, which takes its tick from here; the lookup below does not
    // build one.
    CityChecked = show;
    if (QAction* check = findChild<QAction*>(QStringLiteral("ClockShowCity")))
        check->setChecked(show);
}

bool ItemWindow::event(QEvent* event) {
    // Tab leaves the window for the next item window (a window of its own), before the toolkit
    // looks for a control to move to inside.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift is left out of the mask because Shift+Tab means backwards; Ctrl+Tab and the like
        // go on to QWidget.
        const bool plain = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
        if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            // Backward may arrive as Key_Backtab or as Key_Tab with Shift. The key counts as
            // handled even if no neighbour is found.
            ActivateNeighbour(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QWidget::event(event);
}

void ItemWindow::keyPressEvent(QKeyEvent* event) {
    // Shift must be the sole modifier, so Ctrl+Shift+F10 is passed on.
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (event->key() == Qt::Key_Menu || shiftF10) {
        OpenMenuFromKeyboard();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ItemWindow::OpenMenuFromKeyboard() {
    // The test itself builds the menu if needed. A window of 500 by 301 opens it at 250, 150.
    if (DefaultMenu)
        DefaultMenu->popup(mapToGlobal(QPoint(width() / 2, height() / 2)));
}

// Walks the item list as a ring and stops at the first visible item window. With one item the loop
// does not run.
void ItemWindow::ActivateNeighbour(bool forward) {
    Item* own = Owner();
    if (own == nullptr)
        return;
    const ItemList& list = own->List();
    const int count = list.Count();
    int at = 0;
    while (at < count && list[at] != own)
        ++at;
    for (int step = 1; step < count; ++step) {
        // Adding count - step instead of subtracting step keeps the sum from going negative: with
        // 5 items, backwards from 1, the steps give 0, 4, 3 and 2.
        const int next = (at + (forward ? step : count - step)) % count;
        // Null when the item has no window or one that is not an ItemWindow; such items are passed
        // over.
        auto* window = dynamic_cast<ItemWindow*>(list[next]->Window.get());
        if (window != nullptr && window->isVisible()) {
            window->raise();
            window->activateWindow();
            window->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void ItemWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (DefaultMenu)
        DefaultMenu->popup(event->globalPos());
    // Accepted even without a menu, so the event does not travel on to a parent widget.
    event->accept();
}

// --- Menu handlers ---

void ItemWindow::ShowAbout() {
    emit AboutRequested();
}
void ItemWindow::OpenHelp() {
    emit HelpRequested();
}

void ItemWindow::CreateClocks() {
    if (Owner())
        emit CreateClocksRequested(*Owner());
}

void ItemWindow::OpenConverter() {
    if (Owner())
        Owner()->OpenConverter();
}

void ItemWindow::CopyTime() {
    if (Owner() != nullptr)
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(QString::fromStdString(ClockCopyText(*Owner())));
}

void ItemWindow::ChooseCity() {
    if (Owner())
        emit ChooseCityRequested(*Owner());
}

void ItemWindow::OpenAlarmDialog() {
    if (Owner())
        Owner()->OpenAlarmDialog();
}

// Should SetKind release this window, the command depth defers the deletion, so Preferences()
// below still has a live object. A direct call outside RunCommand has no such cover.
void ItemWindow::ChangeKind(ItemKind kind) {
    if (Owner())
        Owner()->SetKind(kind);
    Preferences().MarkChanged();
}

// Without an owner the window applies the level itself and redraws at once.
void ItemWindow::ChooseTransparency(int level) {
    if (Owner())
        Owner()->SetTransparency(level);
    else
        SetTransparency(level, true);
    Preferences().MarkChanged();
}

void ItemWindow::EditLabel() {
    if (Owner())
        emit LabelEditRequested(Owner()->Label);
}

// The answer may come after the owner has gone, and then it is dropped. An unchanged text does not
// mark the settings changed.
void ItemWindow::TakeEditedLabel(const std::string& text) {
    if (!Owner() || text == Owner()->Label)
        return;
    SetLabelText(text);
    Preferences().MarkChanged();
}

void ItemWindow::ToggleShowCity() {
    // The action flipped its own check; only ShowCity decides the check it keeps.
    QAction* check = Action("ClockShowCity");
    const bool show = check->isChecked();
    // A click on a ticked entry arrives unticked: show is false, the tick is put back, and
    // ShowCity(false) is asked to hide. If ShowCity changes nothing, the old tick stands.
    check->setChecked(!show);
    ShowCity(show);
    Preferences().MarkChanged();
}

// If the receiver releases this window while the signal is delivered, RunCommand puts the deletion
// off until the handler has returned.
void ItemWindow::DeleteItem() {
    if (Owner())
        emit DeleteRequested(*Owner());
}

void ItemWindow::CreateFeed() {
    if (Owner())
        emit CreateFeedRequested(*Owner());
}

void ItemWindow::EditFeed() {
    if (Owner())
        emit SetFeedRequested(*Owner());
}

void ItemWindow::ChooseFeedFont() {
    // Must come before GetFont, which reads the font now in force. An empty result skips
    // FontChosen, but the item is still updated.
    ChooseFont();
    if (Owner()) {
        if (const std::optional<FontDef> font = GetFont())
            Owner()->FontChosen(*font);
        Owner()->Update();
    }
    Preferences().MarkChanged();
}

void ItemWindow::ToggleShowContent() {
    // The action flipped its own check before this runs.
    ContentChecked = Action("FeedShowContent")->isChecked();
    if (Owner())
        Owner()->TitlesOnly = !ContentChecked;
    // Called after TitlesOnly is set, so a kind that redraws here sees the new mode.
    ContentModeChanged();
    Preferences().MarkChanged();
}

void ItemWindow::CreateRate() {
    if (Owner())
        emit CreateRateRequested(*Owner());
}

void ItemWindow::OpenCurrencyDialog() {
    ChooseCurrencies();
}

void ItemWindow::PrepareMenu() {
    // The menu takes over the mouse, so the release that ends a drag may not reach the window.
    Dragging = false;
    // With Internet access switched off no item fetches: the commands that would are greyed.
    const bool online = !Preferences().DisableInternet;
    // Checked at each opening, so a changed setting shows the next time. findChild leaves unbuilt
    // menus unbuilt, and names not present are skipped.
    for (const char* name : {"FeedCreate", "FeedSet", "FeedRefresh", "RateCreate"}) {
        if (QAction* entry = findChild<QAction*>(QString::fromLatin1(name)))
            entry->setEnabled(online);
    }
}

} // namespace vorda
