/*
 * Makes the rendering types known to the type registry under the names content uses, and sets up
 * what they need around them: the scene and input types, the render step in the frame and the
 * picture loaders.
 */
#include "engine/render/RenderTypes.h"

#include "engine/input/InputTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/EyeFeature.h"
#include "engine/render/Light.h"
#include "engine/render/LightingSettings.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTextureAsset.h"
#include "engine/render/RoomGraph.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterRenderTypes() {
    RegisterSceneTypes();
    RegisterInputTypes();
    // Guarded by its own flag, so registering again does not add a second render step.
    RenderSystem::Install();
    Texture2D::InstallLoaders();
    // Each string is the name content gives as its "type", so changing one breaks the content that
    // uses it.
    TypeRegistry::Register<Camera>("Camera");
    // Registered like the rest so that a pipeline asset can list a data asset of this type among
    // its features.
    TypeRegistry::Register<EyeFeature>("EyeFeature");
    TypeRegistry::Register<Light>("Light");
    TypeRegistry::Register<LightingSettings>("LightingSettings");
    TypeRegistry::Register<SceneLighting>("SceneLighting");
    TypeRegistry::Register<Material>("Material");
    TypeRegistry::Register<Mesh>("Mesh");
    TypeRegistry::Register<MeshFilter>("MeshFilter");
    TypeRegistry::Register<MeshRenderer>("MeshRenderer");
    TypeRegistry::Register<ParticleSystem>("ParticleSystem");
    TypeRegistry::Register<RenderPipelineAsset>("RenderPipelineAsset");
    TypeRegistry::Register<RenderTextureAsset>("RenderTextureAsset");
    TypeRegistry::Register<RoomGraph>("RoomGraph");
    TypeRegistry::Register<Billboard>("Billboard");
    TypeRegistry::Register<SpriteRenderer>("SpriteRenderer");
    TypeRegistry::Register<TextMesh>("TextMesh");
    TypeRegistry::Register<TrailRenderer>("TrailRenderer");
}

}  // namespace engine
