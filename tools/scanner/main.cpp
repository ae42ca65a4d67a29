#include "ScannerApp.h"
#include "ScannerOptions.h"
#include "SelfTest.h"
#include "common/Version.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace tp::scanner;
    ScannerOptions options;
    std::string error = ParseScannerOptions(std::vector<std::string>(argv + 1, argv + argc), options);
    if (error.empty())
        error = PrepareMemory(options);
    if (!error.empty()) {
        std::fprintf(stderr, "tallyport-scanner: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(ScannerHelpText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", tp::ProductVersion);
        return 0;
    }
    return options.selfTest ? RunSelfTest(options) : RunScanner(options);
}
