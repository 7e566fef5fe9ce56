#pragma once
// The program's own heap, counted through a replaced operator new: allocations while counting
// is on, and the live and peak bytes (sizes as malloc gives them). Linking this file into a
// program replaces its operator new and delete. A graphics driver's C allocations are not in it;
// a driver's C++ (a software renderer's shader compiler) is.
#include <cstddef>

namespace heap {

void SetCounting(bool on);
long Allocations();
void ResetAllocations();
// The call stacks of the next n allocations made while counting go to stderr.
void TraceNext(int n);
long long PeakBytes();

}  // namespace heap
