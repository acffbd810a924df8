#include "online/UpdateCheck.h"

#include "base/Version.h"
#include "settings/ProfileList.h"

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
#include "timezone/CityTables.h"

#include <QDesktopServices>
#include <QUrl>

namespace vorda {

namespace {

constexpr double kDaysBetweenChecks = 7;

DateTime LocalNow() {
    const SharedTimeValues& time = SharedTime();
    return time.UtcNow - time.LocalBias;
}

} // namespace

UpdateCheck::UpdateCheck(CityTables& cities, QObject* parent)
    : QObject(parent)
    , Cities(cities) {
    connect(&Exchange, &FetchProcess::connected, this, [this] { SetStatus(QStringLiteral("Requesting data...")); });
    connect(&Exchange, &FetchProcess::finished, this, &UpdateCheck::ReplyReceived);
    connect(&Exchange, &FetchProcess::failed, this,
            [this](HttpExchange::Stage, int, const QString& message) { Failed(message); });
    connect(&Exchange, &FetchProcess::refused, this, [this](const QString& message) { EndCheck(message); });
}

void UpdateCheck::SetStatus(const QString& text) {
    if (StatusShown == text)
        return;
    StatusShown = text;
    emit statusChanged(text);
}

void UpdateCheck::EndCheck(const QString& verdict) {
    Checking = false;
    VerdictHeld = true;
    SetStatus(verdict);
}

void UpdateCheck::CheckSchedule() {
    Prefs& prefs = ThePrefs();
    const UpdateScheduleStep step =
        PlanUpdateCheck(Checking, prefs.AutoUpdateManual == 1, prefs.AutoUpdateNext, LocalNow());
    if (VerdictHeld && !step.CheckNow)
        return;
    if (step.ClearStatus)
        SetStatus(QString());
    else if (step.DaysToNext)
        SetStatus(QStringLiteral("Next: ") + QString::fromStdString(DurationText(*step.DaysToNext)));
    else if (step.CheckNow)
        CheckNow();
}

bool UpdateCheck::CheckDue() {
    const Prefs& prefs = ThePrefs();
    return PlanUpdateCheck(false, prefs.AutoUpdateManual == 1, prefs.AutoUpdateNext, LocalNow()).CheckNow;
}

void UpdateCheck::CheckNow() {
    Exchange.Abort();
    Checking = true;
    VerdictHeld = false;
    Prefs& prefs = ThePrefs();
    prefs.AutoUpdateNext = LocalNow() + kDaysBetweenChecks;
    prefs.MarkChanged();
    SetStatus(QStringLiteral("Opening connection..."));
    const std::string target = UpdateTarget(kProgramVersion, prefs.InstallationId, prefs.ServiceId, Cities.Version());
    const HttpRequestDef request = UpdateRequest(Endpoints::UpdateHost(), target);
    if (!request.Address.Valid()) {
        EndCheck(QString::fromStdString(request.Address.Problem));
        return;
    }
    Exchange.Start(request, prefs.Connection);
}

void UpdateCheck::Failed(const QString& message) {
    EndCheck(QStringLiteral("Error: ") + message);
}

void UpdateCheck::ReplyReceived() {
    Checking = false;
    const UpdateResult result = ApplyUpdateReply(Exchange.Received(), DataFolder(), ReleaseSignature::PublicKey(),
                                                 {kProgramVersion, Cities.Version()}, Profiles(), Cities);
    if (!result.Status.empty())
        EndCheck(QString::fromStdString(result.Status));
    if (result.CitiesReloaded)
        ThePrefs().RefreshAllPending = true;
    if (!result.DebugText.empty())
        ShowNotice(QString::fromStdString(result.DebugText), NoticeKind::Information);
    if (!result.OpenPath.empty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(result.OpenPath)));
}

} // namespace vorda
