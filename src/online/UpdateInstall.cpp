/*
 * Carries out the verdict of an update reply. ApplyUpdateReply answers verdicts without a file at
 * once; for a package or a city database it first checks the signature over the payload, then
 * hands the bytes to SavePackage or InstallCities. The payload points into the reply, so the reply
 * must stay alive through the call.
 */
#include "online/UpdateInstall.h"

#include "online/ReleaseSignature.h"
#include "online/UpdateReply.h"
#include "settings/AtomicFile.h"
#include "base/Tokens.h"
#include "timezone/CityDatabase.h"

namespace {

constexpr const char* kUnableToWrite = "Unable to write file";

// Back to the database the tables held before the new one was tried.
void ReloadInstalledCities() {
    LoadCities(LoadedCitiesFile());
}

UpdateResult InstallCities(std::string_view bytes, const std::string& dataFolder) {
    TokenReader in{std::string(bytes)};
    // The trial load works on the tables in use, which is why both failures below reload the old
    // database. A file that loads but holds no city fails too.
    if (!LoadCities(in) || CityCount() == 0) {
        ReloadInstalledCities();
        return {"Error: The new city database is incomplete", {}, {}, false};
    }
    const std::string path = dataFolder + "/" + kCitiesFileName;
    // Written only after the load succeeded, so an unreadable database does not replace the
    // installed file.
    if (!WriteFileAtomically(path, bytes)) {
        ReloadInstalledCities();
        return {kUnableToWrite, {}, {}, false};
    }
    LoadCities(path); // the same tables; later restores come back to this file
    return {"New Cities Data", {}, {}, true};
}

UpdateResult SavePackage(std::string_view bytes, const std::string& dataFolder) {
    const std::string path = dataFolder + "/" + kUpdatePackageName;
    if (!WriteFileAtomically(path, bytes))
        return {kUnableToWrite, {}, {}, false};
    // The path tells the caller to open the package; a failed write returns none.
    return {"New Executable", {}, path, false};
}

} // namespace

UpdateResult ApplyUpdateReply(std::string_view reply, const std::string& dataFolder, std::string_view publicKey) {
    const UpdateReplyDef def = ReadUpdateReply(reply);
    using Verdict = UpdateReplyDef::Verdict;
    switch (def.Result) {
    case Verdict::Broken:
        return {"Error: " + def.ErrorText, {}, {}, false};
    case Verdict::Unknown:
        return {"An error occurred", {}, {}, false};
    case Verdict::UpToDate:
        return {"No updates available", {}, {}, false};
    case Verdict::Debug:
        return {{}, def.VerdictLine, {}, false};
    case Verdict::NewProgram:
    case Verdict::NewCities:
        break;
    }
    if (!ReleaseSignature::Verify(publicKey, def.Payload, def.Signature))
        return {kNotSignedText, {}, {}, false};
    return def.Result == Verdict::NewCities ? InstallCities(def.Payload, dataFolder)
                                            : SavePackage(def.Payload, dataFolder);
}
