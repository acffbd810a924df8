/*
 * Answers the update check: each request looks up the current offer, turns the client's query into
 * a verdict, and sends it either whole or, when it carries a file, in pieces.
 */
#include "update/UpdateRoute.h"

#include "service/ServiceServer.h"
#include "update/ReleaseFolder.h"

#include <array>
#include <memory>

namespace vorda {

namespace {

constexpr size_t kPieceBytes = 64 * 1024;

} // namespace

void AddUpdateRoute(ServiceServer& server, const std::string& releaseFolder) {
    // The handler's copies share this one object, so what it has read is kept between requests.
    auto folder = releaseFolder.empty() ? nullptr : std::make_shared<ReleaseFolder>(releaseFolder);
    server.Http().Get("/version/", [folder](const httplib::Request& request, httplib::Response& response) {
        const std::shared_ptr<const ReleaseOffer> offer =
            folder ? folder->Current() : std::make_shared<const ReleaseOffer>();
        // A parameter that was not sent reads as empty, so a client without "pkg" counts as taking
        // packages.
        auto verdict = std::make_shared<const VerdictReply>(UpdateVerdict(*offer, request.get_param_value("ver"),
                                                                          request.get_param_value("dat"),
                                                                          request.get_param_value("pkg") != "0"));
        response.status = 200;
        if (!verdict->File) {
            response.set_content(verdict->Head + verdict->Tail, "application/octet-stream");
            return;
        }
        // The file is read from the release as it was when this request looked, piece by piece
        // while it is sent; the offer is kept until then.
        response.set_content_provider(verdict->Size(), "application/octet-stream",
                                      [offer, verdict](size_t offset, size_t length, httplib::DataSink& sink) {
                                          std::array<char, kPieceBytes> piece;
                                          // A call sends at most 64 KiB; of 100000 bytes asked
                                          // for, 65536 go now and the server calls again from the
                                          // new offset.
                                          const size_t got =
                                              verdict->Read(offset, piece.data(), std::min(length, piece.size()));
                                          // Returning false ends the transfer.
                                          return got > 0 && sink.write(piece.data(), got);
                                      });
    });
}

} // namespace vorda
