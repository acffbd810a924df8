/*
 * Makes a small certificate authority and a set of server certificates, good and deliberately
 * flawed, by running openssl in a temporary folder. Create writes the extension files first, then
 * runs the commands in order through Run, which stops the chain at the first failure and keeps
 * openssl's output in Problem. The folder lives as long as the object, so the paths it hands out
 * must not outlive it.
 */
#include "support/TestCertificates.h"

#include "support/ChildProcess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vorda {

TestCertificates::~TestCertificates() {
    if (!Folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
}

bool TestCertificates::Run(const std::string& command) {
    const std::string log = Folder + "/openssl.log";
    // Changing into the folder lets the commands use bare file names. The line goes through a
    // shell, so arguments with spaces need quotes of their own.
    const std::string line = "cd '" + Folder + "' && openssl " + command + " >>'" + log + "' 2>&1";
    if (std::system(line.c_str()) != 0) {
        Problem = "openssl " + command + " failed: " + ChildProcess::ReadFile(log);
        return false;
    }
    return true;
}

bool TestCertificates::Create() {
    Folder = ChildProcess::TemporaryFolder("vorda-certs");
    if (Folder.empty()) {
        Problem = "cannot make a temporary folder";
        return false;
    }
    std::ofstream(Folder + "/good.ext") << "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                                           "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
    std::ofstream(Folder + "/other.ext") << "subjectAltName=DNS:other.example\n"
                                            "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
    std::ofstream(Folder + "/no-names.ext") << "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
    // -nodes leaves the private key unencrypted, so a server can load it without a passphrase.
    const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes ";
    const std::string issue = "x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial ";
    return Run("req -x509" + ec +
               "-keyout ca.key -out ca.pem -days 3 -subj '/CN=Vorda Test CA' "
               "-addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign") &&
           Run("req" + ec + "-keyout server.key -out server.csr -subj /CN=127.0.0.1") &&
           Run(issue + "-days 2 -extfile good.ext -out good.pem") &&
           Run(issue + "-days -1 -extfile good.ext -out expired.pem") &&
           Run("req -new -key server.key -out other.csr -subj /CN=other.example") &&
           Run("x509 -req -in other.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile other.ext "
               "-out other.pem") &&
           Run("req -x509 -key server.key -out self.pem -days 2 -subj /CN=127.0.0.1 "
               "-addext subjectAltName=IP:127.0.0.1") &&
           Run(issue + "-days 2 -extfile no-names.ext -out cn-only.pem") &&
           Run(issue + "-days 2 -extfile other.ext -out cn-other.pem") &&
           Run(issue + "-days 2 -sha1 -extfile good.ext -out sha1.pem") &&
           Run("req -newkey rsa:1024 -nodes -keyout weak.key -out weak.csr -subj /CN=127.0.0.1") &&
           Run("x509 -req -in weak.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile good.ext "
               "-out weak.pem");
}

// Gives an empty string when the file cannot be opened, for example before Create.
std::string TestCertificates::AuthorityPem() const {
    std::ifstream file(Authority());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace vorda
