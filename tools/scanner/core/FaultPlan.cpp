#include "FaultPlan.h"

#include "BlockCodec.h"
#include "common/Hex.h"

#include <charconv>

namespace tp::scanner {

namespace {

std::string ParseIndex(const std::string& kind, const std::string& text, std::optional<long>& target) {
    long value = -1;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0)
        return kind + " needs a block index (0 or more), not \"" + text + "\"";
    target = value;
    return {};
}

std::string ParseNoise(const std::string& text, std::string& noise) {
    std::string digits;
    for (char c : text) {
        if (c == ' ')
            continue;
        if (HexDigitValue(c) < 0)
            return "noise needs hexadecimal bytes, not \"" + text + "\"";
        digits += c;
    }
    if (digits.empty() || digits.size() % 2 != 0)
        return "noise needs whole hexadecimal bytes, not \"" + text + "\"";
    noise = *BytesFromHex(digits);
    return {};
}

} // namespace

std::string ApplyFault(FaultPlan& plan, const std::string& kind, const std::string& argument) {
    if (kind == "bad-bcc")
        return ParseIndex(kind, argument, plan.badCheckByte);
    if (kind == "lose-byte")
        return ParseIndex(kind, argument, plan.lostByte);
    if (kind == "repeat-block")
        return ParseIndex(kind, argument, plan.repeatedBlock);
    if (kind == "silent-from")
        return ParseIndex(kind, argument, plan.silentFrom);
    if (kind == "hangup-at")
        return ParseIndex(kind, argument, plan.hangUpAt);
    if (kind == "noise")
        return ParseNoise(argument, plan.noise);
    if (kind == "scan-instead-of-request" || kind == "clear") {
        if (!argument.empty())
            return kind + " takes no argument";
        if (kind == "clear")
            plan = FaultPlan{};
        else
            plan.scanInsteadOfRequest = true;
        return {};
    }
    return "unknown fault \"" + kind + "\"";
}

std::string DescribeFaults(const FaultPlan& plan) {
    std::string text;
    auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    auto index = [&add](const char* name, const std::optional<long>& value) {
        if (value)
            add(std::string(name) + " " + std::to_string(*value));
    };
    index("bad-bcc", plan.badCheckByte);
    index("lose-byte", plan.lostByte);
    index("repeat-block", plan.repeatedBlock);
    index("silent-from", plan.silentFrom);
    index("hangup-at", plan.hangUpAt);
    if (!plan.noise.empty())
        add("noise " + HexBytes(plan.noise));
    if (plan.scanInsteadOfRequest)
        add("scan-instead-of-request");
    return text.empty() ? "none" : text;
}

} // namespace tp::scanner
