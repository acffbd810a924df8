// vorda-fetch: runs one HTTP exchange for the program and ends. The order comes on
// standard input, the events go to standard output (net/FetchMessages.h). It ends with
// the program that started it.

#include "net/FetchMessages.h"
#include "net/HttpExchange.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace vorda {

namespace {

// Bounds the whole order; input that passes it makes ReadOrder fail instead of growing without
// end.
constexpr size_t kLargestOrder = 32 * 1024 * 1024;

// Reads until end of file, so the starter must close its end of the pipe before the exchange can
// begin. A read interrupted by a signal is tried again.
bool ReadOrder(std::string& text) {
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.append(chunk, static_cast<size_t>(got));
        if (text.size() > kLargestOrder)
            return false;
    }
}

// Writes the whole event before returning. A pipe may accept just part of a large reply, so the
// loop goes on from the first unsent byte.
void Send(const FetchEvent& event) {
    const std::string text = EncodeFetchEvent(event);
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t put = ::write(STDOUT_FILENO, text.data() + sent, text.size() - sent);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            std::_Exit(3); // the program is gone
        sent += static_cast<size_t>(put);
    }
}

} // namespace

} // namespace vorda

int main(int argc, char** argv) {
    using namespace vorda;
    // Noted before prctl, because the death signal is not sent for a parent that ended earlier; a
    // changed parent id reveals that case.
    const pid_t starter = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != starter)
        return 3; // the program ended before the line above
    // With the signal ignored, writing to a closed pipe returns an error, and Send can end the
    // process with its own exit code.
    std::signal(SIGPIPE, SIG_IGN);

    std::string text;
    const std::optional<FetchOrder> order = ReadOrder(text) ? DecodeFetchOrder(text) : std::nullopt;
    if (!order) {
        std::fputs("vorda-fetch: no order on standard input\n", stderr);
        return 2;
    }

    QCoreApplication app(argc, argv);
    HttpExchange exchange;
    // Start may reach its end before the event loop runs, where quit() has no effect; done then
    // keeps main from entering a loop that nothing would leave.
    bool done = false;
    const auto end = [&](const FetchEvent& event) {
        Send(event);
        done = true;
        app.quit();
    };
    QObject::connect(&exchange, &HttpExchange::Connected, [] { Send({FetchEvent::Kind::Connected, 0, 0, {}}); });
    QObject::connect(&exchange, &HttpExchange::Finished, [&] {
        end({FetchEvent::Kind::Finished, 0, 0, exchange.TakeReceived()});
    });
    QObject::connect(&exchange, &HttpExchange::Failed,
                     [&](HttpExchange::Stage stage, int code, const QString& message) {
                         end({FetchEvent::Kind::Failed, static_cast<int>(stage), code, message.toStdString()});
                     });
    try {
        exchange.Start(order->Request, order->Connection);
    } catch (const std::exception& error) {
        // An exception from Start becomes an event of its own, so the program can tell a request
        // that never began from one that failed on the way.
        end({FetchEvent::Kind::Refused, 0, 0, error.what()});
    }
    return done ? 0 : app.exec();
}
