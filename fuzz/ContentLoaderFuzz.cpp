// Any text as a list of content objects: the loader builds what it can and collects errors
// for the rest (cycles, deep nesting, transforms out of the world, unknown types), and the
// world it built resets cleanly.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/base/Log.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Log::SetEnabled(false);
        engine::RegisterSceneTypes();
        engine::Time::SetClock(std::make_shared<engine::SteppedClock>());
        return true;
    }();
    (void)ready;
    engine::Json nodes = engine::Json::parse(data, data + size, nullptr, false);
    if (nodes.is_discarded()) return 0;
    if (!nodes.is_array()) nodes = engine::Json::array({nodes});
    engine::World& world = engine::World::Get();
    {
        engine::ContentLoader loader("fuzz");
        std::vector<engine::GameObject*> roots;
        {
            engine::World::SuspendScope suspend;
            roots = loader.Build(nodes, nullptr);
        }
        for (engine::GameObject* root : roots)
            if (root) world.Resume(root);
        world.Step();
    }
    world.Reset();
    return 0;
}
