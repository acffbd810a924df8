#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <stdexcept>
#include <string>
#include <string_view>

class QTcpSocket;

// Raised by Open and Write; callers show its message as a status text.
class SocketError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system's error number (errno) for a failure code of ClientSocket::failed,
// for status texts that show a number; EIO when there is no closer one.
int SystemErrorNumber(int failureCode);

// A non-blocking TCP client whose events arrive on the GUI thread: connected,
// writable (once, right after connected), data available, closed by peer and
// error. Each Open starts a fresh connection with an empty buffer; everything
// read is appended to that buffer. An exception thrown by a handler of these
// signals stops at this class and is dropped.
class ClientSocket final : public QObject {
    Q_OBJECT
public:
    // Error code raised when a reply grows past the receive limit.
    static constexpr int ReplyTooLargeError = 1000;
    static constexpr qint64 DefaultReceiveLimit = 32 * 1024 * 1024;

    explicit ClientSocket(QObject* parent = nullptr);
    ~ClientSocket() override;

    // A host ending in ":port" connects to that port instead of Port.
    std::string Host;
    int Port = 0;

    // Starts connecting; throws SocketError when there is nothing to connect to.
    // A connection still open is dropped first.
    void Open();
    // Drops the connection without raising any further event.
    void Close();
    // From Open until the peer closes, an error, or Close.
    bool Active() const { return active_; }

    // Queues all of data for sending; throws SocketError when not connected.
    void Write(std::string_view data);

    const std::string& Received() const { return received_; }
    std::string TakeReceived();

    // A connection that receives more than this many bytes is dropped with ReplyTooLargeError.
    void SetReceiveLimit(qint64 bytes) { limit_ = bytes; }

signals:
    void connected();
    void writable();
    void dataAvailable(qint64 newBytes);
    void closedByPeer();
    void failed(int code, const QString& message);

private:
    void OnConnected();
    void OnReadyRead();
    void OnDisconnected();
    void OnError(int code);
    // Reads what is buffered; false when the limit was passed (the connection is then failed).
    bool ReadPending();
    void Fail(int code, const QString& message);
    void Drop();
    template <typename Emit>
    void Raise(Emit emitSignal);

    QPointer<QTcpSocket> socket_;
    std::string received_;
    qint64 limit_ = DefaultReceiveLimit;
    bool active_ = false;
};
