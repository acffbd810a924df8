/*
 * Decides whether an update reply is a genuine release and newer than what is installed. The
 * signature over the release line is verified first, and only then is the line parsed and its
 * kind, size and digest relied on. Replies that carry a payload must match the signed size and
 * SHA-256 as well.
 */
#include "online/ReleaseCheck.h"

#include "online/ReleaseHeader.h"
#include "online/ReleaseSignature.h"

namespace vorda {

ReleaseCheck CheckRelease(const UpdateReplyDef& reply, std::string_view publicKey, const InstalledRelease& installed) {
    using Verdict = UpdateReplyDef::Verdict;
    const bool announced = reply.Result == Verdict::NewerProgram;
    const bool program = announced || reply.Result == Verdict::NewProgram;
    if (!program && reply.Result != Verdict::NewCities)
        return ReleaseCheck::NotSigned;
    if (!ReleaseSignature::Verify(publicKey, reply.ReleaseLine, reply.ReleaseLineSignature))
        return ReleaseCheck::NotSigned;
    const std::optional<ReleaseHeaderDef> header = ReadReleaseHeader(reply.ReleaseLine);
    if (!header || header->Kind != (program ? kProgramRelease : kCitiesRelease))
        return ReleaseCheck::NotSigned;
    // A NewerProgram reply is judged by its signed line alone; the size comparison spares hashing
    // a payload of the wrong length.
    if (!announced) {
        if (header->Size != reply.Payload.size())
            return ReleaseCheck::NotSigned;
        const std::string digest = ReleaseSignature::Sha256(reply.Payload);
        if (digest.empty() || ReleaseSignature::ToHex(digest) != header->Sha256Hex)
            return ReleaseCheck::NotSigned;
    }
    // An equal version counts as NotNewer.
    const bool newer = program ? CompareVersions(header->Version, installed.Program) > 0
                               : LeadingNumber(header->Version) > installed.Cities;
    return newer ? ReleaseCheck::Genuine : ReleaseCheck::NotNewer;
}

} // namespace vorda
