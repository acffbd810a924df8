/*
 * Runs the time sync dialog: SyncNow opens the socket and starts the answer timeout, and ReadReply
 * and ShowFailure, where an attempt ends, both stop that timer. A time read from the reply goes on
 * to the clock setter, whose answer comes through a callback. Edits go straight into the settings,
 * and SyncNow takes the server from there rather than from the box. Attempt ties a clock setter's
 * answer to the sync that asked for it.
 */
#include "timesvc/TimeSyncDialog.h"

#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "net/Endpoints.h"
#include "platform/ClientSocket.h"
#include "platform/ClockSetter.h"
#include "platform/NamedWidgets.h"
#include "platform/TranslatedText.h"
#include "timesvc/DaytimeReply.h"
#include "timesvc/SyncSchedule.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cerrno>

namespace vorda {

namespace {
constexpr const char* kNextSyncField = QT_TRANSLATE_NOOP("vorda::TimeSyncDialog", "Next sync");
}

// The references to setter, settings and time are kept, so all three must outlive the dialog.
TimeSyncDialog::TimeSyncDialog(ClockSetter& setter, Prefs& settings, const SharedTimeValues& time, QWidget* parent)
    : QDialog(parent)
    , Setter(setter)
    , Settings(settings)
    , Time(time)
    , Socket(new ClientSocket(this)) {
    setObjectName(QStringLiteral("TimeSyncDialog"));
    setWindowTitle(tr("Time Sync"));

    auto* status = Named(new QGroupBox(tr("Status"), this), "StatusGroup");
    auto* updateLabel = Named(new QLabel(tr("Update"), status), "UpdateLabel");
    ScheduleBox = Named(new QComboBox(status), "ScheduleBox");
    updateLabel->setBuddy(ScheduleBox);
    for (const char* caption : kScheduleCaptions)
        ScheduleBox->addItem(Translated("vorda::SyncSchedule", caption));
    auto* lastLabel = Named(new QLabel(tr("Last Update"), status), "LastUpdateLabel");
    NextSyncText = Named(new QLabel(status), "NextSyncText");
    NextSyncText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetStatusLine(NextSyncText, tr(kNextSyncField), QString());
    LastUpdateText = SunkenText(tr("None"), status, "LastUpdateText");
    auto* statusGrid = new QGridLayout(status);
    statusGrid->addWidget(updateLabel, 0, 0);
    statusGrid->addWidget(ScheduleBox, 0, 1);
    statusGrid->addWidget(NextSyncText, 0, 2);
    statusGrid->addWidget(lastLabel, 1, 0);
    statusGrid->addWidget(LastUpdateText, 1, 1, 1, 2);
    statusGrid->setColumnStretch(2, 1);

    auto* server = Named(new QGroupBox(tr("Time Server"), this), "ServerGroup");
    auto* hint =
        Named(new QLabel(tr("Select a server from the list or type in the name of a valid NISTaddress."), server),
              "ServerHint");
    hint->setWordWrap(true);
    ServerBox = Named(new QComboBox(server), "ServerBox");
    hint->setBuddy(ServerBox);
    ServerBox->setEditable(true);
    ServerBox->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& host : Endpoints::DaytimeHosts())
        ServerBox->addItem(QString::fromStdString(host));
    SyncNowButton = Named(new QPushButton(tr("&Sync Now"), server), "SyncNowButton");
    auto* serverLayout = new QVBoxLayout(server);
    serverLayout->addWidget(hint);
    auto* serverRow = new QHBoxLayout;
    serverRow->addWidget(ServerBox, 1);
    serverRow->addWidget(SyncNowButton);
    serverLayout->addLayout(serverRow);

    OkButton = Named(new QPushButton(tr("&OK"), this), "OkButton");
    OkButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status);
    layout->addWidget(server);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // activated comes only from the user's choice, so setting the index in showEvent does not
    // restart the schedule.
    connect(ScheduleBox, &QComboBox::activated, this, &TimeSyncDialog::ChooseSchedule);
    // Connected after the hosts are added: the first one added becomes the edit text, and
    // ChooseServer would store it over the saved server.
    connect(ServerBox, &QComboBox::editTextChanged, this, &TimeSyncDialog::ChooseServer);
    connect(SyncNowButton, &QPushButton::clicked, this, &TimeSyncDialog::SyncNow);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);

    Socket->Port = kDaytimePort;
    // A daytime reply is one short line; anything much longer is no such server.
    Socket->SetReceiveLimit(4096);
    connect(Socket, &ClientSocket::DataAvailable, this, &TimeSyncDialog::OnData);
    connect(Socket, &ClientSocket::ClosedByPeer, this, &TimeSyncDialog::ReadReply);
    connect(Socket, &ClientSocket::Failed, this, &TimeSyncDialog::OnFailed);
    AnswerTimeout.setSingleShot(true);
    AnswerTimeout.setInterval(kAnswerTimeoutMs);
    connect(&AnswerTimeout, &QTimer::timeout, this, [this] {
        Socket->Close();
        ShowFailure(ETIMEDOUT);
    });
}

TimeSyncDialog::~TimeSyncDialog() = default;

void TimeSyncDialog::showEvent(QShowEvent* event) {
    Filling = true;
    const Prefs& prefs = Settings;
    ScheduleBox->setCurrentIndex(EffectiveSchedule(prefs.TimeServerUpdate));
    ServerBox->setEditText(QString::fromStdString(prefs.TimeServer));
    Filling = false;
    QDialog::showEvent(event);
}

// Picking the entry already shown also comes here, so it restarts the period from now.
void TimeSyncDialog::ChooseSchedule(int index) {
    Prefs& prefs = Settings;
    prefs.TimeServerUpdate = index;
    prefs.MarkChanged();
    ScheduleNext();
}

void TimeSyncDialog::ChooseServer(const QString& host) {
    // setEditText in showEvent reports a text change as well; that is no edit by the user.
    if (Filling)
        return;
    Prefs& prefs = Settings;
    const std::string text = host.toStdString();
    if (text == prefs.TimeServer)
        return;
    prefs.TimeServer = text;
    prefs.MarkChanged();
}

void TimeSyncDialog::ShowNext() {
    Prefs& prefs = Settings;
    // The vorda:: prefix is needed, as the member of the same name hides the free function. A due
    // step has already moved TimeServerNext on; SyncNow then sets it again from Time.UtcNow.
    const ScheduleStep step = vorda::ShowNext(prefs.TimeServerUpdate, prefs.TimeServerNext, Time.UtcNow);
    SetStatusLine(NextSyncText, tr(kNextSyncField), QString::fromStdString(step.NextText));
    if (step.SyncNow)
        SyncNow();
}

bool TimeSyncDialog::SyncDue(const Prefs& settings, DateTime utcNow) {
    DateTime next = settings.TimeServerNext; // a due step moves it on: only the answer is wanted here
    return vorda::ShowNext(settings.TimeServerUpdate, next, utcNow).SyncNow;
}

void TimeSyncDialog::SyncNow() {
    LastUpdateText->setText(tr("Syncing..."));
    // From here on, a clock setter callback left over from an earlier sync no longer matches and
    // changes nothing.
    ++Attempt;
    AnswerTimeout.stop();
    Socket->Host = Settings.TimeServer;
    try {
        Socket->Open();
        // Started only once Open has returned, so an Open that throws leaves no timer running.
        AnswerTimeout.start();
    } catch (const SocketError&) {
        ShowFailure(EDESTADDRREQ); // no server named
    }
    // Runs after a failed Open too: on a schedule, the next try comes one period later, not at the
    // next tick.
    ScheduleNext();
}

void TimeSyncDialog::ScheduleNext() {
    Prefs& prefs = Settings;
    const std::string text = vorda::ScheduleNext(prefs.TimeServerUpdate, prefs.TimeServerNext, Time.UtcNow);
    SetStatusLine(NextSyncText, tr(kNextSyncField), QString::fromStdString(text));
}

void TimeSyncDialog::OnData() {
    // A reply may come in pieces; an incomplete one is left in the socket until more arrives or
    // the server closes, which also leads to ReadReply.
    if (DaytimeReplyComplete(Socket->Received()))
        ReadReply();
}

void TimeSyncDialog::OnFailed(int code) {
    ShowFailure(SystemErrorNumber(code));
}

void TimeSyncDialog::ShowFailure(int errorNumber) {
    // Without this the timeout could still fire and put ETIMEDOUT over the error shown here.
    AnswerTimeout.stop();
    LastUpdateText->setText(tr("Error code %1").arg(errorNumber));
}

void TimeSyncDialog::ReadReply() {
    AnswerTimeout.stop();
    // Taken before the socket is closed, so the parser works on a string of its own. It can be
    // incomplete when the server closed early.
    const std::string reply = Socket->TakeReceived();
    Socket->Close();
    const DaytimeResult result = ReadDaytimeReply(reply);
    LastUpdateText->setText(Translated("vorda::DaytimeReply", result.Status));
    if (!result.Utc)
        return;
    // The clock is not set when the system refuses: say so rather than show a time that was never applied.
    QPointer<TimeSyncDialog> self(this);
    const std::uint64_t attempt = Attempt;
    // The answer may come after the dialog is gone, when self is null, or after another sync has
    // begun. If attempt 3 is refused once Attempt is 4, the newer sync's text stays.
    Setter.SetUtc(*result.Utc, [self, attempt](bool set) {
        if (!set && self && self->Attempt == attempt)
            self->LastUpdateText->setText(Translated("vorda::DaytimeReply", kDaytimeError));
    });
}

} // namespace vorda
