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
    : portFd_(portFd), context_(context), handler_(std::move(handler)) {
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    pollFd_ = epoll_create1(EPOLL_CLOEXEC);
    // Edge-triggered: an arrival is news once, whether or not a handler reads the bytes.
    epoll_event portEvent{};
    portEvent.events = EPOLLIN | EPOLLET;
    portEvent.data.fd = portFd_;
    epoll_ctl(pollFd_, EPOLL_CTL_ADD, portFd_, &portEvent);
    epoll_event wakeEvent{};
    wakeEvent.events = EPOLLIN;
    wakeEvent.data.fd = wakeFd_;
    epoll_ctl(pollFd_, EPOLL_CTL_ADD, wakeFd_, &wakeEvent);

    if (const auto lines = ReadModemLinesOf(portFd_)) {
        modemLines_ = true;
        lastLines_ = *lines;
        readCounters(portFd_, lastBreaks_, lastRings_);
    }
    thread_ = std::thread([this] { run(); });
}

TEventThread::~TEventThread() {
    Stop(true);
    if (thread_.joinable())
        thread_.join();
    ::close(pollFd_);
    ::close(wakeFd_);
}

void TEventThread::signal() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

void TEventThread::WatchTxEmpty() {
    txPending_ = true;
    signal();
}

void TEventThread::Stop(bool wait) {
    {
        std::lock_guard lock(portMutex_);
        stop_ = true;
    }
    signal();
    if (!wait)
        return;
    // The watcher may be waiting for a hand-over that only this thread can run; serve it (it dispatches
    // nothing now) until the watcher has seen the stop.
    while (!finished_) {
        QCoreApplication::sendPostedEvents(&context_, QEvent::MetaCall);
        if (!finished_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (thread_.joinable())
        thread_.join();
}

unsigned TEventThread::gatherEvents(unsigned pollEvents, ModemLines& lines) {
    unsigned events = 0;
    if ((pollEvents & EPOLLIN) != 0)
        events |= EvRxChar;
    if ((pollEvents & (EPOLLHUP | EPOLLERR)) != 0) {
        events |= EvHangup;
        // Nothing more will come from a device that went away; stop listening to it.
        epoll_ctl(pollFd_, EPOLL_CTL_DEL, portFd_, nullptr);
        modemLines_ = false;
    }
    if (modemLines_) {
        if (const auto now = ReadModemLinesOf(portFd_)) {
            if (now->CTS != lastLines_.CTS)
                events |= EvCTS;
            if (now->DSR != lastLines_.DSR)
                events |= EvDSR;
            if (now->RLSD != lastLines_.RLSD)
                events |= EvRLSD;
            lastLines_ = *now;
        }
        int breaks = lastBreaks_;
        int rings = lastRings_;
        if (readCounters(portFd_, breaks, rings)) {
            if (breaks != lastBreaks_)
                events |= EvBreak;
            if (rings != lastRings_)
                events |= EvRing;
            lastBreaks_ = breaks;
            lastRings_ = rings;
        }
    }
    if (txPending_) {
        int queued = 0;
        if (ioctl(portFd_, TIOCOUTQ, &queued) != 0 || queued == 0) {
            txPending_ = false;
            events |= EvTxEmpty;
        }
    }
    lines = lastLines_;
    return events;
}

void TEventThread::run() {
    for (;;) {
        const int timeout = modemLines_ ? ModemSampleMs : (txPending_ ? TxDrainSampleMs : -1);
        epoll_event ready[2];
        const int count = epoll_wait(pollFd_, ready, 2, timeout);
        const int waitError = count < 0 && errno != EINTR ? errno : 0;

        unsigned pollEvents = 0;
        for (int i = 0; i < count; ++i) {
            if (ready[i].data.fd == wakeFd_) {
                std::uint64_t value = 0;
                [[maybe_unused]] const ssize_t got = ::read(wakeFd_, &value, sizeof value);
            } else {
                pollEvents |= ready[i].events;
            }
        }

        unsigned events = 0;
        ModemLines lines;
        {
            std::lock_guard lock(portMutex_);
            if (stop_)
                break;
            events = waitError != 0 ? EvWaitFailed : gatherEvents(pollEvents, lines);
        }
        if (events != 0) {
            // The handler runs on the context's thread; this thread waits until it has returned.
            QMetaObject::invokeMethod(
                &context_,
                [this, events, lines, waitError] {
                    if (!stop_)
                        handler_(events, lines, waitError);
                },
                Qt::BlockingQueuedConnection);
        }
        if (waitError != 0)
            break;
    }
    finished_ = true;
}

} // namespace tp
