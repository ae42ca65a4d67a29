// Placeholder until the virtual scanner lands.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::printf("Usage: tallyport-scanner [OPTIONS]\nA virtual R-4020 / R-4080 scanner on a pseudo-terminal.\n");
        return 0;
    }
    std::fprintf(stderr, "tallyport-scanner: not built yet\n");
    return 1;
}
