/*
 * Answers 0 for whichever resource type is asked.
 */
#include "world/Collector.h"

float Collector::GetResource(CollectibleType /*type*/) const {
    return 0;
}
