#pragma once
// The one guard for process-wide state in tests: statics, services, the random
// generator and the debug log back at their start values. Every unit test runs
// inside one (see CleanStatics.cpp); a test that needs a clean slate mid-way can
// make its own.
namespace rh::test {

void reset_process_state();

class CleanStatics {
public:
    CleanStatics() { reset_process_state(); }
    ~CleanStatics() { reset_process_state(); }
    CleanStatics(const CleanStatics&) = delete;
    CleanStatics& operator=(const CleanStatics&) = delete;
};

}  // namespace rh::test
