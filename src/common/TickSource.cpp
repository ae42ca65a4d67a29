#include "common/TickSource.h"

#include <chrono>

namespace tp {
namespace {

TickFunction& currentSource() {
    static TickFunction source;
    return source;
}

std::uint64_t steadyMilliseconds() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

std::uint64_t TickCount() {
    const TickFunction& source = currentSource();
    return source ? source() : steadyMilliseconds();
}

void SetTickSource(TickFunction source) { currentSource() = std::move(source); }

} // namespace tp
