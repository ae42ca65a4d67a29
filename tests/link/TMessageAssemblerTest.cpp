#include "link/TMessageAssembler.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Assemble(const std::string& bytes, std::uint16_t appendCount) {
    tp::TMessageAssembler assembler;
    std::vector<std::string> messages;
    for (const char byte : bytes) {
        if (auto message = assembler.Feed(byte, 0x02, 0x03, appendCount))
            messages.push_back(*message);
    }
    return messages;
}

TEST(MessageAssembler, CutsMessagesOutOfTheStream) {
    struct Case {
        std::string bytes;
        std::uint16_t appendCount;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"\x41\x02\x41\x42\x03\x58\x59", 1, {"\x02\x41\x42\x03\x58"}},
        {"\x02\x41\x03\x02\x42\x03", 0, {"\x02\x41\x03", "\x02\x42\x03"}},
        {"\x02\x41\x02\x42\x03", 0, {"\x02\x42\x03"}},                 // a new start restarts
        {"\x03\x41\x02\x43\x03\x02\x03", 2, {"\x02\x43\x03\x02\x03"}}, // trailer bytes taken as they come
        {"\x41\x03\x42", 0, {}},                                       // outside a message
    };
    for (const Case& c : cases)
        EXPECT_EQ(Assemble(c.bytes, c.appendCount), c.messages);
}

} // namespace
