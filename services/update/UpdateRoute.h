#pragma once

#include <string>

namespace vorda {

class ServiceServer;

// GET /version/?ver=..&sid=..&rid=..&dat=..[&pkg=0]: the update check's verdict from
// the release folder (see ReleaseFolder.h), whose files are read again only when they
// change; a file is streamed from it as it is sent. No folder: every client is told "OK".
void AddUpdateRoute(ServiceServer& server, const std::string& releaseFolder);

} // namespace vorda
