#pragma once

// Tells when the computer's network comes back after it was down, as far as
// the system reports it (the toolkit's network information: NetworkManager or
// GLib's monitor); never where the system reports nothing. Watching starts
// with the first Watch, which loads the network module and its backend, so a
// session whose fetches never fail pays nothing for it.

#include <QObject>

namespace vorda {

class NetworkReturn final : public QObject {
    Q_OBJECT
public:
    // The program's one watch.
    static NetworkReturn& Shared();

    // Starts watching; later calls do nothing.
    void Watch();
    bool Watching() const { return Started; }

signals:
    void Returned();

private:
    NetworkReturn() = default;

    bool Started = false;
};

} // namespace vorda
