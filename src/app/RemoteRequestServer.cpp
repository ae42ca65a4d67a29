#include "app/RemoteRequestServer.h"

#include "app/RemoteRequestFolder.h"
#include "app/RemoteRequestProtocol.h"
#include "app/RemoteRequestSocketFile.h"
#include "settings/DebugLog.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <unistd.h>

namespace tp::app {
namespace {

void Hangup(QLocalSocket* socket) {
    socket->abort();
    socket->deleteLater();
}

} // namespace

RemoteRequestServer::RemoteRequestServer(QObject* parent)
    : QObject(parent), m_server(new QLocalServer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] { AcceptPending(); });
}

// Closing the server removes its socket file, so the next start finds the name free.
RemoteRequestServer::~RemoteRequestServer() {
    m_server->close();
}

bool RemoteRequestServer::Listen() {
    const RemoteRequestFolder folder = PrepareRemoteRequestFolder();
    if (!folder.Notice.empty())
        DebugWrite("Remote request: " + folder.Notice);
    if (!folder.Error.empty()) {
        m_error = folder.Error;
        DebugWrite("Remote request: " + m_error);
        return false;
    }
    return Listen(folder.Path);
}

bool RemoteRequestServer::Listen(const std::string& folder) {
    m_socketPath = RemoteRequestSocketPath(folder);
    m_error = ClearStaleSocket(m_socketPath);
    if (m_error.empty() && !m_server->listen(QString::fromStdString(m_socketPath)))
        m_error = m_socketPath + ": " + m_server->errorString().toStdString();
    DebugWrite("Remote request: " + (m_error.empty() ? "listening on " + m_socketPath : m_error));
    return m_error.empty();
}

bool RemoteRequestServer::Listening() const {
    return m_server->isListening();
}

void RemoteRequestServer::AcceptPending() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // The socket file's mode already keeps other users out; this holds even if someone loosened it.
        if (PeerUserId(static_cast<int>(socket->socketDescriptor())) != ::geteuid()) {
            DebugWrite("Remote request: refused a connection of another user");
            Hangup(socket);
            continue;
        }
        // The read buffer cap keeps a flood in the kernel instead of our memory.
        socket->setReadBufferSize(MaxRequestLineLength + 2);
        auto* timer = new QTimer(socket);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, socket, [socket] {
            DebugWrite("Remote request: a peer sent nothing in time");
            Hangup(socket);
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
        timer->start(m_clientTimeoutMs);
        if (socket->bytesAvailable() > 0)
            ReadRequest(socket);
    }
}

void RemoteRequestServer::ReadRequest(QLocalSocket* socket) {
    const bool overlong = !socket->canReadLine() && socket->bytesAvailable() > qint64(MaxRequestLineLength);
    if (!socket->canReadLine() && !overlong)
        return; // the rest of the line is still on its way
    // One line per connection: stop listening to this peer before a handler may run a nested event loop.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    if (auto* timer = socket->findChild<QTimer*>())
        timer->stop();
    std::string reply;
    if (overlong) {
        DebugWrite("Remote request: refused an overlong line");
        reply = ReplyRefused;
    } else {
        const std::string line = socket->readLine().chopped(1).toStdString();
        QPointer<QLocalSocket> guard(socket);
        reply = Deliver(line);
        if (!guard)
            return;
    }
    reply += '\n';
    socket->write(reply.data(), qint64(reply.size()));
    socket->disconnectFromServer();
}

std::string_view RemoteRequestServer::Deliver(const std::string& line) {
    const auto request = ParseRemoteRequest(line);
    if (!request) {
        DebugWrite("Remote request: refused a line that is no request");
        return ReplyRefused;
    }
    if (request->Show) {
        DebugWrite("Remote request: show");
        if (!m_showHandler)
            return ReplyIgnored;
        m_showHandler();
        return ReplyTaken;
    }
    DebugWrite("Remote request: " + std::to_string(request->Number));
    return m_requestHandler && m_requestHandler(request->Number) ? ReplyTaken : ReplyIgnored;
}

} // namespace tp::app
