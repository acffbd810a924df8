#include "timesvc/ExerciseTimeWindow.h"

#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "net/Endpoints.h"
#include "platform/ClientSocket.h"
#include "platform/ServerSocket.h"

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

namespace {

template <typename W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* SunkenText(const QString& text, QWidget* parent, const char* name) {
    auto* label = Named(new QLabel(text, parent), name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

QGroupBox* Group(const char* title, QWidget* content, QWidget* parent, const char* name) {
    auto* group = Named(new QGroupBox(QString::fromLatin1(title), parent), name);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(content);
    return group;
}

constexpr int kConnectionRole = Qt::UserRole;
constexpr int kHostColumnWidth = 130;

void ToFields(TDateTime t, QTimeEdit& time, QDateEdit& date) {
    int year, month, day, hour, minute, second, msec;
    DecodeDate(t, year, month, day);
    DecodeTime(t, hour, minute, second, msec);
    date.setDate(QDate(year, month, day));
    time.setTime(QTime(hour, minute, second, msec));
}

} // namespace

ExerciseTimeWindow::ExerciseTimeWindow(std::function<TDateTime()> utcNow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , UtcNow(std::move(utcNow))
    , Listener(new ServerSocket(this))
    , Client(new ClientSocket(this)) {
    setObjectName(QStringLiteral("ExerciseTimeWindow"));
    setWindowTitle(QStringLiteral("Exercise Time"));
    setFixedSize(489, 585);

    tabs = Named(new QTabWidget(this), "tabs");
    tabs->addTab(BuildMasterPage(), QStringLiteral("Master"));
    tabs->addTab(BuildSlavePage(), QStringLiteral("Slave"));
    tabs->setCurrentIndex(1);
    closeButton = Named(new QPushButton(QStringLiteral("Close"), this), "closeButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
    connect(closeButton, &QPushButton::clicked, this, &ExerciseTimeWindow::CloseWindow);

    // Master: listening socket and its connections.
    Listener->Port = Endpoints::ExercisePort();
    connect(activateMasterBox, &QCheckBox::toggled, this, &ExerciseTimeWindow::MasterToggled);
    connect(synchronizeButton, &QPushButton::clicked, this, &ExerciseTimeWindow::Synchronize);
    connect(Listener, &ServerSocket::clientConnected, this, &ExerciseTimeWindow::AddConnection);
    connect(Listener, &ServerSocket::peerNameFound, this, &ExerciseTimeWindow::NameConnection);
    connect(Listener, &ServerSocket::clientDisconnected, this, &ExerciseTimeWindow::RemoveConnection);

    // Slave: one connection, retried every second while it is not there.
    Client->Port = Endpoints::ExercisePort();
    Client->SetReceiveLimit(1 << 20);
    Link.Open = [this] { OpenToMaster(); };
    Link.Close = [this] { Client->Close(); };
    Link.Changed = [this](SlaveState state) {
        const QString text = QString::fromLatin1(SlaveStatusText(state));
        slaveStatus->setText(text);
        emit slaveStatusChanged(text);
    };
    connect(activateSlaveBox, &QCheckBox::toggled, this, &ExerciseTimeWindow::SlaveToggled);
    connect(Client, &ClientSocket::connected, this, [this] { Link.Established(); });
    connect(Client, &ClientSocket::closedByPeer, this, [this] { Link.Lost(); });
    connect(Client, &ClientSocket::failed, this, [this] { Link.Lost(); });
    connect(Client, &ClientSocket::dataAvailable, this, &ExerciseTimeWindow::OnSlaveData);
    connect(createClockButton, &QPushButton::clicked, this, &ExerciseTimeWindow::CreateClock);
    ReconnectTimer.setInterval(1000);
    connect(&ReconnectTimer, &QTimer::timeout, this, [this] { Link.Tick(); });
    ReconnectTimer.start();

    const TDateTime now = UtcNow();
    ToFields(now, *timeField, *dateField);
}

ExerciseTimeWindow::~ExerciseTimeWindow() {
    Link.Open = nullptr;
    Link.Close = nullptr;
    Link.Changed = nullptr;
}

QWidget* ExerciseTimeWindow::BuildMasterPage() {
    auto* page = Named(new QWidget, "masterPage");
    activateMasterBox = Named(new QCheckBox(QStringLiteral("Activate Master"), page), "activateMasterBox");

    auto* time = new QWidget;
    timeField = Named(new QTimeEdit(time), "timeField");
    timeField->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    QFont large = timeField->font();
    large.setBold(true);
    large.setPointSize(large.pointSize() * 2);
    timeField->setFont(large);
    dateField = Named(new QDateEdit(time), "dateField");
    dateField->setDisplayFormat(QStringLiteral("dddd, MMMM d, yyyy"));
    dateField->setMinimumDate(QDate(1900, 1, 1));
    dateField->setCalendarPopup(true);
    synchronizeButton = Named(new QPushButton(QStringLiteral("Synchronize"), time), "synchronizeButton");
    auto* timeLayout = new QVBoxLayout(time);
    timeLayout->setContentsMargins(0, 0, 0, 0);
    timeLayout->addWidget(timeField);
    timeLayout->addWidget(dateField);
    timeLayout->addWidget(synchronizeButton, 0, Qt::AlignRight);

    masterStatus = SunkenText(QStringLiteral("Ready"), nullptr, "masterStatus");

    connectionList = Named(new QTreeWidget, "connectionList");
    connectionList->setColumnCount(2);
    connectionList->setHeaderLabels({QStringLiteral("Host"), QStringLiteral("Address")});
    connectionList->setRootIsDecorated(false);
    connectionList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connectionList->setSelectionMode(QAbstractItemView::NoSelection);
    connectionList->header()->setStretchLastSection(true);
    connectionList->setColumnWidth(0, kHostColumnWidth);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(activateMasterBox);
    layout->addWidget(Group("Time", time, page, "timeGroup"));
    layout->addWidget(Group("Status", masterStatus, page, "masterStatusGroup"));
    layout->addWidget(Group("Connections", connectionList, page, "connectionsGroup"), 1);
    return page;
}

QWidget* ExerciseTimeWindow::BuildSlavePage() {
    auto* page = Named(new QWidget, "slavePage");
    activateSlaveBox = Named(new QCheckBox(QStringLiteral("Activate Slave"), page), "activateSlaveBox");

    auto* server = new QWidget;
    auto* hostLabel = Named(new QLabel(QStringLiteral("Hostname or IP Address"), server), "masterHostLabel");
    masterHostEdit = Named(new QLineEdit(server), "masterHostEdit");
    auto* serverLayout = new QVBoxLayout(server);
    serverLayout->setContentsMargins(0, 0, 0, 0);
    serverLayout->addWidget(hostLabel);
    serverLayout->addWidget(masterHostEdit);

    slaveStatus = SunkenText(QStringLiteral("Ready"), nullptr, "slaveStatus");
    lastLineText = SunkenText(QString(), nullptr, "lastLineText");
    lastLineText->setMinimumHeight(40);
    createClockButton = Named(new QPushButton(QStringLiteral("Create Vorda"), page), "createClockButton");

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(activateSlaveBox);
    layout->addWidget(Group("Master Server", server, page, "masterServerGroup"));
    layout->addWidget(Group("Status", slaveStatus, page, "slaveStatusGroup"));
    layout->addWidget(Group("Exercise Start", lastLineText, page, "exerciseStartGroup"));
    layout->addWidget(createClockButton, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

void ExerciseTimeWindow::Open() {
    if (!Placed) {
        Placed = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    show();
    raise();
    activateWindow();
}

void ExerciseTimeWindow::reject() {
    CloseWindow();
}

void ExerciseTimeWindow::CloseWindow() {
    ThePrefs().MarkChanged();
    hide();
}

void ExerciseTimeWindow::SetMasterHost(const QString& host) {
    masterHostEdit->setText(host);
}

void ExerciseTimeWindow::EnableMaster() {
    if (activateMasterBox->isChecked())
        MasterToggled(true); // toggled only fires on a change
    else
        activateMasterBox->setChecked(true);
}

void ExerciseTimeWindow::EnableSlave() {
    activateSlaveBox->setChecked(true);
}

void ExerciseTimeWindow::SetSyncTime(TDateTime t) {
    ToFields(t, *timeField, *dateField);
}

TDateTime ExerciseTimeWindow::ChosenTime() const {
    const QDate date = dateField->date();
    const QTime time = timeField->time();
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
    connectionList->clear();
}

void ExerciseTimeWindow::AddConnection(int connection, const QString& address) {
    auto* row = new QTreeWidgetItem(connectionList, {address, address});
    row->setData(0, kConnectionRole, connection);
}

void ExerciseTimeWindow::NameConnection(int connection, const QString& hostName) {
    for (int i = 0; i < connectionList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = connectionList->topLevelItem(i);
        if (row->data(0, kConnectionRole).toInt() == connection)
            row->setText(0, hostName);
    }
}

void ExerciseTimeWindow::RemoveConnection(int connection) {
    for (int i = 0; i < connectionList->topLevelItemCount(); ++i) {
        if (connectionList->topLevelItem(i)->data(0, kConnectionRole).toInt() == connection) {
            delete connectionList->takeTopLevelItem(i);
            return;
        }
    }
}

void ExerciseTimeWindow::Synchronize() {
    masterStatus->setText(QStringLiteral("Synchronizing.."));
    const TDateTime chosen = ChosenTime();
    const std::string line = ExerciseLine(chosen);
    SharedTimeValues& values = SharedTime();
    for (int connection : Listener->Connections()) {
        if (!Listener->Write(connection, line)) {
            masterStatus->setText(QStringLiteral("Sync Error"));
            return;
        }
        values.ExerciseBase = WholeSeconds(chosen);
        values.ExerciseReference = UtcNow();
    }
    masterStatus->setText(QStringLiteral("Ready"));
}

// Slave.

void ExerciseTimeWindow::SlaveToggled(bool on) {
    masterHostEdit->setEnabled(!on);
    if (on)
        Link.Activate();
    else
        Link.Deactivate();
}

void ExerciseTimeWindow::OpenToMaster() {
    Lines.Clear();
    Client->Host = masterHostEdit->text().trimmed().toStdString();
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
    lastLineText->setText(QString::fromLatin1(line->data(), static_cast<int>(line->size())));
    if (const std::optional<TDateTime> t = ReadExerciseLine(*line)) {
        SharedTimeValues& values = SharedTime();
        values.ExerciseBase = *t;
        values.ExerciseReference = UtcNow();
    }
}

void ExerciseTimeWindow::CreateClock() {
    const QPoint at = Pointer ? Pointer() : QCursor::pos();
    if (CreateExerciseClock(at.x(), at.y()) == nullptr)
        return;
    if (ShowAllItems)
        ShowAllItems();
}
