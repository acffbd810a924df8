#include "windows/ItemWindow.h"

#include "model/Vorda.h"
#include "settings/Prefs.h"
#include "windows/GradientPanel.h"
#include "windows/ItemWindowHooks.h"
#include "windows/Swatches.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>

#include <algorithm>

namespace {

std::vector<ItemWindow*>& LiveWindows() {
    static std::vector<ItemWindow*> windows;
    return windows;
}

std::optional<bool>& TransparencyOverride() {
    static std::optional<bool> value;
    return value;
}

constexpr int Opacities[4] = {255, 192, 128, 64};

const std::vector<const char*> FormatItems = {"N24Hour2", "N24HourSeconds1", "N12Hour1"};
const std::vector<const char*> ClockTransparencyItems = {"XLUOff", "XLULow", "XLUMedium", "XLUHigh"};
const std::vector<const char*> FeedTransparencyItems = {"XLUOff2", "XLULow2", "XLUMedium2", "XLUHigh2"};

} // namespace

ItemWindow::ItemWindow(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool) {
    setObjectName(QStringLiteral("VordaSkin"));
    resize(DesignWidth, DesignHeight);
    SizeTest = new QLabel(this);
    SizeTest->setObjectName(QStringLiteral("SizeTest"));
    SizeTest->hide();
    BuildMenus();
    DefaultMenu = PopupMenu1;
    SetFormat(1);
    SetTransparency(0, false);
    if (!TransparencyAvailable()) {
        Submenu("SetTransparency3")->menuAction()->setVisible(false);
        Submenu("SetTransparency2")->menuAction()->setVisible(false);
    }
    Action("SetLabel1")->setVisible(false);
    LiveWindows().push_back(this);
}

ItemWindow::~ItemWindow() {
    // Children go first, while the tables their destroyed signals touch still exist.
    qDeleteAll(findChildren<QObject*>(Qt::FindDirectChildrenOnly));
    auto& live = LiveWindows();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

QMenu* ItemWindow::AddMenu(const char* name) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QMenu* ItemWindow::AddSubmenu(QMenu* menu, const char* name, const QString& caption) {
    auto* sub = new QMenu(caption, menu);
    sub->setObjectName(QString::fromLatin1(name));
    sub->menuAction()->setObjectName(QString::fromLatin1(name));
    menu->addMenu(sub);
    return sub;
}

QAction* ItemWindow::AddItem(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] { RunCommand(handler); });
    return action;
}

QAction* ItemWindow::AddItem(QMenu* menu, const char* name, const QString& caption, void (ItemWindow::*handler)()) {
    return AddItem(menu, name, caption, [this, handler] { (this->*handler)(); });
}

void ItemWindow::BuildMenus() {
    // Clock menu.
    QMenu* m = PopupMenu1 = AddMenu("PopupMenu1");
    connect(m, &QMenu::aboutToShow, this, &ItemWindow::PopupMenu1Popup);
    AddItem(m, "About1", QStringLiteral("About"), &ItemWindow::About1Click);
    AddItem(m, "Help1", QStringLiteral("Help"), &ItemWindow::Help1Click);
    m->addSeparator();
    AddItem(m, "Create1", QStringLiteral("Create"), &ItemWindow::Create1Click);
    AddItem(m, "SetNote1", QStringLiteral("Attach note"), [this] { SetNote1Click(nullptr); });
    AddItem(m, "Showtimeat1", QStringLiteral("When the time is.."), &ItemWindow::Showtimeat1Click);
    m->addSeparator();
    AddItem(m, "City", QStringLiteral("Set City"), &ItemWindow::CityClick);
    AddSubmenu(m, "Colors1", QStringLiteral("Set Color"));
    AddItem(m, "Alarm1", QStringLiteral("Set Alarm"), &ItemWindow::Alarm1Click);
    QMenu* skin = AddSubmenu(m, "SetSkin1", QStringLiteral("Set Skin"));
    const char* skinNames[] = {"Small1", "Medium1", "Large1", "XLarge1", "XXLarge1"};
    const char* skinCaptions[] = {"Small", "Medium", "Large", "XLarge", "XXLarge"};
    for (int i = 0; i < 5; ++i)
        AddItem(skin, skinNames[i], QString::fromLatin1(skinCaptions[i]), [this, i] {
            SetKindClick(i + 1);
        })->setCheckable(true);
    QMenu* format = AddSubmenu(m, "N24Hour1", QStringLiteral("Set Format"));
    const char* formatCaptions[] = {"24 Hour", "24 Hour / Seconds", "12 Hour"};
    for (int i = 0; i < 3; ++i)
        AddItem(format, FormatItems[i], QString::fromLatin1(formatCaptions[i]), [this, i] {
            SetFormatClick(i + 1);
        })->setCheckable(true);
    const char* levelCaptions[] = {"Off", "Low", "Medium", "High"};
    QMenu* xlu = AddSubmenu(m, "SetTransparency3", QStringLiteral("Set Transparency"));
    for (int i = 0; i < 4; ++i)
        AddItem(xlu, ClockTransparencyItems[i], QString::fromLatin1(levelCaptions[i]), [this, i] {
            SetTransparencyClick(i);
        })->setCheckable(true);
    AddItem(m, "SetLabel1", QStringLiteral("Set Label"), &ItemWindow::SetLabel1Click);
    QAction* showCity = AddItem(m, "ShowCity1", QStringLiteral("Show City"), &ItemWindow::ShowCity1Click);
    showCity->setCheckable(true);
    showCity->setChecked(true);
    m->addSeparator();
    AddItem(m, "Close1", QStringLiteral("Delete"), &ItemWindow::Close1Click);

    // Feed menu.
    m = PopupMenu2 = AddMenu("PopupMenu2");
    connect(m, &QMenu::aboutToShow, this, &ItemWindow::PopupMenu1Popup);
    AddItem(m, "MenuItem1", QStringLiteral("About"), &ItemWindow::About1Click);
    AddItem(m, "MenuItem2", QStringLiteral("Help"), &ItemWindow::Help1Click);
    m->addSeparator();
    AddItem(m, "MenuItem4", QStringLiteral("Create"), &ItemWindow::MenuItem4Click);
    AddItem(m, "SetFeed", QStringLiteral("Set Feed"), &ItemWindow::SetFeedClick);
    AddSubmenu(m, "SetColor2", QStringLiteral("Set Color"));
    QMenu* feedSkin = AddSubmenu(m, "SetFeedSkin", QStringLiteral("Set Skin"));
    AddItem(feedSkin, "Medium24", QStringLiteral("Medium"), [this] { SetKindClick(8); })->setCheckable(true);
    AddItem(feedSkin, "MenuItem22", QStringLiteral("Large"), [this] { SetKindClick(6); })->setCheckable(true);
    AddItem(feedSkin, "MenuItem23", QStringLiteral("XLarge"), [this] { SetKindClick(7); })->setCheckable(true);
    AddItem(m, "SetFeedFont", QStringLiteral("Set Font"), &ItemWindow::SetFeedFontClick);
    xlu = AddSubmenu(m, "SetTransparency2", QStringLiteral("Set Transparency"));
    for (int i = 0; i < 4; ++i)
        AddItem(xlu, FeedTransparencyItems[i], QString::fromLatin1(levelCaptions[i]), [this, i] {
            SetTransparencyClick(i);
        })->setCheckable(true);
    AddItem(m, "ShowContent1", QStringLiteral("Show content"), &ItemWindow::ShowContent1Click)->setCheckable(true);
    m->addSeparator();
    AddItem(m, "MenuItem31", QStringLiteral("Delete"), &ItemWindow::Close1Click);

    // Notes menu.
    m = PopupMenu3 = AddMenu("PopupMenu3");
    AddItem(m, "Editnote1", QStringLiteral("Edit this note"), &ItemWindow::Editnote1Click);
    AddItem(m, "Deletethisnote1", QStringLiteral("Delete this note"), &ItemWindow::Deletethisnote1Click);
    m->addSeparator();
    AddItem(m, "Setfont1", QStringLiteral("Set Font"), &ItemWindow::Setfont1Click);
    AddItem(m, "SetColor1", QStringLiteral("Set Color"), &ItemWindow::SetColor1Click);
    m->addSeparator();
    AddItem(m, "Createnote1", QStringLiteral("Attach note"), &ItemWindow::Createnote1Click);
    AddItem(m, "Deleteallnotes1", QStringLiteral("Delete all notes"), &ItemWindow::Deleteallnotes1Click);

    // Exchange-rate menu.
    m = PopupMenu4 = AddMenu("PopupMenu4");
    connect(m, &QMenu::aboutToShow, this, &ItemWindow::PopupMenu1Popup);
    AddItem(m, "MenuItem6", QStringLiteral("About"), &ItemWindow::About1Click);
    AddItem(m, "MenuItem7", QStringLiteral("Help"), &ItemWindow::Help1Click);
    m->addSeparator();
    AddItem(m, "MenuItem9", QStringLiteral("Create"), &ItemWindow::MenuItem9Click);
    AddItem(m, "SetCurrency1", QStringLiteral("Set Currencies"), &ItemWindow::SetCurrency1Click);
    AddSubmenu(m, "MenuItem12", QStringLiteral("Set Color"));
    xlu = AddSubmenu(m, "MenuItem35", QStringLiteral("Set Transparency"));
    const char* rateLevels[] = {"MenuItem36", "MenuItem37", "MenuItem38", "MenuItem39"};
    for (int i = 0; i < 4; ++i)
        AddItem(xlu, rateLevels[i], QString::fromLatin1(levelCaptions[i]), [this, i] { SetTransparencyClick(i); });
    m->addSeparator();
    AddItem(m, "MenuItem41", QStringLiteral("Delete"), &ItemWindow::Close1Click);
}

QAction* ItemWindow::Action(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

QMenu* ItemWindow::Submenu(const char* name) const {
    return findChild<QMenu*>(QString::fromLatin1(name));
}

void ItemWindow::CheckOnly(const std::vector<const char*>& names, int index) {
    for (int i = 0; i < static_cast<int>(names.size()); ++i)
        Action(names[i])->setChecked(i == index);
}

void ItemWindow::RunCommand(const std::function<void()>& command) {
    ++HandlerDepth;
    try {
        command();
    } catch (...) {
        // A failing command leaves the window as it was; nothing escapes the event loop.
    }
    --HandlerDepth;
    if (HandlerDepth == 0 && ReleasePending)
        deleteLater();
}

void ItemWindow::ShowWindow() {
    if (!Closed)
        show();
}

void ItemWindow::CloseWindow() {
    hide();
    Closed = true;
    auto& live = LiveWindows();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void ItemWindow::Release() {
    CloseWindow();
    SetOwner(nullptr);
    if (HandlerDepth > 0)
        ReleasePending = true;
    else
        delete this;
}

void ItemWindow::SetShowContent(bool checked) {
    Action("ShowContent1")->setChecked(checked);
}

bool ItemWindow::TransparencyAvailable() {
    if (TransparencyOverride())
        return *TransparencyOverride();
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("minimal") && platform != QLatin1String("linuxfb") &&
           platform != QLatin1String("vnc");
}

void ItemWindow::OverrideTransparencyAvailable(std::optional<bool> available) {
    TransparencyOverride() = available;
}

QSize ItemWindow::DesktopSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualSize() : QSize(0, 0);
}

std::vector<ItemWindow*> ItemWindow::ItemWindows() {
    if (WindowHooks().ItemWindows)
        return WindowHooks().ItemWindows();
    return LiveWindows();
}

void ItemWindow::SetFormat(int format) {
    FormatNo = format;
    CheckOnly(FormatItems, format - 1);
}

void ItemWindow::CycleFormat() {
    SetFormat(FormatNo >= 3 ? 1 : FormatNo + 1);
    if (Owner())
        Owner()->Update();
    ThePrefs().MarkChanged();
}

void ItemWindow::SetTransparency(int level, bool redraw) {
    if (!TransparencyAvailable() || level < 0 || level > 3)
        return;
    TransparencyLevel = level;
    setWindowOpacity(Opacities[level] / 255.0);
    if (redraw)
        update();
    CheckOnly(ClockTransparencyItems, level);
    CheckOnly(FeedTransparencyItems, level);
}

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
    for (int i = 0; ColourSchemes[i].Index != -1; ++i) {
        const ColourScheme& scheme = ColourSchemes[i];
        QAction* entry = parent->addAction(SchemeSwatch(scheme.Index), QString::fromStdString(scheme.Name));
        entry->setObjectName(QStringLiteral("Colour") + QString::number(i));
        entry->setData(i);
        connect(entry, &QAction::triggered, this, [this, entry] { RunCommand([this, entry] { ColourClick(entry); }); });
    }
}

void ItemWindow::ColourClick(QAction* entry) {
    const int position = entry->data().toInt();
    if (position < 0 || position >= kColourSchemeCount)
        return;
    if (Owner())
        Owner()->SetColourScheme(ColourSchemes[position]);
    ThePrefs().MarkChanged();
}

int ItemWindow::FitFontSize(const QString& text, const QFont& font, int width, int height) {
    QFont f = font;
    int size = 36;
    QString plain = text;
    plain.replace(QStringLiteral("&&"), QStringLiteral("&"));
    SizeTest->setText(plain);
    auto measure = [&] {
        f.setPointSize(size);
        SizeTest->setFont(f);
        SizeTest->adjustSize();
    };
    measure();
    while (size > 1 && SizeTest->width() >= width) {
        --size;
        measure();
    }
    while (size > 1 && SizeTest->height() >= height) {
        --size;
        measure();
    }
    return size;
}

void ItemWindow::ShowOrHideStrip(QWidget* control, bool show) {
    int delta = 0;
    if (show && control->isHidden())
        delta = control->height();
    else if (!show && !control->isHidden())
        delta = -control->height();
    control->setVisible(show);
    if (delta != 0) {
        for (QObject* child : children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget && !widget->isWindow())
                widget->move(widget->x(), widget->y() + delta);
        }
        resize(width(), height() + delta);
    }
    Action("ShowCity1")->setChecked(show);
}

void ItemWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (DefaultMenu)
        DefaultMenu->popup(event->globalPos());
    event->accept();
}

// --- Menu handlers ---

namespace {

template <typename Hook, typename... Args>
void Call(const Hook& hook, Args&&... args) {
    if (hook)
        hook(std::forward<Args>(args)...);
}

} // namespace

void ItemWindow::About1Click() {
    Call(WindowHooks().About);
}
void ItemWindow::Help1Click() {
    Call(WindowHooks().Help);
}

void ItemWindow::Create1Click() {
    if (Owner())
        Call(WindowHooks().CreateClocks, *Owner());
}

void ItemWindow::Showtimeat1Click() {
    if (Owner())
        Owner()->OpenConverter();
}

void ItemWindow::CityClick() {
    if (Owner())
        Call(WindowHooks().ChooseCity, *Owner());
}

void ItemWindow::Alarm1Click() {
    if (Owner())
        Owner()->OpenAlarmDialog();
}

void ItemWindow::SetKindClick(int kind) {
    if (Owner())
        Owner()->SetKind(kind);
    ThePrefs().MarkChanged();
}

void ItemWindow::SetFormatClick(int format) {
    SetFormat(format);
    if (Owner())
        Owner()->Update();
    ThePrefs().MarkChanged();
}

void ItemWindow::SetTransparencyClick(int level) {
    SetTransparency(level, true);
    ThePrefs().MarkChanged();
}

void ItemWindow::SetLabel1Click() {
    if (!Owner() || !WindowHooks().EditLabel)
        return;
    if (const auto text = WindowHooks().EditLabel(Owner()->Label))
        SetLabelText(*text);
}

void ItemWindow::ShowCity1Click() {
    // The action flipped its own check; only ShowCity decides the check it keeps.
    QAction* check = Action("ShowCity1");
    const bool show = check->isChecked();
    check->setChecked(!show);
    ShowCity(show);
    ThePrefs().MarkChanged();
}

void ItemWindow::Close1Click() {
    if (Owner())
        Call(WindowHooks().DeleteItem, *Owner());
}

void ItemWindow::MenuItem4Click() {
    if (Owner())
        Call(WindowHooks().CreateFeed, *Owner());
}

void ItemWindow::SetFeedClick() {
    if (Owner())
        Call(WindowHooks().SetFeed, *Owner());
}

void ItemWindow::SetFeedFontClick() {
    ChooseFont();
    if (Owner())
        Owner()->Update();
    ThePrefs().MarkChanged();
}

void ItemWindow::ShowContent1Click() {
    // The action flipped its own check before this runs.
    if (Owner())
        Owner()->TitlesOnly = !Action("ShowContent1")->isChecked();
    ContentModeChanged();
    ThePrefs().MarkChanged();
}

void ItemWindow::MenuItem9Click() {
    if (Owner())
        Call(WindowHooks().CreateRate, *Owner());
}

void ItemWindow::SetCurrency1Click() {
    ChooseCurrencies();
}

void ItemWindow::PopupMenu1Popup() {
    Dragging = false;
}
