#pragma once

#include "base/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace vorda {

// The update service's answer to "/version/": a verdict line, and for a new
// program or city database the file itself.
//
//   "FILE <count> <signature>\n" <count bytes> <release line> <its signature>"\n"
//                                                a new program package
//   "DATA <count> <signature>\n" <count bytes> <release line> <its signature>"\n"
//                                                a new city database
//   "NEWER\n" <release line> <its signature>"\n"  a new program, without its package
//                                                (asked for with "pkg=0", see UpdateTarget)
//   "DEBUG ..."                                  a text for a message box
//   "OK"                                         nothing new
//
// Signatures are Ed25519 signatures by the release key as 128 hex digits: the one on
// the verdict line covers the file's bytes alone (what earlier builds check, and they
// read nothing beyond the count); the release line after the file names what the
// file is (ReleaseHeader.h) and its signature is the one this program checks.
struct UpdateReplyDef {
    enum class Verdict { NewProgram, NewCities, NewerProgram, Debug, UpToDate, Unknown, Broken };
    Verdict Result = Verdict::Unknown;
    std::string VerdictLine;          // up to and including its line feed
    std::string_view Payload;         // exactly the announced bytes, pointing into the reply
    std::string Signature;            // raw 64 bytes when the verdict line carries one
    std::string_view ReleaseLine;     // the line after the file, with its line feed; empty when none
    std::string ReleaseLineSignature; // raw 64 bytes of the line's signature when it is hex
    std::string ErrorText;            // for Broken: why
};

// Reads a whole reply (head and body). Letter case counts in the verdict word.
// A count that is not a number, or a reply holding fewer bytes than it
// announces, is Broken: nothing of such a reply may be written anywhere.
UpdateReplyDef ReadUpdateReply(std::string_view reply);

// The request target: "/version/?ver=...&sid=...&rid=...&dat=...", every value
// percent-encoded so that no typed ID can change the request. A program that does not update
// itself adds "&pkg=0": the service then names a new program ("NEWER") instead of sending its
// package, and sends a new city database first. Services that do not know the field ignore it.
std::string UpdateTarget(std::string_view version, std::string_view installationId, std::string_view serviceId,
                         int citiesVersion, bool takesPackages = true);

// RFC 3986 unreserved characters stay, every other byte becomes %XX.
std::string PercentEncode(std::string_view text);

// What the once-a-second schedule does, given the next check and now.
struct UpdateScheduleStep {
    bool CheckNow = false;
    bool ClearStatus = false;         // "Manually": the status text is emptied
    std::optional<double> DaysToNext; // otherwise: "Next: " + duration text of this
};
UpdateScheduleStep PlanUpdateCheck(bool busy, bool manual, DateTime nextCheck, DateTime now);

} // namespace vorda
