#pragma once
// Counts heap allocations made through operator new. A binary that links
// AllocationCounter.cpp has the global operators replaced by counting ones.

namespace rh::test {

void start_counting();  // from zero
void stop_counting();
long allocations();  // counted since the last start

}  // namespace rh::test
