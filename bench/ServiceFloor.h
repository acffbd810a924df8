#pragma once

#include <httplib.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace vorda {

// The floor the settings service is measured against: the same HTTP library and
// database library, answering the dialog's gets and puts with the same reads and
// writes on the service's own tables, and nothing else (no request reading of its
// own, no access log, no throttle, no retry). Each thread keeps one connection
// with its statements prepared once. Runs in this process on 127.0.0.1.
class ServiceFloor final {
public:
    // The database of a started service: an SQLite file, or a PostgreSQL URL.
    static std::unique_ptr<ServiceFloor> Sqlite(const std::string& file);
    static std::unique_ptr<ServiceFloor> Postgres(const std::string& url);
    ~ServiceFloor();

    // The port it answers on, or -1.
    int Start();

    class Store {
    public:
        virtual ~Store() = default;
        struct Copy {
            int64_t Changed = 0;
            std::string File;
        };
        virtual std::optional<Copy> Latest(const std::string& idHash) = 0;
        virtual std::optional<int64_t> Put(const std::string& idHash, const std::string& serial, std::string_view file,
                                           int64_t now) = 0;
    };

private:
    explicit ServiceFloor(std::unique_ptr<Store> store);
    void Handle(const httplib::Request& request, httplib::Response& response);

    class Server final : public httplib::Server {
    public:
        void WidenListenQueue();
    };

    std::unique_ptr<Store> Data;
    Server Http;
    std::thread Listener;
};

} // namespace vorda
