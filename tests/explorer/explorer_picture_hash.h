#pragma once
// Hashes of what a window shows and of what draws it, so that a check
// looking at every pixel judges each picture once.

#include <cstddef>

#include "model/profile_line.h"
#include "platform/gdi/surface.h"

namespace explorer {

std::size_t pictureHash(const win::Surface& s);

// The bodies and their properties, and the labels: what the section draws.
std::size_t modelHash(const model::ProfileLine& p);

}  // namespace explorer
