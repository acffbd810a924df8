/*
 * Parses the update service's reply, builds the request target and plans the schedule, all without
 * touching files, network or settings. ReadUpdateReply splits the body into the verdict line and
 * the rest; for a file, ReadFileVerdict cuts the rest by the announced count into the payload and
 * the trailer with the release line. Signatures are only decoded here, not checked. Payload and
 * ReleaseLine point into the reply, so its buffer must outlive the result.
 */
#include "online/UpdateReply.h"

#include "net/HttpReply.h"
#include "net/NetworkTexts.h"
#include "online/ReleaseSignature.h"

#include <charconv>

namespace vorda {

namespace {

// A text shorter than the prefix gives false, as substr shortens instead of reading past the end.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string_view TrimBlanks(std::string_view text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The release line and its signature that follow a file (or stand alone after "NEWER").
void ReadReleaseTrailer(UpdateReplyDef& def, std::string_view trailer) {
    // Without a line feed both release fields stay empty. The feed is kept as part of ReleaseLine.
    const size_t lineEnd = trailer.find('\n');
    if (lineEnd != std::string_view::npos) {
        def.ReleaseLine = trailer.substr(0, lineEnd + 1);
        def.ReleaseLineSignature = ReleaseSignature::FromHex(TrimBlanks(trailer.substr(lineEnd + 1)));
    }
}

// "<count> [<signature>]" after the verdict word.
UpdateReplyDef ReadFileVerdict(UpdateReplyDef def, std::string_view arguments, std::string_view rest) {
    arguments = TrimBlanks(arguments);
    // For "12 ab" the count is "12" and the signature "ab". With no blank, find_first_of gives
    // npos, the count takes everything and the signature stays empty.
    std::string_view countText = arguments.substr(0, arguments.find_first_of(" \t"));
    std::string_view signatureText =
        countText.size() < arguments.size() ? TrimBlanks(arguments.substr(countText.size())) : std::string_view();
    size_t count = 0;
    auto [end, error] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
    // from_chars stops at the first character that is no digit: "12x" yields 12, and only the end
    // comparison rejects it. A minus sign or a number too large for size_t sets error.
    if (countText.empty() || error != std::errc() || end != countText.data() + countText.size()) {
        def.Result = UpdateReplyDef::Verdict::Broken;
        def.ErrorText = FillIn(kNotAnInteger, {std::string(countText)});
        return def;
    }
    // Must come before the substr below, which would quietly shorten the payload: 900 bytes of an
    // announced 1000 are Broken. Surplus bytes are no error; they form the trailer.
    if (rest.size() < count) {
        def.Result = UpdateReplyDef::Verdict::Broken;
        def.ErrorText = FillIn(kReplyEndedAfter, {std::to_string(rest.size()), std::to_string(count)});
        return def;
    }
    def.Payload = rest.substr(0, count);
    def.Signature = ReleaseSignature::FromHex(signatureText);
    // After the file: the line naming it, then that line's signature.
    ReadReleaseTrailer(def, rest.substr(count));
    return def;
}

} // namespace

UpdateReplyDef ReadUpdateReply(std::string_view reply) {
    UpdateReplyDef def;
    std::string_view body = BlankLineReplyBody(reply);
    size_t lineEnd = body.find('\n');
    // The line keeps its feed; without one the whole body is the line and rest is empty.
    std::string_view line = lineEnd == std::string_view::npos ? body : body.substr(0, lineEnd + 1);
    std::string_view rest = body.substr(line.size());
    def.VerdictLine = std::string(line);
    if (StartsWith(line, "FILE")) {
        def.Result = UpdateReplyDef::Verdict::NewProgram;
        // Skips the word and one separator. A bare "FILE" has 4 characters, and substr(5) would
        // throw without the min.
        return ReadFileVerdict(std::move(def), line.substr(std::min<size_t>(5, line.size())), rest);
    }
    if (StartsWith(line, "DATA")) {
        def.Result = UpdateReplyDef::Verdict::NewCities;
        return ReadFileVerdict(std::move(def), line.substr(std::min<size_t>(5, line.size())), rest);
    }
    // Matched whole, feed included, unlike the prefix tests around it.
    if (line == "NEWER\n") {
        def.Result = UpdateReplyDef::Verdict::NewerProgram;
        ReadReleaseTrailer(def, rest);
        return def;
    }
    if (StartsWith(line, "DEBUG"))
        def.Result = UpdateReplyDef::Verdict::Debug;
    else if (StartsWith(line, "OK"))
        def.Result = UpdateReplyDef::Verdict::UpToDate;
    // An empty body or any other word keeps the default, Unknown.
    return def;
}

std::string PercentEncode(std::string_view text) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char byte : text) {
        // Where char is signed, bytes above 127 are negative and the shift would index outside
        // Digits. The byte 0xC3 becomes "%C3": 12 picks C, 3 picks 3.
        const auto c = static_cast<unsigned char>(byte);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            encoded.push_back(static_cast<char>(c));
        } else {
            encoded.push_back('%');
            encoded.push_back(Digits[c >> 4]);
            encoded.push_back(Digits[c & 15]);
        }
    }
    return encoded;
}

std::string UpdateTarget(std::string_view version, std::string_view installationId, std::string_view serviceId,
                         int citiesVersion, bool takesPackages) {
    return "/version/?ver=" + PercentEncode(version) + "&sid=" + PercentEncode(installationId) +
           "&rid=" + PercentEncode(serviceId) + "&dat=" + std::to_string(citiesVersion) +
           (takesPackages ? "" : "&pkg=0");
}

UpdateScheduleStep PlanUpdateCheck(bool busy, bool manual, DateTime nextCheck, DateTime now) {
    UpdateScheduleStep step;
    // The empty step leaves the running check's progress text alone.
    if (busy)
        return step;
    if (manual) {
        step.ClearStatus = true;
        return step;
    }
    double days = nextCheck - now;
    // CheckNow sets the date 7 days ahead, so 10 or more days can't come from it unless the clock
    // was set back; checking at once avoids a long wait. For example, 3.5 gives DaysToNext, while
    // -1 and 12 both start a check.
    if (days <= 0 || days >= 10)
        step.CheckNow = true;
    else
        step.DaysToNext = days;
    return step;
}

} // namespace vorda
