/*
 * Reads the settings service's reply and decides what the synchronisation does next. ReadSyncReply
 * splits the body into an OK mark, a change time and the layout text, and NextSyncStep combines
 * these with the requested action and the local change time. Nothing is changed here: the caller
 * gets a step with texts to show and carries it out itself.
 */
#include "online/SyncReply.h"

#include "base/Translatable.h"
#include "net/HttpReply.h"

#include <cctype>
#include <charconv>

namespace vorda {

namespace {

// Counts the whole first line after the OK mark, blanks included; a longer one is refused without
// parsing.
constexpr size_t MaxTimeText = 63;

bool IsBlank(char c) {
    // The carriage return is included so that a time line ending in CR LF still reads as a number.
    return c == ' ' || c == '\t' || c == '\r';
}

// A decimal integer with optional blanks around it and an optional sign.
bool ReadTime(std::string_view text, int64_t& value) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    // from_chars accepts a minus sign but no plus sign, so the plus is taken off first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    // All of the text must be used: "12x" fails although 12 was parsed. The value may then already
    // be written, so callers must go by the result.
    return !text.empty() && problem == std::errc() && end == text.data() + text.size();
}

// The first word of each line, as the settings reader would meet it.
template <typename OnWord>
void FirstWords(std::string_view text, OnWord onWord) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos)
            lf = text.size();
        std::string_view line = text.substr(pos, lf - pos);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
            line.remove_prefix(1);
        size_t end = 0;
        // A quote ends the word as well, so a line starting with New"Clock" gives New. A blank
        // line gives an empty word.
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) && line[end] != '"')
            ++end;
        onWord(line.substr(0, end));
        pos = lf + 1;
    }
}

SyncStepDef Error(std::string status) {
    SyncStepDef step;
    step.Status = std::move(status);
    return step;
}

} // namespace

SyncReplyDef ReadSyncReply(std::string_view reply) {
    SyncReplyDef result;
    const std::string_view body = BlankLineReplyBody(UntilNul(reply));
    // The mark is accepted in either case. Anything else is a refusal, and the whole body becomes
    // the reason shown to the user.
    if (body.size() < 2 || std::toupper(static_cast<unsigned char>(body[0])) != 'O' ||
        std::toupper(static_cast<unsigned char>(body[1])) != 'K') {
        result.Result = SyncReplyDef::Outcome::Refused;
        result.Status = FillIn(kSyncRefused, {std::string(body)});
        return result;
    }
    // Skips the mark and the one character after it. For "OK 1700" followed by a line with "New",
    // the time is "1700" and the file text starts at "New". A bare "OK" leaves an empty time,
    // which is reported as invalid.
    const std::string_view rest = body.size() > 3 ? body.substr(3) : std::string_view();
    const size_t lf = rest.find('\n');
    const std::string_view time = rest.substr(0, lf);
    if (time.size() > MaxTimeText || !ReadTime(time, result.RemoteChangeTime)) {
        result.Status = kSyncStatusInvalid;
        return result;
    }
    result.Result = SyncReplyDef::Outcome::Ok;
    // A reply without a second line is still Ok with an empty FileText; only a get requires a
    // layout.
    if (lf != std::string_view::npos)
        result.FileText = rest.substr(lf + 1);
    return result;
}

// One line that starts with New or City, in exactly this case, is enough. Whether the layout reads
// cleanly is tested later, in ApplyDownloadedLayout.
bool HoldsLayout(std::string_view fileText) {
    bool found = false;
    FirstWords(fileText, [&found](std::string_view word) { found = found || word == "New" || word == "City"; });
    return found;
}

SyncStepDef NextSyncStep(SyncAction action, std::string_view reply, int64_t localChangeTime) {
    SyncReplyDef read = ReadSyncReply(reply);
    if (read.Result != SyncReplyDef::Outcome::Ok)
        return Error(std::move(read.Status));
    SyncStepDef step;
    step.RemoteChangeTime = read.RemoteChangeTime;
    switch (action) {
    case SyncAction::Get:
        // Without this test an empty or unrelated text could go on to replace the user's layout.
        if (!HoldsLayout(read.FileText))
            return Error(kSyncStatusInvalid);
        step.What = SyncStepDef::Next::ApplyDownload;
        step.Status = QT_TRANSLATE_NOOP("vorda::SyncReply", "Updated local settings");
        step.FileText = std::move(read.FileText);
        return step;
    case SyncAction::Put:
        step.What = SyncStepDef::Next::FinishPut;
        step.Status = QT_TRANSLATE_NOOP("vorda::SyncReply", "Updated remote settings");
        return step;
    case SyncAction::Check:
        break;
    }
    // The later change time wins: remote 200 against local 100 offers a get, 100 against 200
    // offers a put, and equal times end the check. The put case leaves Status empty, so the dialog
    // keeps the status it already shows.
    if (read.RemoteChangeTime > localChangeTime) {
        step.What = SyncStepDef::Next::AskGet;
        step.Status = QT_TRANSLATE_NOOP("vorda::SyncReply", "Local settings out of date");
        step.Question = QT_TRANSLATE_NOOP("vorda::SyncReply",
                                          "Local settings are out of date. Are you sure you want to replace them?");
    } else if (read.RemoteChangeTime < localChangeTime) {
        step.What = SyncStepDef::Next::AskPut;
        step.Question = QT_TRANSLATE_NOOP("vorda::SyncReply",
                                          "Remote settings are out of date. Are you sure you want to replace them?");
    } else {
        step.What = SyncStepDef::Next::AlreadyUpToDate;
        step.Status = QT_TRANSLATE_NOOP("vorda::SyncReply", "Already synchronized");
        step.Notice = QT_TRANSLATE_NOOP("vorda::SyncReply", "Local and remote settings are already up to date.");
    }
    return step;
}

} // namespace vorda
