#include "online/SyncCopy.h"

#include "settings/AtomicFile.h"
#include "settings/SettingsFile.h"

namespace vorda {

std::string WriteTransferFile(SettingsFiles& settings) {
    std::string text = settings.SyncCopyText();
    // The text goes out as it is even when the file cannot be kept.
    WriteFileAtomically(DataPath(true, kSyncFileName), text);
    return text;
}

DownloadOutcome ApplyDownloadedLayout(SettingsFiles& settings, const std::string& fileText) {
    DownloadOutcome outcome;
    const LayoutSummary read = ReadLayoutSummary(fileText, LayoutSource::ServiceCopy);
    if (!read.Problems.empty()) {
        outcome.Problem = read.Problems.front();
        return outcome;
    }
    if (!WriteFileAtomically(DataPath(true, kBeforeSyncFileName), settings.SyncCopyText()) ||
        !WriteFileAtomically(DataPath(true, kSyncFileName), fileText))
        return outcome;
    settings.ApplyLayout(fileText, LayoutSource::ServiceCopy);
    outcome.Applied = true;
    return outcome;
}

std::string SyncQuestionText(const std::string& question, const LayoutSummary& local, const LayoutSummary& remote) {
    std::string text =
        question + "\n\nThis computer: " + LayoutCountsText(local) + "\nSettings service: " + LayoutCountsText(remote);
    if (!remote.Problems.empty())
        text += " (it does not read cleanly: " + remote.Problems.front() + ")";
    return text;
}

} // namespace vorda
