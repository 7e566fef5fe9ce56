/*
 * Runs the scene types' registration first, then the input and vibration installs, and last
 * registers the key-finger map type by name.
 */
#include "engine/input/InputTypes.h"

#include "engine/input/Input.h"
#include "engine/input/KeyFingers.h"
#include "engine/input/Vibration.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterInputTypes() {
    RegisterSceneTypes();
    Input::Install();
    Vibration::Install();
    TypeRegistry::Register<KeyFingerMap>("KeyFingerMap");
}

}  // namespace engine
