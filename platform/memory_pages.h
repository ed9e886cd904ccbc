#pragma once
#include <cstddef>

// Gives the whole memory pages between begin and end back to the system while
// the memory stays allocated: for pixels that have been read for the last time
// before their block is freed, so that a copy being filled and the source it
// empties are not both resident in full. What those pages held is gone; they
// read as zeros afterwards. Returns the start of the first page given back, or
// end when no whole page lies between the two.
unsigned char* DiscardWholePages(unsigned char* begin, unsigned char* end);
