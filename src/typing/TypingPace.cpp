#include "typing/TypingPace.h"

#include <chrono>
#include <thread>

namespace tp {
namespace {

// A scan is far shorter: no application falls that far behind.
constexpr std::size_t fullSpeedKeys = 100;
// Keys between two looks at the applications' backlog.
constexpr std::size_t lookEvery = 16;
// Where the system does not tell the backlog: GTK entries kept up with this for 4000 characters of a line
// (not for 10000).
constexpr auto pausePerKey = std::chrono::milliseconds(2);

} // namespace

TypingPace::TypingPace(std::function<void()> delivered)
    : m_delivered(std::move(delivered)), m_backlog(WaylandClientBacklog::SocketPath()) {}

void TypingPace::BeginLine() {
    m_typed = 0;
}

void TypingPace::Typed() {
    ++m_typed;
    if (m_typed < fullSpeedKeys || m_typed % lookEvery != 0)
        return;
    m_delivered();
    if (!m_backlog.WaitUntilRead())
        std::this_thread::sleep_for(pausePerKey * lookEvery);
}

} // namespace tp
