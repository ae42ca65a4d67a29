#pragma once

#include "platform/FileSave.h"

#include <string>

namespace tp {

// Whether a save to PATH can succeed, found out without touching the file: it must not be a folder, a
// file must be writable and its folder must take a new file (a saved file is written beside the old one
// and renamed over it), and that disk must have room for at least one more byte.
FileResult CheckFileWritable(const std::string& path);

// Whether the open descriptor FD takes writes: open for writing, a pipe or socket still has a reader,
// a device accepts a write (/dev/full refuses one), a disk with room.
FileResult CheckDescriptorWritable(int fd);

} // namespace tp
