#pragma once

#include "ScannerOptions.h"

namespace tp::scanner {

// Downloads the scanner's memory with a small client of its own over a fresh pty and compares what
// arrived with what the memory holds. Prints one line; returns 0 when it passed.
int RunSelfTest(ScannerOptions& options);

} // namespace tp::scanner
