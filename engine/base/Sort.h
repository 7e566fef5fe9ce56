#pragma once
// A stable sort that allocates nothing, for the short lists sorted every frame (cameras,
// canvases, render passes): std::stable_sort takes a temporary buffer from the heap each call.
#include <iterator>
#include <utility>

namespace engine {

// Insertion sort: stable, in place; quadratic, so for lists of a few dozen entries.
template <class It, class Less>
void SmallStableSort(It first, It last, Less less) {
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i) {
        auto value = std::move(*i);
        It j = i;
        while (j != first && less(value, *std::prev(j))) {
            *j = std::move(*std::prev(j));
            --j;
        }
        *j = std::move(value);
    }
}

}  // namespace engine
