#include "app/SingleInstance.h"

#include "app/RemoteRequestClient.h"
#include "app/RemoteRequestFolder.h"
#include "settings/DebugLog.h"

#include <QDateTime>
#include <QFileInfo>
#include <chrono>
#include <sys/stat.h>
#include <thread>

namespace tp::app {

SingleInstance::SingleInstance(std::string folder) : m_folder(std::move(folder)) {}

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::Start(bool askToShow) {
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
    // A folder (or anything but a file) at the lock's place can never be taken nor left over by a program
    // that died: it would pass for a running program that never answers.
    struct stat lockInfo {};
    if (::lstat(SingleInstanceLockPath(m_folder).c_str(), &lockInfo) == 0 && !S_ISREG(lockInfo.st_mode)) {
        m_message = SingleInstanceLockPath(m_folder) +
                    " is not a lock file but something else of that name, so Tallyport cannot tell whether "
                    "it runs already. Remove it, then start Tallyport again.";
        DebugWrite("Single instance: " + m_message);
        return Role::Refused;
    }
    m_lock = std::make_unique<QLockFile>(QString::fromStdString(SingleInstanceLockPath(m_folder)));
    // Only a dead holder makes a lock stale: a program may run for weeks.
    m_lock->setStaleLockTime(0);
    if (TakeLock()) {
        if (!m_server.Listen(m_folder))
            m_message = m_server.Error();
        return Role::First;
    }
    if (m_lock->error() == QLockFile::LockFailedError)
        return AskRunningProgram(askToShow);
    m_message = SingleInstanceLockPath(m_folder) + ": the lock cannot be taken";
    DebugWrite("Single instance: " + m_message);
    return Role::Alone;
}

bool SingleInstance::TakeLock() {
    if (m_lock->tryLock(0))
        return true;
    // A lock file without a holder's name (the program died while writing it) never turns stale by
    // itself. A live program writes its name right after creating the file, so only an old nameless file
    // is taken as left over; even then it is removed only when no live process holds it.
    qint64 pid = 0;
    QString host, application;
    const QFileInfo file(QString::fromStdString(SingleInstanceLockPath(m_folder)));
    const bool nameless = !m_lock->getLockInfo(&pid, &host, &application);
    if (m_lock->error() == QLockFile::LockFailedError && nameless &&
        file.lastModified().secsTo(QDateTime::currentDateTime()) > 2 && m_lock->removeStaleLockFile())
        return m_lock->tryLock(0);
    return false;
}

SingleInstance::Role SingleInstance::AskRunningProgram(bool askToShow) {
    if (!askToShow) {
        DebugWrite("Single instance: another program runs; this start changes nothing");
        return Role::Second;
    }
    // The holder may have taken the lock a moment ago and not be listening yet; one that listens but does
    // not answer is not asked again.
    constexpr int Attempts = 40;
    RemoteRequestResult result;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        result = SendShowRequest();
        if (result.Running)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_message = result.Taken ? std::string() : "the running program did not answer: " + result.Message;
    DebugWrite("Single instance: another program runs" + (m_message.empty() ? "" : "; " + m_message));
    return Role::Second;
}

} // namespace tp::app
