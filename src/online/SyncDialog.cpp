/*
 * Runs the synchronisation dialog as a chain of HTTP exchanges, with CurrentAction saying what the
 * running exchange is for. SynchronizeNow starts the chain through Connect, and OnFinished turns
 * the reply into the next step. A check that finds a difference parks its step in Pending and
 * fetches the service's copy, so that the user can be asked with both sides named. After a yes,
 * the timer calls Connect again for the real put or get. Change times and the last synchronisation
 * are kept in the preferences, which the dialog shares with the rest of the settings.
 */
#include "online/SyncDialog.h"

#include "base/DateTime.h"
#include "model/Prefs.h"
#include "model/TextHelpers.h"
#include "net/Endpoints.h"
#include "net/ShownNetworkText.h"
#include "online/SyncCopy.h"
#include "online/SyncReply.h"
#include "platform/MessageBox.h"
#include "platform/NamedWidgets.h"
#include "platform/TranslatedText.h"
#include "settings/SettingsFile.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorda {

namespace {

QLineEdit* ReadOnlyBox(QWidget* parent, const char* name) {
    auto* box = Named(new QLineEdit(parent), name);
    box->setReadOnly(true);
    return box;
}

// The texts are only marked for translation here; OnConnected passes them to tr().
const char* ActionStatus(SyncAction action) {
    switch (action) {
    case SyncAction::Put:
        return QT_TRANSLATE_NOOP("vorda::SyncDialog", "Uploading..");
    case SyncAction::Get:
        return QT_TRANSLATE_NOOP("vorda::SyncDialog", "Downloading..");
    case SyncAction::Check:
        break;
    }
    return QT_TRANSLATE_NOOP("vorda::SyncDialog", "Checking..");
}

// A status of the service's reply in the user's language (the service's own words stay as sent).
QString ShownSyncStatus(const std::string& status) {
    // The status arrives as filled-in English text. When it fits the refusal pattern, the
    // service's words are taken out and put into the translated pattern; other statuses are looked
    // up whole.
    const std::optional<std::vector<std::string>> refusal = ValuesIn(kSyncRefused, status);
    return refusal ? Translated(UserText{"vorda::SyncReply", kSyncRefused, *refusal})
                   : Translated("vorda::SyncReply", status);
}

// Why a layout does not read cleanly, in the user's language.
std::string ShownProblem(const std::string& problem) {
    return TranslatedFromPatterns("vorda::SettingsProblems", problem, kSettingsProblemPatterns).toStdString();
}

// What a layout holds ("2 clocks, 1 feed, ...") in the user's language.
std::string ShownLayoutCounts(const std::string& counts) {
    std::string shown;
    size_t start = 0;
    // Each piece between ", " is translated alone: "2 clocks, 1 feed" gives "2 clocks", then start
    // moves to 10 for "1 feed". On the last piece end is npos, and substr cuts the oversized
    // length at the end of the text.
    for (;;) {
        const size_t end = counts.find(", ", start);
        shown += TranslatedFromPatterns("vorda::LayoutCounts", counts.substr(start, end - start), kLayoutCountPatterns)
                     .toStdString();
        if (end == std::string::npos)
            return shown;
        shown += ", ";
        start = end + 2;
    }
}

} // namespace

SyncDialog::SyncDialog(SettingsFiles& files, std::chrono::milliseconds secondExchangeDelay, QWidget* parent)
    : QDialog(parent)
    , Settings(files) {
    setObjectName(QStringLiteral("SyncDialog"));
    setWindowTitle(tr("Vorda Sync"));

    auto* settings = Named(new QGroupBox(tr("Settings"), this), "SettingsGroup");
    IdEdit = Named(new QLineEdit(settings), "IdEdit");
    StatusEdit = ReadOnlyBox(settings, "StatusEdit");
    LastUpdateEdit = ReadOnlyBox(settings, "LastUpdateEdit");
    ActionBox = Named(new QComboBox(settings), "ActionBox");
    // SynchronizeNow chooses the action by position in this list: 0 checks, 1 puts, 2 gets. Keep
    // both in step when entries are added or moved.
    ActionBox->addItems({tr("Get or Put newer settings"), tr("Put local settings"), tr("Get remote settings ")});
    auto* form = new QFormLayout(settings);
    form->addRow(tr("ID"), IdEdit);
    form->addRow(tr("Status"), StatusEdit);
    form->addRow(tr("Last Update"), LastUpdateEdit);
    form->addRow(tr("Action"), ActionBox);
    IdEdit->setMinimumWidth(IdEdit->fontMetrics().horizontalAdvance(QStringLiteral("m")) *
                            30); // a whole service ID shows

    SyncNowButton = Named(new QPushButton(tr("&Synchronize Now"), this), "SyncNowButton");
    SyncNowButton->setDefault(true);
    CancelButton = Named(new QPushButton(tr("&Cancel"), this), "CancelButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(SyncNowButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(settings);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SecondExchangeTimer = Named(new QTimer(this), "SecondExchangeTimer");
    SecondExchangeTimer->setSingleShot(true);
    SecondExchangeTimer->setInterval(secondExchangeDelay);

    // textEdited fires for the user's typing but not for setText, so filling the box in Prepare
    // does not mark the preferences as changed.
    connect(IdEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        Prefs& prefs = Settings.Model().Preferences;
        prefs.ServiceId = text.toStdString();
        prefs.Changed = true; // kept at the next save; the ID is no change of the layout
    });
    connect(SyncNowButton, &QPushButton::clicked, this, &SyncDialog::SynchronizeNow);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The timer carries no action of its own: Connect performs whatever CurrentAction holds when
    // it fires.
    connect(SecondExchangeTimer, &QTimer::timeout, this, &SyncDialog::Connect);
    connect(&Exchange, &HttpExchange::Connected, this, &SyncDialog::OnConnected);
    connect(&Exchange, &HttpExchange::Finished, this, &SyncDialog::OnFinished);
    connect(&Exchange, &HttpExchange::Failed, this, &SyncDialog::OnFailed);
}

SyncDialog::~SyncDialog() = default;

void SyncDialog::Prepare() {
    IdEdit->setText(QString::fromStdString(Settings.Model().Preferences.ServiceId));
}

void SyncDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Set before RefreshStatus, which may replace it with the waiting text.
    ShowStatus(tr("Ready"));
    RefreshStatus();
}

void SyncDialog::ShowStatus(const QString& text, bool error) {
    StatusError = error;
    QPalette palette = StatusEdit->palette();
    palette.setColor(QPalette::Text, error ? Qt::red : Qt::black);
    StatusEdit->setPalette(palette);
    StatusEdit->setText(text);
}

void SyncDialog::RefreshStatus() {
    const Prefs& prefs = Settings.Model().Preferences;
    // A synchronisation 10 seconds ago gives 10, which is below kRestSeconds and keeps the button
    // disabled. The division below turns seconds into days: 43200 becomes 0.5.
    const std::int64_t since = prefs.Now() - prefs.LastVordaSync;
    if (prefs.LastVordaSync == 0)
        LastUpdateEdit->setText(tr("Never"));
    else if (prefs.RemoteChangeTime != 0)
        LastUpdateEdit->setText(TranslatedDuration(DurationText(static_cast<double>(since) / 86400.0)));
    if (since < kRestSeconds) {
        // The status is written only when the button changes state. This runs once a tick, and
        // writing it each time would wipe out the progress or error text of an exchange.
        if (SyncNowButton->isEnabled()) {
            ShowStatus(tr("Please wait..."));
            SyncNowButton->setEnabled(false);
        }
    } else if (!SyncNowButton->isEnabled()) {
        ShowStatus(tr("Ready"));
        SyncNowButton->setEnabled(true);
    }
}

void SyncDialog::SynchronizeNow() {
    if (IdEdit->text().isEmpty()) {
        ShowNotice(tr("Please enter a valid ID"), NoticeKind::Error, this);
        return;
    }
    const int entry = ActionBox->currentIndex();
    // The first entry, or no selection at all, falls back to a check, which asks before it
    // replaces anything.
    CurrentAction = entry == 1 ? SyncAction::Put : entry == 2 ? SyncAction::Get : SyncAction::Check;
    // An earlier check may have failed while its question was still waiting; left in place, it
    // would make OnFinished take this run's first reply for the service's copy.
    Pending.reset();
    Connect();
}

// Starts one exchange for CurrentAction. It is reached from the button, from the timer and from
// OnFinished when a check needs the service's copy, so it first ends any waiting timer and running
// exchange.
void SyncDialog::Connect() {
    SecondExchangeTimer->stop();
    Exchange.Abort();
    const Prefs& prefs = Settings.Model().Preferences;
    // The change time a check compares and a put sends stands for the layout as it is now.
    if (CurrentAction != SyncAction::Get)
        Settings.StampLayoutChange();
    const std::string file = CurrentAction == SyncAction::Put ? WriteTransferFile(Settings) : std::string();
    // Kept for OnFinished, which records the digest of what was really sent; for a check or a get
    // it is empty.
    SentLayout = file;
    const HttpRequestDef request =
        SyncRequest(Endpoints::SyncHost(), kSyncBoundary,
                    SyncRequestBody(CurrentAction, prefs.InstallationId, prefs.ServiceId, file));
    ShowStatus(tr("Connecting.."));
    // A failure to start arrives as an exception instead of the Failed signal; it becomes a status
    // here so that it does not escape into Qt's event loop.
    try {
        Exchange.Start(request, prefs.Connection);
    } catch (const SocketError&) {
        ShowStatus(tr("Error connecting"), true);
    }
}

void SyncDialog::OnConnected() {
    ShowStatus(tr(ActionStatus(CurrentAction)));
}

void SyncDialog::OnFailed(HttpExchange::Stage stage, int code, const QString& message) {
    switch (stage) {
    case HttpExchange::Stage::Write:
        ShowStatus(tr("Error sending data"), true);
        return;
    case HttpExchange::Stage::Socket:
        ShowStatus(tr("Error: %1").arg(SystemErrorNumber(code)), true);
        return;
    default:
        // Certificates, proxy tunnels, redirects and time limits say what went wrong in words.
        ShowStatus(tr("Error: %1").arg(ShownNetworkText(message.toStdString())), true);
        return;
    }
}

void SyncDialog::OnFinished() {
    ShowStatus(tr("Finished"));
    // With a question waiting, this reply is the copy fetched for it, not an answer to act on, so
    // it must not reach NextSyncStep, which would apply it without asking.
    if (Pending) {
        AskAfterLookingAtTheCopy();
        return;
    }
    Prefs& prefs = Settings.Model().Preferences;
    SyncStepDef step = NextSyncStep(CurrentAction, Exchange.Received(), prefs.LocalChangeTime);
    const QString status = ShownSyncStatus(step.Status);
    // Errors leave before the switch, so the preferences are untouched by them; the case at the
    // end only completes the enumeration.
    if (step.What == SyncStepDef::Next::ShowError) {
        ShowStatus(status, true);
        return;
    }
    switch (step.What) {
    case SyncStepDef::Next::ApplyDownload: {
        const DownloadOutcome outcome = ApplyDownloadedLayout(Settings, step.FileText);
        if (!outcome.Applied) {
            // Nothing changed: the layout, the change times and the last synchronisation stay.
            if (!outcome.Problem.empty())
                ShowStatus(
                    Translated(UserText{"vorda::SyncCopy", kDownloadNotApplied, {ShownProblem(outcome.Problem)}}),
                    true);
            return;
        }
        prefs.RemoteChangeTime = step.RemoteChangeTime;
        emit UserCitiesReplaced();
        // Taken after the layout was replaced, and from the settings' own text instead of the
        // downloaded one, so the digest describes the layout as this program writes it.
        Settings.KeepLayoutDigest(Settings.SyncCopyText());
        Finish(step.Status, step.RemoteChangeTime);
        return;
    }
    case SyncStepDef::Next::FinishPut:
        prefs.RemoteChangeTime = step.RemoteChangeTime;
        // The digest comes from the uploaded text, as the layout may have changed while the
        // exchange ran.
        Settings.KeepLayoutDigest(SentLayout);
        Finish(step.Status, step.RemoteChangeTime);
        return;
    case SyncStepDef::Next::AskGet:
    case SyncStepDef::Next::AskPut:
        prefs.RemoteChangeTime = step.RemoteChangeTime;
        if (!status.isEmpty())
            ShowStatus(status);
        // The question names what each side holds: the service's copy is fetched first.
        Pending = std::move(step);
        CurrentAction = SyncAction::Get;
        Connect();
        return;
    case SyncStepDef::Next::AlreadyUpToDate:
        prefs.RemoteChangeTime = step.RemoteChangeTime;
        ShowStatus(status);
        ShowNotice(Translated("vorda::SyncReply", step.Notice), NoticeKind::Information, this);
        // Finish is not needed: this step is chosen when both change times are equal, so
        // LocalChangeTime is already right.
        prefs.LastVordaSync = prefs.Now();
        prefs.Changed = true;
        accept();
        return;
    case SyncStepDef::Next::ShowError:
        break;
    }
}

void SyncDialog::AskAfterLookingAtTheCopy() {
    const SyncStepDef step = std::move(*Pending);
    // A moved-from optional still counts as set. Clearing it here, before any return, lets the
    // reply of the confirmed put or get take the normal path in OnFinished.
    Pending.reset();
    const SyncReplyDef reply = ReadSyncReply(Exchange.Received());
    if (reply.Result != SyncReplyDef::Outcome::Ok) {
        ShowStatus(ShownSyncStatus(reply.Status), true);
        return;
    }
    const bool get = step.What == SyncStepDef::Next::AskGet;
    const LayoutSummary remote = ReadLayoutSummary(reply.FileText, LayoutSource::ServiceCopy);
    // An unclean copy stops only a get, which would have to apply it. A put replaces that copy, so
    // the question is still asked and names the problem.
    if (get && !remote.Problems.empty()) {
        ShowStatus(
            Translated(UserText{"vorda::SyncCopy", kDownloadNotApplied, {ShownProblem(remote.Problems.front())}}),
            true);
        return;
    }
    if (!step.Status.empty())
        ShowStatus(ShownSyncStatus(step.Status));
    UserText question = SyncQuestion(Translated("vorda::SyncReply", step.Question).toStdString(),
                                     ReadLayoutSummary(Settings.SyncCopyText(), LayoutSource::ServiceCopy), remote);
    // The inserted values are English and are translated one by one before the sentence around
    // them. Index 0 is the question, already translated; index 3 exists only when the remote copy
    // has a problem.
    question.Values[1] = ShownLayoutCounts(question.Values[1]);
    question.Values[2] = ShownLayoutCounts(question.Values[2]);
    if (question.Values.size() > 3)
        question.Values[3] = ShownProblem(question.Values[3]);
    if (!ConfirmWarning(Translated(question), this)) {
        reject();
        return;
    }
    // The copy just looked at is not applied: a confirmed get downloads it again, and OnFinished
    // then handles that reply as a directly chosen action.
    CurrentAction = get ? SyncAction::Get : SyncAction::Put;
    SecondExchangeTimer->start();
}

void SyncDialog::Finish(const std::string& status, std::int64_t remoteChangeTime) {
    Prefs& prefs = Settings.Model().Preferences;
    // With equal times the next check finds nothing to do. If the service had 500 and this
    // computer 400, a get leaves both at 500 until the layout changes again.
    prefs.LocalChangeTime = remoteChangeTime;
    ShowStatus(ShownSyncStatus(status));
    prefs.LastVordaSync = prefs.Now();
    // Saved at the next tick as they are: marking a change would stamp a new local change time.
    prefs.Changed = true;
    accept();
}

} // namespace vorda
