#pragma once

#include <string>

namespace tp {

// The working set of one record while it is converted and assembled into a line.
struct BarcodeRecord {
    char Letter = 0;
    std::string Data;      // rewritten in place by the symbology routines
    std::string Header;    // chosen by the symbology routine
    std::string Trailer;   // chosen by the symbology routine
    std::string Ident;     // bar code identifier chosen by the symbology routine
    std::string TimeStamp; // formatted, or empty

    // Empties every text but keeps the storage, so a long run of records allocates little.
    void Reset() {
        Letter = 0;
        Data.clear();
        Header.clear();
        Trailer.clear();
        Ident.clear();
        TimeStamp.clear();
    }
};

} // namespace tp
