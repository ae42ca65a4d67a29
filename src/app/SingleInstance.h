#pragma once

#include "app/RemoteRequestServer.h"

#include <QLockFile>
#include <memory>
#include <string>

namespace tp::app {

// One tray program per user: the first start holds a lock in the remote request folder and serves remote
// requests; a later start asks that one to show its window and ends, so there is never a second tray
// icon or a fight over the serial port. A lock left by a killed program does not count.
class SingleInstance {
public:
    enum class Role {
        First,   // this program holds the lock; Server() takes requests unless Message() says why not
        Second,  // another one runs; when asked, it was asked to show its window (Message() when it did
                 // not answer)
        Alone,   // no lock could be taken at all (Message() says why); run without remote requests
        Refused, // something else stands at the lock's place: whether another one runs is unknown (Message())
    };

    // `folder` empty: the remote request folder, created when it is the fallback.
    explicit SingleInstance(std::string folder = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock or hands over to the program that holds it. Set the server's handlers before the
    // event loop runs; requests wait in the socket until then.
    // `askToShow`: a second start asks the running program to show its window; otherwise it only ends.
    Role Start(bool askToShow = true);

    RemoteRequestServer& Server() { return m_server; }
    const std::string& Message() const { return m_message; }

private:
    bool TakeLock();
    Role AskRunningProgram(bool askToShow);

    std::string m_folder;
    std::unique_ptr<QLockFile> m_lock;
    RemoteRequestServer m_server;
    std::string m_message;
};

} // namespace tp::app
