/*
 * Registers the animation types with TypeRegistry under the given names, after the scene library's
 * own, so one call to RegisterAnimTypes covers both sets.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/FigurePose.h"
#include "engine/anim/MarkerAnimation.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterAnimTypes() {
    RegisterSceneTypes();
    TypeRegistry::Register<Animator>("Animator");
    TypeRegistry::Register<AnimatorController>("AnimatorController");
    TypeRegistry::Register<FigurePose>("FigurePose");
    TypeRegistry::Register<MarkerAnimation>("MarkerAnimation");
    TypeRegistry::Register<MarkerAnimationSet>("MarkerAnimationSet");
}

}  // namespace engine
