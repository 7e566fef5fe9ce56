/*
 * Dresses the model by turning the equipped skin id into a texture path, loading it and writing it
 * into the renderers' property blocks. Without a player data manager it falls back to skin 0.
 */
#include "interface/lobby/SkinCharacter.h"

#include "core/data/DataTextureSkin.h"
#include "core/data/PlayerDataManager.h"
#include "core/hub/IGame.h"
#include "engine/base/Log.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"

void SkinCharacter::OnEnable() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    SetSkin(data ? data->GetIdEquipSkin(TypeEquipment::SKIN) : 0);
}

void SkinCharacter::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("renderers", renderers);
}

void SkinCharacter::SetSkin(int id) {
    if (id < 0) id = 0;
    IGame* gm = IGame::Instance();
    const DataTextureSkin* textures = gm ? gm->TextureSkin() : nullptr;
    if (!textures) return;
    // Valid ids run from 0 to size - 1; an id outside the table is logged and the model keeps its
    // present look.
    if (id >= static_cast<int>(textures->skinTextures.size())) {
        engine::Log::Error("SkinCharacter: skin id ", id, " is not in the skin textures (",
                           textures->skinTextures.size(), ")");
        return;
    }
    const std::string& path = textures->skinTextures[static_cast<size_t>(id)].studentTexture;
    engine::Texture* texture = path.empty() ? nullptr : engine::Assets::Load<engine::Texture>(path);
    SetSkin(texture, id == 0);
}

void SkinCharacter::SetSkin(engine::Texture* texture, bool hair) {
    for (size_t i = 0; i < renderers.size(); ++i) {
        engine::Renderer* r = renderers[i].get();
        if (!r) continue;
        // The hair is only switched on or off; its own texture is left alone.
        if (i == 0) {
            r->gameObject()->SetActive(hair);
            continue;
        }
        engine::MaterialPropertyBlock block;
        // Reads the block back first, so properties already set on the renderer are written again
        // together with the new texture.
        r->GetPropertyBlock(block);
        block.SetTexture("_BaseMap", texture);
        r->SetPropertyBlock(block);
    }
}
