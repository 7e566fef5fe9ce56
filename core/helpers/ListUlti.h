#pragma once
// List helpers over the engine's one random source.
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

class ListUlti {
  public:
    // One element at a uniformly drawn index; an empty list gives a default value (logged).
    template <class T>
    static T GetRandom(const std::vector<T>& collection) {
        if (collection.empty()) {
            engine::Log::Warning("ListUlti.GetRandom: the list is empty");
            return T{};
        }
        return collection[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(collection.size())))];
    }

    // A copy from which uniformly drawn elements are removed one at a time until `amount`
    // remain (the whole list when it holds `amount` or fewer); the survivors keep their order.
    template <class T>
    static std::vector<T> GetRandom(const std::vector<T>& collection, int amount) {
        std::vector<T> copy = collection;
        size_t keep = amount > 0 ? static_cast<size_t>(amount) : 0;
        while (copy.size() > keep)
            copy.erase(copy.begin() + engine::Random::Range(0, static_cast<int>(copy.size())));
        return copy;
    }

    // In place: each element in turn is swapped with one at an index drawn from the whole list.
    template <class T>
    static void Shuffle(std::vector<T>& deck) {
        int n = static_cast<int>(deck.size());
        for (int i = 0; i < n; ++i)
            std::swap(deck[static_cast<size_t>(i)], deck[static_cast<size_t>(engine::Random::Range(0, n))]);
    }
};
