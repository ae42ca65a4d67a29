#pragma once

#include "ScansFile.h"

#include <cstddef>
#include <string>

namespace tp::scanner {

// Total record bytes the PC receives for these scans (the sum of the payloads).
std::size_t RecordBytes(const ScanList& scans);

// Appends generated EAN-13 scans (and one or two Code 39 scans to come out exact) until the scans hold
// exactly `target` record bytes. Returns an error when that cannot be reached.
std::string FillToRecordBytes(ScanList& scans, std::size_t target);

} // namespace tp::scanner
