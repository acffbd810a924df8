/*
 * Runs an HTTP exchange in a helper process and turns what the helper writes into signals. Start
 * launches it, writes one encoded order and closes the pipe; OnOutput gathers the bytes and takes
 * events from them until a verdict or a broken message ends the exchange. Process is the shared
 * state: it is non-null while an exchange runs, and Abort clears it before a verdict is signalled.
 * A helper that ends without a verdict goes through OnEnded to Stopped.
 */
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
    // The error_code form reports a missing or unreadable path as false instead of throwing.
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
    // An empty path makes QProcess report FailedToStart, which ends in the same failure signal as
    // a helper that stopped.
    return {};
}

// The number comes from another process, so a value outside the enum's range is mapped to Socket
// before it can be cast.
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
    return QString::fromLatin1(QT_TRANSLATE_NOOP("vorda::NetworkText", "The connection helper stopped"));
}

void FetchProcess::Start(const HttpRequestDef& request, const ConnectionSettings& settings) {
    Abort();
    // Bytes left from an earlier helper would otherwise be read as the beginning of the new one's
    // output.
    Output.clear();
    Reply.clear();
    Process = new QProcess(this);
    Process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(Process, &QProcess::readyReadStandardOutput, this, &FetchProcess::OnOutput);
    // Queued: a helper that cannot start reports it from the event loop, not inside Start.
    connect(
        Process, &QProcess::errorOccurred, this,
        [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                OnEnded();
        },
        Qt::QueuedConnection);
    connect(Process, &QProcess::finished, this, &FetchProcess::OnEnded, Qt::QueuedConnection);
    Process->start(QString::fromStdString(HelperProgram()), {});
    const std::string order = EncodeFetchOrder({request, settings});
    Process->write(order.data(), static_cast<qint64>(order.size()));
    // The helper reads its order up to end of file and would wait forever with the channel open.
    // QProcess closes it after the pending bytes are written.
    Process->closeWriteChannel();
}

void FetchProcess::Abort() {
    // Cleared first, so that Busy() is false and a second Abort does nothing.
    QProcess* process = std::exchange(Process, nullptr);
    if (process == nullptr)
        return;
    // Must come before the wait, during which QProcess can still emit signals.
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(1000); // reaped here: a killed helper ends at once
    }
    process->deleteLater(); // may be inside one of its own signals
}

void FetchProcess::OnOutput() {
    if (Process == nullptr)
        return;
    const QByteArray bytes = Process->readAllStandardOutput();
    // A read can end in the middle of an event; the remainder waits in Output for the next call.
    Output.append(bytes.constData(), static_cast<size_t>(bytes.size()));
    // A slot on Connected may delete this object or call Abort, so both are checked before the
    // next event is taken.
    QPointer<FetchProcess> alive(this);
    while (alive && Process != nullptr) {
        FetchEvent event;
        const FetchRead read = TakeFetchEvent(Output, event, kLargestField);
        if (read == FetchRead::Incomplete)
            return;
        if (read == FetchRead::Broken) {
            Stopped();
            return;
        }
        switch (event.What) {
        case FetchEvent::Kind::Connected:
            emit Connected();
            break;
        case FetchEvent::Kind::Finished:
            // The helper is dropped before the signal, which lets a slot start the next exchange
            // at once. No member is touched after the emit.
            Abort();
            Reply = std::move(event.Text);
            emit Finished();
            return;
        case FetchEvent::Kind::Failed:
            Abort();
            emit Failed(StageOf(event.Stage), event.Code, QString::fromStdString(event.Text));
            return;
        case FetchEvent::Kind::Refused:
            Abort();
            emit Refused(QString::fromStdString(event.Text));
            return;
        }
    }
}

// A verdict found in the last output clears Process, so a normal end is not reported as a stop as
// well.
void FetchProcess::OnEnded() {
    OnOutput(); // what it wrote before it ended
    if (Process != nullptr)
        Stopped();
}

void FetchProcess::Stopped() {
    Abort();
    emit Failed(HttpExchange::Stage::Socket, -1, StoppedText());
}

} // namespace vorda
