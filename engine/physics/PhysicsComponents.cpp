/*
 * Registers the scene library's types and then nine physics component types with TypeRegistry,
 * each under a string that matches its class name.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterPhysicsTypes() {
    // Done here so that one call from the program covers both libraries.
    RegisterSceneTypes();
    // The name is a separate literal, so renaming a class does not change the string it is
    // registered under.
    TypeRegistry::Register<BoxCollider>("BoxCollider");
    TypeRegistry::Register<CapsuleCollider>("CapsuleCollider");
    TypeRegistry::Register<CharacterController>("CharacterController");
    TypeRegistry::Register<ConeTwistJoint>("ConeTwistJoint");
    TypeRegistry::Register<HingeJoint>("HingeJoint");
    TypeRegistry::Register<MeshCollider>("MeshCollider");
    TypeRegistry::Register<Ragdoll>("Ragdoll");
    TypeRegistry::Register<Rigidbody>("Rigidbody");
    TypeRegistry::Register<SphereCollider>("SphereCollider");
}

}  // namespace engine
