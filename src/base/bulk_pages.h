#pragma once
// A block the program is about to fill in whole (a file read into it, the
// arrays of a profile) would otherwise come from the system one page at each
// first touch, and on a virtual machine such a touch costs far more than
// filling the page. Its pages are asked for in one request instead. Where the
// system refuses, the pages come at the first touch as before; the contents
// of the block never change.
//
// Huge pages are not asked for: on a machine that has been up a while the
// system must first gather free memory into them, and a start of the program
// on a large database then stood still for a second in the system.

#include <cstddef>

namespace base {

void preparePages(void* start, std::size_t size);

}  // namespace base
