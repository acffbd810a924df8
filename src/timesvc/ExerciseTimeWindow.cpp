/*
 * Runs both roles of Exercise Time behind one dialog. As master, the window listens for slaves,
 * lists them by connection number and writes the chosen time to each of them on Synchronize. As
 * slave, SlaveLink decides when to connect, the window carries that out on the client socket, and
 * the bytes that come in pass through Lines to ReadExerciseLine. Both roles end in the same shared
 * pair: ExerciseBase, the time handed over, and ExerciseReference, the computer's clock at that
 * moment. The pair must be set together, because a base means nothing without its reference.
 */
#include "timesvc/ExerciseTimeWindow.h"

#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "net/Endpoints.h"
#include "platform/ClientSocket.h"
#include "platform/NamedWidgets.h"
#include "platform/ServerSocket.h"
#include "platform/TranslatedText.h"

#include <QCheckBox>
#include <QCursor>
#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorda {

namespace {

// Adding content to the group's layout also makes it a child of the group, which is why callers
// can pass widgets created without a parent.
QGroupBox* Group(const QString& title, QWidget* content, QWidget* parent, const char* name) {
    auto* group = Named(new QGroupBox(title, parent), name);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(content);
    return group;
}

// The item data role that holds the connection number in column 0 of a row. Rows are found by this
// number and not by their text, which NameConnection changes.
constexpr int kConnectionRole = Qt::UserRole;
constexpr int kHostColumnWidth = 130;

void ToFields(DateTime t, QTimeEdit& time, QDateEdit& date) {
    int year, month, day, hour, minute, second, msec;
    DecodeDate(t, year, month, day);
    DecodeTime(t, hour, minute, second, msec);
    date.setDate(QDate(year, month, day));
    time.setTime(QTime(hour, minute, second, msec));
}

} // namespace

// The pages must be built before the connect calls, which use the widgets they create. The sockets
// are children of the window, so Qt deletes them with it.
ExerciseTimeWindow::ExerciseTimeWindow(ItemList& items, std::function<DateTime()> utcNow,
                                       std::chrono::milliseconds reconnectInterval, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , Items(items)
    , UtcNow(std::move(utcNow))
    , Listener(new ServerSocket(this))
    , Client(new ClientSocket(this)) {
    setObjectName(QStringLiteral("ExerciseTimeWindow"));
    setWindowTitle(tr("Exercise Time"));
    setFixedSize(489, 585);

    Tabs = Named(new QTabWidget(this), "Tabs");
    Tabs->addTab(BuildMasterPage(), tr("Master"));
    Tabs->addTab(BuildSlavePage(), tr("Slave"));
    Tabs->setCurrentIndex(1);
    CloseButton = Named(new QPushButton(tr("&Close"), this), "CloseButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tabs, 1);
    layout->addLayout(buttons);
    connect(CloseButton, &QPushButton::clicked, this, &ExerciseTimeWindow::CloseWindow);

    // Master: listening socket and its connections.
    Listener->Port = Endpoints::ExercisePort();
    connect(ActivateMasterCheck, &QCheckBox::toggled, this, &ExerciseTimeWindow::MasterToggled);
    connect(SynchronizeButton, &QPushButton::clicked, this, &ExerciseTimeWindow::Synchronize);
    connect(Listener, &ServerSocket::ClientConnected, this, &ExerciseTimeWindow::AddConnection);
    connect(Listener, &ServerSocket::PeerNameFound, this, &ExerciseTimeWindow::NameConnection);
    connect(Listener, &ServerSocket::ClientDisconnected, this, &ExerciseTimeWindow::RemoveConnection);

    // Slave: one connection, retried at the interval while it is not there.
    Client->Port = Endpoints::ExercisePort();
    Client->SetReceiveLimit(1 << 20);
    // SlaveLink knows no socket or widget; these handlers are its only way to act on them. They
    // are set before the check box is connected, so the first tick of the box already finds them.
    Link.Open = [this] { OpenToMaster(); };
    Link.Close = [this] { Client->Close(); };
    Link.Changed = [this](SlaveState state) {
        // SlaveStatusText returns the untranslated source text, so the context given here must be
        // the one its QT_TRANSLATE_NOOP entries use.
        const QString text = Translated("vorda::SlaveLink", SlaveStatusText(state));
        SlaveStatus->setText(text);
        emit SlaveStatusChanged(text);
    };
    connect(ActivateSlaveCheck, &QCheckBox::toggled, this, &ExerciseTimeWindow::SlaveToggled);
    connect(Client, &ClientSocket::Connected, this, [this] { Link.Established(); });
    connect(Client, &ClientSocket::ClosedByPeer, this, [this] { Link.Lost(); });
    connect(Client, &ClientSocket::Failed, this, [this] { Link.Lost(); });
    connect(Client, &ClientSocket::DataAvailable, this, &ExerciseTimeWindow::OnSlaveData);
    connect(CreateClockButton, &QPushButton::clicked, this, &ExerciseTimeWindow::CreateClock);
    // The timer runs for the whole life of the window, hidden or not, and Tick returns at once
    // while the slave is off or connected. It is not restarted by Activate, so the first retry may
    // come sooner than one full interval.
    ReconnectTimer.setInterval(reconnectInterval);
    connect(&ReconnectTimer, &QTimer::timeout, this, [this] { Link.Tick(); });
    ReconnectTimer.start();

    const DateTime now = UtcNow();
    ToFields(now, *TimeEdit, *DateEdit);
}

// From here on Link can still change its own state but no longer reaches the socket, the status
// label or the signal. Link tests each handler before it calls it, so empty ones are allowed.
ExerciseTimeWindow::~ExerciseTimeWindow() {
    Link.Open = nullptr;
    Link.Close = nullptr;
    Link.Changed = nullptr;
}

// Creates the master widgets and stores them in the members that the constructor and the setters
// use. Widgets made here without a parent get one when Group or a layout takes them in.
QWidget* ExerciseTimeWindow::BuildMasterPage() {
    auto* page = Named(new QWidget, "MasterPage");
    ActivateMasterCheck = Named(new QCheckBox(tr("Activate &Master"), page), "ActivateMasterCheck");

    auto* time = new QWidget;
    TimeEdit = Named(new QTimeEdit(time), "TimeEdit");
    TimeEdit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    TimeEdit->setAccessibleName(tr("Time"));
    QFont large = TimeEdit->font();
    large.setBold(true);
    large.setPointSize(large.pointSize() * 2);
    TimeEdit->setFont(large);
    DateEdit = Named(new QDateEdit(time), "DateEdit");
    DateEdit->setDisplayFormat(tr("dddd, MMMM d, yyyy")); // the date in the language shown
    DateEdit->setAccessibleName(tr("Date"));
    DateEdit->setMinimumDate(QDate(1900, 1, 1));
    DateEdit->setCalendarPopup(true);
    SynchronizeButton = Named(new QPushButton(tr("&Synchronize"), time), "SynchronizeButton");
    auto* timeLayout = new QVBoxLayout(time);
    timeLayout->setContentsMargins(0, 0, 0, 0);
    timeLayout->addWidget(TimeEdit);
    timeLayout->addWidget(DateEdit);
    timeLayout->addWidget(SynchronizeButton, 0, Qt::AlignRight);

    MasterStatus = SunkenText(tr("Ready"), nullptr, "MasterStatus");

    ConnectionList = Named(new QTreeWidget, "ConnectionList");
    ConnectionList->setAccessibleName(tr("Connections"));
    ConnectionList->setColumnCount(2);
    ConnectionList->setHeaderLabels({tr("Host"), tr("Address")});
    ConnectionList->setRootIsDecorated(false);
    // The list only shows what the listener reports: rows can be neither edited nor selected.
    ConnectionList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ConnectionList->setSelectionMode(QAbstractItemView::NoSelection);
    ConnectionList->header()->setStretchLastSection(true);
    ConnectionList->setColumnWidth(0, kHostColumnWidth);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(ActivateMasterCheck);
    layout->addWidget(Group(tr("Time"), time, page, "TimeGroup"));
    layout->addWidget(Group(tr("Status"), MasterStatus, page, "MasterStatusGroup"));
    // The stretch factor of 1 gives the spare height of the page to the connection list.
    layout->addWidget(Group(tr("Connections"), ConnectionList, page, "ConnectionsGroup"), 1);
    return page;
}

QWidget* ExerciseTimeWindow::BuildSlavePage() {
    auto* page = Named(new QWidget, "SlavePage");
    ActivateSlaveCheck = Named(new QCheckBox(tr("Activate Sla&ve"), page), "ActivateSlaveCheck");

    auto* server = new QWidget;
    auto* hostLabel = Named(new QLabel(tr("Hostname or IP Address"), server), "MasterHostLabel");
    MasterHostEdit = Named(new QLineEdit(server), "MasterHostEdit");
    hostLabel->setBuddy(MasterHostEdit);
    auto* serverLayout = new QVBoxLayout(server);
    serverLayout->setContentsMargins(0, 0, 0, 0);
    serverLayout->addWidget(hostLabel);
    serverLayout->addWidget(MasterHostEdit);

    // Link reports changes only, so the label has to start with the text of the Idle state itself.
    SlaveStatus = SunkenText(tr("Ready"), nullptr, "SlaveStatus");
    LastLineText = SunkenText(QString(), nullptr, "LastLineText");
    LastLineText->setMinimumHeight(40);
    CreateClockButton = Named(new QPushButton(tr("C&reate Vorda"), page), "CreateClockButton");

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(ActivateSlaveCheck);
    layout->addWidget(Group(tr("Master Server"), server, page, "MasterServerGroup"));
    layout->addWidget(Group(tr("Status"), SlaveStatus, page, "SlaveStatusGroup"));
    layout->addWidget(Group(tr("Exercise Start"), LastLineText, page, "ExerciseStartGroup"));
    layout->addWidget(CreateClockButton, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

void ExerciseTimeWindow::Open() {
    if (!Placed) {
        Placed = true;
        // Centres by subtracting the window's own middle: on a free area of 1920 by 1080 at the
        // origin, (959, 539) minus (244, 292) puts the corner at (715, 247). Later calls leave the
        // window where the user moved it.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    show();
    // A window that is already open may lie behind others; show alone would not bring it forward.
    raise();
    activateWindow();
}

// Without this override QDialog would hide the window but not mark the settings as changed.
void ExerciseTimeWindow::reject() {
    CloseWindow();
}

void ExerciseTimeWindow::CloseWindow() {
    Items.Preferences().MarkChanged();
    hide();
}

// Call this before EnableSlave, which starts connecting at once. OpenToMaster reads the field at
// each attempt, so a later text takes effect with the next one.
void ExerciseTimeWindow::SetMasterHost(const QString& host) {
    MasterHostEdit->setText(host);
}

// A box left ticked while the port was in use gets another try at listening this way.
void ExerciseTimeWindow::EnableMaster() {
    if (ActivateMasterCheck->isChecked())
        MasterToggled(true); // toggled only fires on a change
    else
        ActivateMasterCheck->setChecked(true);
}

// A second call has no effect: the box is already ticked, so toggled does not fire.
void ExerciseTimeWindow::EnableSlave() {
    ActivateSlaveCheck->setChecked(true);
}

void ExerciseTimeWindow::SetSyncTime(DateTime t) {
    ToFields(t, *TimeEdit, *DateEdit);
}

// Takes the fields as they stand, with no time zone conversion.
DateTime ExerciseTimeWindow::ChosenTime() const {
    const QDate date = DateEdit->date();
    const QTime time = TimeEdit->time();
    return EncodeDate(date.year(), date.month(), date.day()) +
           EncodeTime(time.hour(), time.minute(), time.second(), time.msec());
}

// Master.

void ExerciseTimeWindow::MasterToggled(bool on) {
    // A port in use leaves the box ticked with nothing listening.
    if (on)
        Listener->Open();
    else
        Listener->Close();
    // Both directions start from an empty list. A disconnection reported afterwards finds no row
    // and changes nothing.
    ConnectionList->clear();
}

// The address stands in the host column too until NameConnection replaces it; if no name is found,
// it stays.
void ExerciseTimeWindow::AddConnection(int connection, const QString& address) {
    auto* row = new QTreeWidgetItem(ConnectionList, {address, address});
    row->setData(0, kConnectionRole, connection);
}

void ExerciseTimeWindow::NameConnection(int connection, const QString& hostName) {
    for (int i = 0; i < ConnectionList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = ConnectionList->topLevelItem(i);
        if (row->data(0, kConnectionRole).toInt() == connection)
            row->setText(0, hostName);
    }
}

void ExerciseTimeWindow::RemoveConnection(int connection) {
    for (int i = 0; i < ConnectionList->topLevelItemCount(); ++i) {
        if (ConnectionList->topLevelItem(i)->data(0, kConnectionRole).toInt() == connection) {
            // takeTopLevelItem hands the row over to the caller, so it must be deleted here. The
            // loop ends at once because the rows behind it have moved up.
            delete ConnectionList->takeTopLevelItem(i);
            return;
        }
    }
}

// Sends one and the same line to each connection in turn. The first failed write ends the round
// with "Sync Error", and the connections after it get nothing.
void ExerciseTimeWindow::Synchronize() {
    MasterStatus->setText(tr("Synchronizing.."));
    const DateTime chosen = ChosenTime();
    const std::string line = ExerciseLine(chosen);
    SharedTimeValues& values = Items.Time();
    for (int connection : Listener->Connections()) {
        if (!Listener->Write(connection, line)) {
            MasterStatus->setText(tr("Sync Error"));
            return;
        }
        // The line carries no milliseconds, so the master drops them too: for 14:05:09.600 both
        // sides start from 14:05:09. This is stored only after a successful write, so with no
        // slave connected the shared values stay as they were.
        values.ExerciseBase = WholeSeconds(chosen);
        values.ExerciseReference = UtcNow();
    }
    MasterStatus->setText(tr("Ready"));
}

// Slave.

void ExerciseTimeWindow::SlaveToggled(bool on) {
    // The host is locked while the slave is active, so the user cannot change it between retries.
    MasterHostEdit->setEnabled(!on);
    if (on)
        Link.Activate();
    else
        Link.Deactivate();
}

void ExerciseTimeWindow::OpenToMaster() {
    // Half a line left from the last connection would otherwise be joined to the first bytes of
    // the new one and spoil that line.
    Lines.Clear();
    Client->Host = MasterHostEdit->text().trimmed().toStdString();
    // A failed open leaves the link in the state it had entered before the call, which is not
    // Connected, so Tick goes on retrying.
    try {
        Client->Open();
    } catch (const SocketError&) {
        // Nothing to connect to yet; the next second tries again.
    }
}

void ExerciseTimeWindow::OnSlaveData() {
    const std::optional<std::string> line = Lines.Add(Client->TakeReceived());
    if (!line)
        return;
    // The line is shown even if it cannot be read as a time. Latin-1 maps each byte to one
    // character, so no byte sequence is invalid here.
    LastLineText->setText(QString::fromLatin1(line->data(), static_cast<int>(line->size())));
    // An unreadable line leaves the previous base and reference in force.
    if (const std::optional<DateTime> t = ReadExerciseLine(*line)) {
        SharedTimeValues& values = Items.Time();
        values.ExerciseBase = *t;
        values.ExerciseReference = UtcNow();
    }
}

void ExerciseTimeWindow::CreateClock() {
    // Pointer replaces the real mouse position when it is set.
    const QPoint at = Pointer ? Pointer() : QCursor::pos();
    if (CreateExerciseClock(Items, at.x(), at.y()) == nullptr)
        return;
    emit ClockCreated();
}

} // namespace vorda
