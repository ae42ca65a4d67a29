#pragma once

#include "ScannerOptions.h"

namespace tp::scanner {

// Runs the scanner on its pty until quit, hang-up, a signal or (when asked) the end of standard input.
// Returns the exit status.
int RunScanner(ScannerOptions& options);

} // namespace tp::scanner
