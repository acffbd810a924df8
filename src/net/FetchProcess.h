#pragma once

// One HTTP exchange run by the fetch helper "vorda-fetch", a short-lived process of its
// own. The weekly update check uses it: the network libraries behind an exchange (the
// toolkit's network module, TLS, the resolver) are mapped by the helper and leave with
// it, instead of staying in the program for the rest of the session.
//
//   FetchProcess fetch;
//   connect(&fetch, &FetchProcess::finished, ...);   // fetch.Received() holds the reply
//   connect(&fetch, &FetchProcess::failed, ...);     // as HttpExchange::failed
//   connect(&fetch, &FetchProcess::refused, ...);    // where HttpExchange::Start throws
//   fetch.Start(request, settings);
//
// The helper is looked for in the program's private folder (PrivateModulePlaces), and a
// program run from the build tree also finds the one built there.

#include "net/HttpExchange.h"

#include <QObject>
#include <QString>

#include <string>

class QProcess;

namespace vorda {

class FetchProcess final : public QObject {
    Q_OBJECT
public:
    explicit FetchProcess(QObject* parent = nullptr);
    ~FetchProcess() override;

    // Starts the helper with the order (dropping an exchange that is running). A helper
    // that cannot be started ends in failed; no signal comes before Start returns.
    void Start(const HttpRequestDef& request, const ConnectionSettings& settings);
    // Drops the exchange and ends the helper; no signal follows.
    void Abort();
    bool Busy() const { return Process != nullptr; }
    // After finished: the whole reply, head and body.
    const std::string& Received() const { return Reply; }

    // Status text of a helper that ended without a verdict (or could not start).
    static QString StoppedText();

signals:
    void Connected();
    void Finished();
    void Failed(HttpExchange::Stage stage, int code, const QString& message);
    // The exchange could not start (an unusable address): the status text, as HttpExchange::Start throws it.
    void Refused(const QString& message);

private:
    void OnOutput();
    void OnEnded();
    // Ends the helper and reports a stop without a verdict.
    void Stopped();

    QProcess* Process = nullptr;
    std::string Output;
    std::string Reply;
};

} // namespace vorda
