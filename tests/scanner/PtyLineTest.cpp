#include "PtyLine.h"

#include "PtyClient.h"

#include <gtest/gtest.h>

namespace tp::scanner {
namespace {

// The scanner ends a run once the PC has read what was sent. Bytes just written are still on their way
// into the PC's queue for a moment; they must count as unread at once, or the line is closed under them.
TEST(PtyLine, BytesJustSentCountAsUnreadUntilThePcReadsThem) {
    std::string error;
    const auto line = PtyLine::Create(error);
    ASSERT_TRUE(line) << error;
    PtyClient pc(line->portPath());
    ASSERT_TRUE(pc.isOpen());
    for (int round = 0; round < 200; ++round) {
        ASSERT_EQ(line->send("\x82\x01\x06\x83\x06"), PtyLine::Result::Ok);
        ASSERT_EQ(line->unreadByPeer(), 5u) << "round " << round;
        ASSERT_EQ(pc.receive(5).size(), 5u);
        ASSERT_EQ(line->unreadByPeer(), 0u);
    }
}

} // namespace
} // namespace tp::scanner
