#include "engine/device/FrameHook.h"

#include "engine/scene/World.h"

namespace engine::device {

FrameHook::FrameHook(std::string name, std::function<void()> fn)
    : id_(World::Get().AddSystem(FramePhase::Begin, std::move(name), std::move(fn))) {}

FrameHook::~FrameHook() {
    World::Get().RemoveSystem(id_);
}

}  // namespace engine::device
