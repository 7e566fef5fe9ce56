#pragma once
// The gallery in tests: the test answers the waiting pick itself.
#include <utility>

#include "engine/device/GalleryPicker.h"

namespace engine::device {

class TestGalleryPicker : public IGalleryPicker {
  public:
    void Pick(Callback onDone) override {
        ++picks;
        if (waiting) Answer(std::nullopt);
        waiting = std::move(onDone);
    }
    bool Picking() const override { return static_cast<bool>(waiting); }

    // Answers the waiting pick (nullopt: cancelled). False when none waits.
    bool Answer(const std::optional<std::filesystem::path>& file) {
        if (!waiting) return false;
        Callback fn = std::move(waiting);
        waiting = nullptr;
        fn(file);
        return true;
    }

    int picks = 0;
    Callback waiting;
};

}  // namespace engine::device
