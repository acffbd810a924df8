/*
 * Moves the layout between the settings, the transfer file and the settings service's text, and
 * words the question that compares both sides. A download is read for problems first, then the old
 * layout and the new text are written to files, and only then are the settings replaced.
 */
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
        // Only the first problem is reported; one is enough to refuse the text.
        outcome.Problem = read.Problems.front();
        return outcome;
    }
    // The || keeps the order: the download is not written unless the current layout has been kept.
    // A failed write returns with Problem empty, which tells it apart from a text that was
    // refused.
    if (!WriteFileAtomically(DataPath(true, kBeforeSyncFileName), settings.SyncCopyText()) ||
        !WriteFileAtomically(DataPath(true, kSyncFileName), fileText))
        return outcome;
    settings.ApplyLayout(fileText, LayoutSource::ServiceCopy);
    outcome.Applied = true;
    return outcome;
}

// Values holds the question, the local counts and the remote counts, plus the first problem when
// the remote copy has one. SyncDialog translates these by index, so their order must stay.
UserText SyncQuestion(const std::string& question, const LayoutSummary& local, const LayoutSummary& remote) {
    if (remote.Problems.empty())
        return {"vorda::SyncCopy",
                QT_TRANSLATE_NOOP("vorda::SyncCopy", "%1\n\nThis computer: %2\nSettings service: %3"),
                {question, LayoutCountsText(local), LayoutCountsText(remote)}};
    return {"vorda::SyncCopy",
            QT_TRANSLATE_NOOP("vorda::SyncCopy",
                              "%1\n\nThis computer: %2\nSettings service: %3 (it does not read cleanly: %4)"),
            {question, LayoutCountsText(local), LayoutCountsText(remote), remote.Problems.front()}};
}

std::string SyncQuestionText(const std::string& question, const LayoutSummary& local, const LayoutSummary& remote) {
    return SyncQuestion(question, local, remote).English();
}

} // namespace vorda
