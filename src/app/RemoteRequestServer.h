#pragma once

#include <QObject>
#include <functional>
#include <string>

class QLocalServer;
class QLocalSocket;

namespace tp::app {

// Takes requests from other programs of the same user on the local socket in the remote request folder:
// a number (the settings reload) or "show" (a second start wants the window). It only delivers; the
// handlers decide what a request means. Each connection carries one line and gets one answer; a peer of
// another user, a line that is no request, an overlong line or a peer that stays silent is cut off
// without reaching a handler.
class RemoteRequestServer : public QObject {
public:
    // True when the program acted on the number, false when it has nothing to do for it.
    using RequestHandler = std::function<bool(int number)>;
    using ShowHandler = std::function<void()>;

    explicit RemoteRequestServer(QObject* parent = nullptr);
    ~RemoteRequestServer() override;

    void SetRequestHandler(RequestHandler handler) { m_requestHandler = std::move(handler); }
    void SetShowHandler(ShowHandler handler) { m_showHandler = std::move(handler); }
    // How long a peer may take to send its line.
    void SetClientTimeout(int milliseconds) { m_clientTimeoutMs = milliseconds; }

    // Listens in the remote request folder (created when it is the fallback) or in `folder`, after
    // removing a socket left by a crashed run. False, with the reason in Error(), when someone else
    // listens already or the socket cannot be made.
    bool Listen();
    bool Listen(const std::string& folder);
    bool Listening() const;
    const std::string& Error() const { return m_error; }
    const std::string& SocketPath() const { return m_socketPath; }

private:
    void AcceptPending();
    void ReadRequest(QLocalSocket* socket);
    std::string_view Deliver(const std::string& line);

    QLocalServer* m_server;
    RequestHandler m_requestHandler;
    ShowHandler m_showHandler;
    int m_clientTimeoutMs = 5000;
    std::string m_error;
    std::string m_socketPath;
};

} // namespace tp::app
