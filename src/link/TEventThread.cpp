#include "link/TEventThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cerrno>
#include <chrono>
#include <linux/serial.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tp {
namespace {

// Modem lines cannot wake a wait: on ports that have them they are sampled this often.
constexpr int ModemSampleMs = 100;
constexpr int TxDrainSampleMs = 10;

bool readCounters(int fd, int& breaks, int& rings) {
    serial_icounter_struct counters{};
    if (ioctl(fd, TIOCGICOUNT, &counters) != 0)
        return false;
    breaks = counters.brk;
    rings = counters.rng;
    return true;
}

} // namespace

TEventThread::TEventThread(int portFd, QObject& context, Handler handler)
    : m_portFd(portFd), m_context(context), m_handler(std::move(handler)) {
    m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_pollFd = epoll_create1(EPOLL_CLOEXEC);
    // Edge-triggered: an arrival is news once, whether or not a handler reads the bytes.
    epoll_event portEvent{};
    portEvent.events = EPOLLIN | EPOLLET;
    portEvent.data.fd = m_portFd;
    epoll_ctl(m_pollFd, EPOLL_CTL_ADD, m_portFd, &portEvent);
    epoll_event wakeEvent{};
    wakeEvent.events = EPOLLIN;
    wakeEvent.data.fd = m_wakeFd;
    epoll_ctl(m_pollFd, EPOLL_CTL_ADD, m_wakeFd, &wakeEvent);

    if (const auto lines = ReadModemLinesOf(m_portFd)) {
        m_modemLines = true;
        m_lastLines = *lines;
        readCounters(m_portFd, m_lastBreaks, m_lastRings);
    }
    m_thread = std::thread([this] { run(); });
}

TEventThread::~TEventThread() {
    Stop(true);
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_pollFd);
    ::close(m_wakeFd);
}

void TEventThread::signal() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
}

void TEventThread::WatchTxEmpty() {
    m_txPending = true;
    signal();
}

void TEventThread::Stop(bool wait) {
    {
        std::lock_guard lock(m_portMutex);
        m_stop = true;
    }
    signal();
    if (!wait)
        return;
    // The watcher may be waiting for a hand-over that only this thread can run; serve it (it dispatches
    // nothing now) until the watcher has seen the stop.
    while (!m_finished) {
        QCoreApplication::sendPostedEvents(&m_context, QEvent::MetaCall);
        if (!m_finished)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (m_thread.joinable())
        m_thread.join();
}

unsigned TEventThread::gatherEvents(unsigned pollEvents, ModemLines& lines) {
    unsigned events = 0;
    if ((pollEvents & EPOLLIN) != 0)
        events |= EvRxChar;
    if ((pollEvents & (EPOLLHUP | EPOLLERR)) != 0) {
        events |= EvHangup;
        // Nothing more will come from a device that went away; stop listening to it.
        epoll_ctl(m_pollFd, EPOLL_CTL_DEL, m_portFd, nullptr);
        m_modemLines = false;
    }
    if (m_modemLines) {
        if (const auto now = ReadModemLinesOf(m_portFd)) {
            if (now->CTS != m_lastLines.CTS)
                events |= EvCTS;
            if (now->DSR != m_lastLines.DSR)
                events |= EvDSR;
            if (now->RLSD != m_lastLines.RLSD)
                events |= EvRLSD;
            m_lastLines = *now;
        }
        int breaks = m_lastBreaks;
        int rings = m_lastRings;
        if (readCounters(m_portFd, breaks, rings)) {
            if (breaks != m_lastBreaks)
                events |= EvBreak;
            if (rings != m_lastRings)
                events |= EvRing;
            m_lastBreaks = breaks;
            m_lastRings = rings;
        }
    }
    if (m_txPending) {
        int queued = 0;
        if (ioctl(m_portFd, TIOCOUTQ, &queued) != 0 || queued == 0) {
            m_txPending = false;
            events |= EvTxEmpty;
        }
    }
    lines = m_lastLines;
    return events;
}

void TEventThread::run() {
    for (;;) {
        const int timeout = m_modemLines ? ModemSampleMs : (m_txPending ? TxDrainSampleMs : -1);
        epoll_event ready[2];
        const int count = epoll_wait(m_pollFd, ready, 2, timeout);
        const int waitError = count < 0 && errno != EINTR ? errno : 0;

        unsigned pollEvents = 0;
        for (int i = 0; i < count; ++i) {
            if (ready[i].data.fd == m_wakeFd) {
                std::uint64_t value = 0;
                [[maybe_unused]] const ssize_t got = ::read(m_wakeFd, &value, sizeof value);
            } else {
                pollEvents |= ready[i].events;
            }
        }

        unsigned events = 0;
        ModemLines lines;
        {
            std::lock_guard lock(m_portMutex);
            if (m_stop)
                break;
            events = waitError != 0 ? EvWaitFailed : gatherEvents(pollEvents, lines);
        }
        if (events != 0) {
            // The handler runs on the context's thread; this thread waits until it has returned.
            QMetaObject::invokeMethod(
                &m_context,
                [this, events, lines, waitError] {
                    if (!m_stop)
                        m_handler(events, lines, waitError);
                },
                Qt::BlockingQueuedConnection);
        }
        if (waitError != 0)
            break;
    }
    m_finished = true;
}

} // namespace tp
