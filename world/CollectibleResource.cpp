/*
 * Hashes a resource for use as a stack key and formats it as text.
 */
#include "world/CollectibleResource.h"

#include <cstdio>
#include <functional>

size_t CollectibleResource::Hash() const {
    // Duration is left out because equality ignores it: equal resources with different durations
    // must hash alike.
    size_t h = std::hash<int>{}(static_cast<int>(collectibleType));
    h = h * 31 + std::hash<float>{}(amount);
    h = h * 31 + std::hash<int>{}(maxStack);
    return h;
}

std::string CollectibleResource::ToString() const {
    // Each field twice: under its field name and under its property name.
    char buffer[320];
    // The %d conversions need a plain int, and a scoped enum does not convert by itself.
    int type = static_cast<int>(collectibleType);
    std::snprintf(buffer, sizeof buffer,
                  "collectibleType: %d, amount: %g, effectiveTime: %g, maxStack: %d, CollectibleType: %d, "
                  "Amount: %g, TimeEffective: %g, MaxStack: %d",
                  type, amount, effectiveTime, maxStack, type, amount, effectiveTime, maxStack);
    return buffer;
}
