#pragma once

#include "platform/SerialDevice.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

class QObject;

namespace tp {

// Port events, with the bit values the line-event mask has always had.
enum SerialEvent : unsigned {
    EvRxChar = 0x01,
    EvTxEmpty = 0x04,
    EvCTS = 0x08,
    EvDSR = 0x10,
    EvRLSD = 0x20,
    EvBreak = 0x40,
    EvRing = 0x100,
    EvHangup = 0x10000,     // the device went away (the other end of a pseudo-terminal closed)
    EvWaitFailed = 0x20000, // the event wait itself failed; the watcher ends
};

// The watcher of one open port. It sleeps until the port has news (bytes arrived, the device went away,
// a requested "transmit queue empty", or, on ports with modem lines, a line change, break or ring) and
// hands each batch of events to the thread of `context`, waiting until the handler has returned. Arrival
// of bytes is reported once per arrival, so bytes a handler leaves unread do not wake it again.
class TEventThread {
public:
    using Handler = std::function<void(unsigned events, ModemLines lines, int errorCode)>;

    // Starts watching `portFd`, which must stay open until Stop has been called.
    TEventThread(int portFd, QObject& context, Handler handler);
    TEventThread(const TEventThread&) = delete;
    TEventThread& operator=(const TEventThread&) = delete;
    ~TEventThread();

    // Asks for one EvTxEmpty once the driver's transmit queue has drained.
    void WatchTxEmpty();

    // Releases the wait; no further events are handed over. With `wait` the call serves the hand-over
    // in progress and returns when the thread has ended; without it (when called from inside a handler,
    // whose return the thread is waiting for) the thread ends by itself once that handler returns.
    void Stop(bool wait);
    bool Finished() const { return m_finished.load(); }

private:
    void run();
    void signal();
    unsigned gatherEvents(unsigned pollEvents, ModemLines& lines);

    int m_portFd;
    int m_wakeFd = -1;
    int m_pollFd = -1;
    QObject& m_context;
    Handler m_handler;
    bool m_modemLines = false;
    ModemLines m_lastLines;
    int m_lastBreaks = 0;
    int m_lastRings = 0;
    std::mutex m_portMutex; // held while the watcher touches the port, so a close never pulls it away
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_txPending{false};
    std::atomic<bool> m_finished{false};
    std::thread m_thread;
};

} // namespace tp
