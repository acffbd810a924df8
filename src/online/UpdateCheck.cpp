/*
 * Runs one update exchange at a time and turns its stages into a status text. CheckSchedule starts
 * a check through CheckNow when one is due; the exchange then ends in ReplyReceived, in Failed or
 * in the refusal handler. Two flags tie these together: Checking keeps the schedule quiet while an
 * exchange runs, and VerdictHeld keeps it from overwriting the verdict afterwards. What the reply
 * means and what gets installed is decided in ApplyUpdateReply.
 */
#include "online/UpdateCheck.h"

#include "base/Version.h"
#include "net/ShownNetworkText.h"
#include "settings/ProfileList.h"

#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "model/TextHelpers.h"
#include "net/Endpoints.h"
#include "online/ReleaseCheck.h"
#include "online/ReleaseSignature.h"
#include "online/UpdateInstall.h"
#include "online/UpdateReply.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/TranslatedText.h"
#include "timezone/CityTables.h"

#include <QDesktopServices>
#include <QUrl>

namespace vorda {

namespace {

constexpr double kDaysBetweenChecks = 7;

// The bias is subtracted, so a zone behind UTC has a positive one. AutoUpdateNext is stored in
// this local time and must be compared with it.
DateTime LocalNow(const SharedTimeValues& time) {
    return time.UtcNow - time.LocalBias;
}

// What the reply's handling says, in the user's language: its own texts, else the network's.
QString ShownUpdateStatus(const std::string& status) {
    // A text that comes back unchanged counts as not one of the installer's own and goes to the
    // network texts.
    const QString shown = TranslatedFromPatterns("vorda::UpdateInstall", status, std::array{kNewCitiesKeptPattern});
    return shown == QString::fromStdString(status) ? ShownNetworkText(status) : shown;
}

} // namespace

UpdateCheck::UpdateCheck(CityTables& cities, ItemList& items, const ProfileList& profiles, bool selfUpdate,
                         QObject* parent)
    : QObject(parent)
    , Cities(cities)
    , Items(items)
    , Profiles(profiles)
    , SelfUpdate(selfUpdate) {
    connect(&Exchange, &FetchProcess::Connected, this, [this] { SetStatus(tr("Requesting data...")); });
    connect(&Exchange, &FetchProcess::Finished, this, &UpdateCheck::ReplyReceived);
    connect(&Exchange, &FetchProcess::Failed, this,
            [this](HttpExchange::Stage, int, const QString& message) { Failed(message); });
    // A refusal is shown as it is, without the "Error:" that Failed puts in front.
    connect(&Exchange, &FetchProcess::Refused, this,
            [this](const QString& message) { EndCheck(ShownNetworkText(message.toStdString())); });
}

void UpdateCheck::SetStatus(const QString& text) {
    // The schedule sets the same text tick after tick; listeners hear only of real changes.
    if (StatusShown == text)
        return;
    StatusShown = text;
    emit StatusChanged(text);
}

// Both flags are set before the signal goes out, so a slot that asks Busy() already sees the check
// as over.
void UpdateCheck::EndCheck(const QString& verdict) {
    Checking = false;
    VerdictHeld = true;
    SetStatus(verdict);
}

void UpdateCheck::CheckSchedule() {
    Prefs& prefs = Items.Preferences();
    const UpdateScheduleStep step =
        PlanUpdateCheck(Checking, prefs.AutoUpdateManual == 1, prefs.AutoUpdateNext, LocalNow(Items.Time()));
    // A held verdict blocks the "Next" text and the clearing, but not a check that is due.
    if (VerdictHeld && !step.CheckNow)
        return;
    if (step.ClearStatus)
        SetStatus(QString());
    else if (step.DaysToNext)
        SetStatus(tr("Next: %1").arg(TranslatedDuration(DurationText(*step.DaysToNext))));
    else if (step.CheckNow)
        CheckNow();
}

bool UpdateCheck::CheckDue(const Prefs& settings, const SharedTimeValues& time) {
    return PlanUpdateCheck(false, settings.AutoUpdateManual == 1, settings.AutoUpdateNext, LocalNow(time)).CheckNow;
}

void UpdateCheck::CheckNow() {
    Exchange.Abort();
    Checking = true;
    VerdictHeld = false;
    Prefs& prefs = Items.Preferences();
    // Moved before the request goes out, so a failed check also waits the 7 days. With the old
    // date left in place, the first tick after a failure would find the check still due and repeat
    // it.
    prefs.AutoUpdateNext = LocalNow(Items.Time()) + kDaysBetweenChecks;
    prefs.MarkChanged();
    SetStatus(tr("Opening connection..."));
    const std::string target =
        UpdateTarget(kProgramVersion, prefs.InstallationId, prefs.ServiceId, Cities.Version(), SelfUpdate);
    const HttpRequestDef request = UpdateRequest(Endpoints::UpdateHost(), target);
    // No exchange starts here, so no signal would end the check; without EndCheck, Checking would
    // stay true and the schedule would stand still.
    if (!request.Address.Valid()) {
        EndCheck(ShownNetworkText(request.Address.Problem));
        return;
    }
    Exchange.Start(request, prefs.Connection);
}

QString UpdateCheck::NewerProgramText(const QString& version) {
    return tr("Vorda %1 is available: it comes with your distribution's updates").arg(version);
}

void UpdateCheck::Failed(const QString& message) {
    EndCheck(tr("Error: %1").arg(ShownNetworkText(message.toStdString())));
}

void UpdateCheck::ReplyReceived() {
    // Cleared here because not every result reaches EndCheck: a DEBUG reply has neither Status nor
    // NewerVersion, and the next tick then replaces the progress text.
    Checking = false;
    const UpdateResult result =
        ApplyUpdateReply(Exchange.Received(), {DataFolder(), CacheFolder(), SelfUpdate}, ReleaseSignature::PublicKey(),
                         {kProgramVersion, Cities.Version()}, Items, Profiles, Cities);
    if (!result.Status.empty())
        EndCheck(ShownUpdateStatus(result.Status));
    else if (!result.NewerVersion.empty())
        EndCheck(NewerProgramText(QString::fromStdString(result.NewerVersion)));
    if (result.CitiesReloaded)
        Items.Preferences().RefreshAllPending = true;
    if (!result.DebugText.empty())
        ShowNotice(QString::fromStdString(result.DebugText), NoticeKind::Information);
    // Filled only after CheckRelease found the package genuine and the file was written.
    if (!result.OpenPath.empty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(result.OpenPath)));
}

} // namespace vorda
