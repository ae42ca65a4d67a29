#pragma once

#include <string>

namespace tp {

// How an operation the user asked for ended: nothing to say when it succeeded, else the text that tells the
// user why not. Lower layers return it; the window shows it in a box, the command line prints it.
struct [[nodiscard]] Outcome {
    std::string Failure;

    bool Ok() const { return Failure.empty(); }
    static Outcome Failed(std::string why) { return {std::move(why)}; }
};

} // namespace tp
