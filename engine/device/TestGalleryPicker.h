#pragma once
// The gallery in tests: the test answers the waiting pick itself, and chooses the permission
// result the next picks get.
#include <utility>

#include "engine/device/GalleryPicker.h"

namespace engine::device {

class TestGalleryPicker : public IGalleryPicker {
  public:
    GalleryPermission Pick(const GalleryRequest& request, Callback onDone) override {
        ++picks;
        last = request;
        if (permission == GalleryPermission::Denied) return permission;
        if (waiting) Answer(std::nullopt);
        waiting = std::move(onDone);
        return permission;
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
    GalleryRequest last;
    GalleryPermission permission = GalleryPermission::Granted;
    Callback waiting;
};

}  // namespace engine::device
