#include "online/UpdateDialog.h"

#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "model/TextHelpers.h"
#include "net/Endpoints.h"
#include "online/ReleaseSignature.h"
#include "online/UpdateInstall.h"
#include "online/UpdateReply.h"
#include "platform/MessageBox.h"
#include "platform/NamedWidgets.h"
#include "platform/Paths.h"
#include "timezone/CityDef.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr const char* kProgramVersion = "1.89";
constexpr double kDaysBetweenChecks = 7;

TDateTime LocalNow() {
    const SharedTimeValues& time = SharedTime();
    return time.UtcNow - time.LocalBias;
}

} // namespace

UpdateDialog::UpdateDialog(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("UpdateDialog"));
    setWindowTitle(QStringLiteral("Automatic Update"));

    auto* group = new QGroupBox(QStringLiteral("Status"), this);
    auto* hint = new QLabel(QStringLiteral("Choose how to check for updates"), group);
    ModeList = Named(new QComboBox(group), "ModeList");
    ModeList->addItems({QStringLiteral("Automatically"), QStringLiteral("Manually")});
    StatusText = SunkenText(QStringLiteral("None"), group, "StatusText");
    StatusText->setMinimumWidth(260);
    CheckNowButton = Named(new QPushButton(QStringLiteral("Check Now"), group), "CheckNowButton");
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(hint);
    groupLayout->addWidget(ModeList);
    groupLayout->addWidget(StatusText);
    groupLayout->addLayout(RightAlignedRow({CheckNowButton}));

    OkButton = Named(new QPushButton(QStringLiteral("OK"), this), "OkButton");
    OkButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(RightAlignedRow({OkButton}));

    connect(ModeList, &QComboBox::currentIndexChanged, this, &UpdateDialog::ChooseMode);
    connect(CheckNowButton, &QPushButton::clicked, this, &UpdateDialog::CheckNow);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(&Exchange, &HttpExchange::connected, this, [this] { SetStatus(QStringLiteral("Requesting data...")); });
    connect(&Exchange, &HttpExchange::finished, this, &UpdateDialog::ReplyReceived);
    connect(&Exchange, &HttpExchange::failed, this,
            [this](HttpExchange::Stage, int, const QString& message) { Failed(message); });
}

void UpdateDialog::showEvent(QShowEvent* event) {
    Filling = true;
    ModeList->setCurrentIndex(ThePrefs().AutoUpdateManual == 1 ? 1 : 0);
    Filling = false;
    QDialog::showEvent(event);
}

void UpdateDialog::ChooseMode(int index) {
    if (Filling || index < 0)
        return;
    ThePrefs().AutoUpdateManual = index;
    ThePrefs().MarkChanged();
}

void UpdateDialog::SetStatus(const QString& text) {
    if (StatusText->text() != text)
        StatusText->setText(text);
}

void UpdateDialog::CheckSchedule() {
    Prefs& prefs = ThePrefs();
    const UpdateScheduleStep step =
        PlanUpdateCheck(Checking, prefs.AutoUpdateManual == 1, prefs.AutoUpdateNext, LocalNow());
    if (step.ClearStatus)
        SetStatus(QString());
    else if (step.DaysToNext)
        SetStatus(QStringLiteral("Next: ") + QString::fromStdString(DurationText(*step.DaysToNext)));
    else if (step.CheckNow)
        CheckNow();
}

bool UpdateDialog::CheckDue() {
    const Prefs& prefs = ThePrefs();
    return PlanUpdateCheck(false, prefs.AutoUpdateManual == 1, prefs.AutoUpdateNext, LocalNow()).CheckNow;
}

void UpdateDialog::CheckNow() {
    Exchange.Abort();
    Checking = true;
    Prefs& prefs = ThePrefs();
    prefs.AutoUpdateNext = LocalNow() + kDaysBetweenChecks;
    prefs.MarkChanged();
    SetStatus(QStringLiteral("Opening connection..."));
    const std::string target =
        UpdateTarget(kProgramVersion, prefs.InstallationId, prefs.ServiceId, CityDatabaseVersion);
    try {
        Exchange.Start(UpdateRequest(Endpoints::UpdateHost(), target), prefs.Connection);
    } catch (const std::exception& error) {
        Checking = false;
        SetStatus(QString::fromUtf8(error.what()));
    }
}

void UpdateDialog::Failed(const QString& message) {
    Checking = false;
    SetStatus(QStringLiteral("Error: ") + message);
}

void UpdateDialog::ReplyReceived() {
    Checking = false;
    const UpdateResult result = ApplyUpdateReply(Exchange.Received(), DataFolder(), ReleaseSignature::PublicKey());
    if (!result.Status.empty())
        SetStatus(QString::fromStdString(result.Status));
    if (result.CitiesReloaded)
        ThePrefs().RefreshAllPending = true;
    if (!result.DebugText.empty())
        ShowNotice(QString::fromStdString(result.DebugText), NoticeKind::Information, this);
    if (!result.OpenPath.empty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(result.OpenPath)));
}
