#include "net/FetchProcess.h"

#include "net/FetchMessages.h"
#include "platform/Paths.h"
#include "platform/PrivateModules.h"

#include <QPointer>
#include <QProcess>

#include <filesystem>
#include <system_error>
#include <utility>

namespace vorda {

namespace {

constexpr const char* kHelperFileName = "vorda-fetch";
// The helper's own limit on a reply, and room for the event around it.
constexpr size_t kLargestField = ClientSocket::DefaultReceiveLimit + 64 * 1024;

bool IsProgram(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string HelperProgram() {
    const std::string folder = ProgramFolder();
    for (const std::string& place : PrivateModulePlaces(folder, kHelperFileName)) {
        if (IsProgram(place))
            return place;
    }
#if defined(VORDA_BUILD_DIR) && defined(VORDA_BUILT_FETCH_HELPER)
    // A program run from the build tree (the tests among them) uses the helper built there.
    const std::string build = VORDA_BUILD_DIR;
    if (!folder.empty() && folder.compare(0, build.size(), build) == 0 && IsProgram(VORDA_BUILT_FETCH_HELPER))
        return VORDA_BUILT_FETCH_HELPER;
#endif
    return {};
}

HttpExchange::Stage StageOf(int value) {
    using Stage = HttpExchange::Stage;
    return value >= static_cast<int>(Stage::Socket) && value <= static_cast<int>(Stage::Reply)
               ? static_cast<Stage>(value)
               : Stage::Socket;
}

} // namespace

FetchProcess::FetchProcess(QObject* parent)
    : QObject(parent) {}

FetchProcess::~FetchProcess() {
    Abort();
}

QString FetchProcess::StoppedText() {
    return QStringLiteral("The connection helper stopped");
}

void FetchProcess::Start(const HttpRequestDef& request, const ConnectionSettings& settings) {
    Abort();
    output_.clear();
    reply_.clear();
    process_ = new QProcess(this);
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(process_, &QProcess::readyReadStandardOutput, this, &FetchProcess::OnOutput);
    // Queued: a helper that cannot start reports it from the event loop, not inside Start.
    connect(
        process_, &QProcess::errorOccurred, this,
        [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                OnEnded();
        },
        Qt::QueuedConnection);
    connect(process_, &QProcess::finished, this, &FetchProcess::OnEnded, Qt::QueuedConnection);
    process_->start(QString::fromStdString(HelperProgram()), {});
    const std::string order = EncodeFetchOrder({request, settings});
    process_->write(order.data(), static_cast<qint64>(order.size()));
    process_->closeWriteChannel();
}

void FetchProcess::Abort() {
    QProcess* process = std::exchange(process_, nullptr);
    if (process == nullptr)
        return;
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(1000); // reaped here: a killed helper ends at once
    }
    process->deleteLater(); // may be inside one of its own signals
}

void FetchProcess::OnOutput() {
    if (process_ == nullptr)
        return;
    const QByteArray bytes = process_->readAllStandardOutput();
    output_.append(bytes.constData(), static_cast<size_t>(bytes.size()));
    QPointer<FetchProcess> alive(this);
    while (alive && process_ != nullptr) {
        FetchEvent event;
        const FetchRead read = TakeFetchEvent(output_, event, kLargestField);
        if (read == FetchRead::Incomplete)
            return;
        if (read == FetchRead::Broken) {
            Stopped();
            return;
        }
        switch (event.What) {
        case FetchEvent::Kind::Connected:
            emit connected();
            break;
        case FetchEvent::Kind::Finished:
            Abort();
            reply_ = std::move(event.Text);
            emit finished();
            return;
        case FetchEvent::Kind::Failed:
            Abort();
            emit failed(StageOf(event.Stage), event.Code, QString::fromStdString(event.Text));
            return;
        case FetchEvent::Kind::Refused:
            Abort();
            emit refused(QString::fromStdString(event.Text));
            return;
        }
    }
}

void FetchProcess::OnEnded() {
    OnOutput(); // what it wrote before it ended
    if (process_ != nullptr)
        Stopped();
}

void FetchProcess::Stopped() {
    Abort();
    emit failed(HttpExchange::Stage::Socket, -1, StoppedText());
}

} // namespace vorda
