#include "app/SingleInstance.h"

#include "app/RemoteRequestClient.h"
#include "app/RemoteRequestFolder.h"
#include "settings/DebugLog.h"

#include <chrono>
#include <thread>

namespace tp::app {

SingleInstance::SingleInstance(std::string folder) : m_folder(std::move(folder)) {}

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::Start() {
    if (m_folder.empty()) {
        const RemoteRequestFolder folder = PrepareRemoteRequestFolder();
        if (!folder.Notice.empty())
            DebugWrite("Single instance: " + folder.Notice);
        if (folder.Path.empty()) {
            m_message = folder.Error;
            DebugWrite("Single instance: " + m_message);
            return Role::Alone;
        }
        m_folder = folder.Path;
    }
    m_lock = std::make_unique<QLockFile>(QString::fromStdString(SingleInstanceLockPath(m_folder)));
    // Only a dead holder makes a lock stale: a program may run for weeks.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        if (!m_server.Listen(m_folder))
            m_message = m_server.Error();
        return Role::First;
    }
    if (m_lock->error() == QLockFile::LockFailedError)
        return AskRunningProgram();
    m_message = SingleInstanceLockPath(m_folder) + ": the lock cannot be taken";
    DebugWrite("Single instance: " + m_message);
    return Role::Alone;
}

SingleInstance::Role SingleInstance::AskRunningProgram() {
    // The holder may have taken the lock a moment ago and not be listening yet.
    constexpr int Attempts = 40;
    RemoteRequestResult result;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        result = SendShowRequest();
        if (result.Taken)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_message = result.Taken ? std::string() : "the running program did not answer: " + result.Message;
    DebugWrite("Single instance: another program runs" + (m_message.empty() ? "" : "; " + m_message));
    return Role::Second;
}

} // namespace tp::app
