/*
 * Turns the asynchronous keychain jobs into blocking calls: each method sets up a job, runs it in
 * a local event loop and reads the result. After a run that ended in time, the method deletes the
 * job itself.
 */
#include "platform/CredentialStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace vorda {

namespace {

const QString kService = QStringLiteral("Vorda");

// Runs the job to its end or the timeout; false on timeout. A job that times
// out deletes itself once it ends; a finished one is the caller's to delete.
bool Run(QKeychain::Job* job, int timeoutMs) {
    // The callers read the error and the text after the job has finished, so it must not delete
    // itself by then.
    job->setAutoDelete(false);
    job->setInsecureFallback(false); // never a plain file
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // A job may finish inside start(). The quit would then have come before exec() and had no
    // effect, and the loop would wait for the timer.
    if (!finished) {
        loop.exec();
    }
    if (!finished) {
        // The job is still running and now owns itself, so callers must not touch it after false.
        job->setAutoDelete(true);
        return false;
    }
    return true;
}

} // namespace

bool SecretServiceStore::Write(const std::string& key, const std::string& secret) {
    const QString name = QString::fromStdString(key);
    if (secret.empty()) {
        auto* job = new QKeychain::DeletePasswordJob(kService);
        job->setKey(name);
        if (!Run(job, TimeoutMs)) {
            return false;
        }
        const auto error = job->error();
        job->deleteLater();
        // An entry that was not there is as good as one removed.
        return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
    }
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(name);
    job->setTextData(QString::fromStdString(secret));
    if (!Run(job, TimeoutMs)) {
        return false;
    }
    const bool ok = job->error() == QKeychain::NoError;
    job->deleteLater();
    return ok;
}

std::optional<std::string> SecretServiceStore::Read(const std::string& key) {
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(QString::fromStdString(key));
    if (!Run(job, TimeoutMs)) {
        return std::nullopt;
    }
    std::optional<std::string> secret;
    if (job->error() == QKeychain::NoError) {
        secret = job->textData().toStdString();
    }
    job->deleteLater();
    return secret;
}

} // namespace vorda
