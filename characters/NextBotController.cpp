/*
 * Runs one face from character events and three coroutines that write to the same material. Start
 * finds the components, takes the material, chooses a first picture and subscribes. The die and
 * kill events are shared by all characters, so their handlers first filter for this face's own;
 * renew and revive are subscribed on that character alone. A death releases the body and raises
 * the dissolve strength, and Restore undoes both. Each coroutine keeps its handle in a field, so
 * that a new run can stop one still in progress, and clears the handle when it is done.
 */
#include "characters/NextBotController.h"

#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "core/data/NextBotData.h"
#include "core/data/PlayerDataManager.h"
#include "core/data/Role.h"
#include "core/hub/ILevel.h"
#include "engine/base/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Content.h"
#include "engine/scene/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"

namespace {
constexpr std::string_view kStrength = "_Strength";
constexpr std::string_view kBackColor = "_BackColor";
constexpr std::string_view kMainTex = "_MainTex";

// The player data manager wins when there is one; otherwise the saved preference is read. The
// default of -1 counts as no equipped face, since ConfigSprite accepts only 0 and above.
int EquippedFace() {
    if (PlayerDataManager* data = PlayerDataManager::Instance()) return data->GetEquipNextbot();
    return engine::PlayerPrefs::GetInt("EquipNextbot", -1);
}
}  // namespace

void NextBotController::Start() {
    if (!imageRb) imageRb = GetComponent<engine::Rigidbody>();
    if (!image) image = GetComponent<engine::MeshRenderer>();
    if (!character) character = GetComponentInParent<Character>(true);
    // Must come before ConfigSprite: without a material SetPicture stores the path but sets no
    // texture.
    if (image) imgMaterial = image->material();
    ConfigSprite();
    Character::OnDie.AddListener(
        this, [this](Character* victim, Character* killer) { Character_OnDie(victim, killer); });
    Character::OnKill.AddListener(
        this, [this](Character* attacker, Character* victim) { AttackFX(attacker, victim); });
    if (Character* own = character.get()) {
        own->OnRenew.AddListener(this, [this] { Character_OnRenew(); });
        own->OnRevive.AddListener(this, [this] { Character_OnRevive(); });
    }
    // AttackFX flashes only a face whose character is the player, so only that face is given the
    // colour the flash starts from and returns to.
    if (imgMaterial && character && character->IsPlayer()) imgMaterial->SetColor(kBackColor, defaultColor);
}

// With no level or no face data it returns early and the current picture stays as it is.
void NextBotController::ConfigSprite() {
    ILevel* level = ILevel::Instance();
    if (!level) return;
    const auto& list = level->Characters();
    NextBotData* data = NextBotData::Default();
    if (!data) return;
    const int equipped = EquippedFace();
    const int count = static_cast<int>(data->images.size());
    if (equipped >= 0) {
        // Index 0 is taken as the player and index 1 as the first bot. If the list is too short
        // there is no owner, and this face gets a dealt picture like the others.
        const size_t ownerIndex = level->PlayerRole() == Role::NextBot ? 0 : 1;
        Character* owner = ownerIndex < list.size() ? list[ownerIndex].get() : nullptr;
        if (owner && owner == character.get()) {
            // With 5 images an equipped 4 is the last one that fits; 5 goes on to the warning and
            // a dealt face.
            if (equipped < count) {
                SetPicture(data->images[static_cast<size_t>(equipped)]);
                return;
            }
            engine::Log::Warning("NextBotController: equipped face ", equipped, " is not in the list of ",
                                 count, "; a random face instead");
        }
    }
    SetPicture(data->GetRandomImage());
}

void NextBotController::SetPicture(const std::string& path) {
    // Stored before the checks, so Picture() tells which path was chosen even when its texture
    // could not be set.
    picture = path;
    if (path.empty() || !imgMaterial) return;
    if (engine::Texture* texture = engine::Assets::Load<engine::Texture>(path))
        imgMaterial->SetTexture(kMainTex, texture);
    else
        engine::Log::Warning("NextBotController: no face picture at '", path, "'");
}

void NextBotController::Character_OnDie(Character* victim, Character* killer) {
    if (!victim || victim != character.get()) return;
    if (imageRb) {
        // A kinematic body does not respond to forces, so it is released before the impulse below.
        imageRb->setIsKinematic(false);
        if (killer) {
            engine::Vec3 toKiller = killer->transform()->position() - victim->transform()->position();
            const float length = glm::length(toKiller);
            // A killer standing at the victim's place gives no direction to knock away from.
            if (length > 1e-5f && std::isfinite(length)) {
                engine::Vec3 d = toKiller / length;
                // Height is dropped after the division, so the push is level and weaker when the
                // killer is above or below. For a killer at offset (3, 4, 0) the length is 5, d
                // becomes (0.6, 0, 0), and the impulse is 6 along -x.
                d.y = 0;
                imageRb->AddForceAtPosition(-KnockImpulse * d,
                                            transform()->position() + engine::Vec3(0, KnockHeight, 0),
                                            engine::ForceMode::Impulse);
            }
        }
    }
    if (dissolve) StopCoroutine(dissolve);
    // A coroutine is started only on an active, enabled component. Otherwise the handle stays
    // empty and the next line sets the face fully dissolved at once.
    dissolve = isActiveAndEnabled() ? StartCoroutine(Dissolve()) : engine::Coroutine{};
    if (!dissolve && imgMaterial) imgMaterial->SetFloat(kStrength, 1);
}

engine::Routine NextBotController::Dissolve() {
    // The strength grows with time: 0.2 s into the 0.8 s gives 0.25. Inside the loop it stays
    // below 1, so the full value is written after it.
    for (float elapsed = 0; elapsed < DissolveTime;) {
        if (imgMaterial) imgMaterial->SetFloat(kStrength, elapsed / DissolveTime);
        co_await engine::NextFrame;
        elapsed += engine::Time::deltaTime();
    }
    if (imgMaterial) imgMaterial->SetFloat(kStrength, 1);
    dissolve = {};
}

void NextBotController::AttackFX(Character* attacker, Character*) {
    // Three conditions must hold: there is an attacker, it is this face's own character, and it is
    // the player. Kills by bots leave their faces as they are.
    if (!attacker || attacker != character.get() || !attacker->IsPlayer()) return;
    if (!isActiveAndEnabled()) return;
    if (flash) StopCoroutine(flash);
    flash = StartCoroutine(Flash());
}

// Two phases of FlashPhase each, to whiteColor and back. The blend takes only FlashRise, so at
// 0.15 s the colour is reached and it holds until 0.2 s.
engine::Routine NextBotController::Flash() {
    float t = 0;
    co_await engine::NextFrame;
    while (t < FlashPhase) {
        t += engine::Time::deltaTime();
        if (imgMaterial)
            imgMaterial->SetColor(kBackColor,
                                  engine::math::Lerp(defaultColor, whiteColor, std::min(t / FlashRise, 1.f)));
        co_await engine::NextFrame;
    }
    // Keeps the time by which the first phase overran: ending it at 0.21 s starts the second at
    // 0.01 s, so frame length does not stretch the flash.
    t -= FlashPhase;
    while (t < FlashPhase) {
        t += engine::Time::deltaTime();
        if (imgMaterial)
            imgMaterial->SetColor(kBackColor,
                                  engine::math::Lerp(whiteColor, defaultColor, std::min(t / FlashRise, 1.f)));
        // The blend is already complete at this point, so the coroutine ends in this frame without
        // waiting for another.
        if (t >= FlashPhase) break;
        co_await engine::NextFrame;
    }
    flash = {};
}

// Puts the face back as it was before a death. The dissolve is stopped first, or its next step
// would overwrite the strength of 0 set here; the body turns kinematic before the quad moves back,
// so that physics no longer carries it off. A running flash is not touched.
void NextBotController::Restore() {
    if (dissolve) StopCoroutine(dissolve);
    dissolve = {};
    if (imageRb) imageRb->setIsKinematic(true);
    transform()->setLocalPosition(engine::Vec3(0));
    transform()->setLocalRotation(engine::math::kIdentity);
    if (imgMaterial) imgMaterial->SetFloat(kStrength, 0);
}

// A revived character keeps the picture it had; only renewing chooses again.
void NextBotController::Character_OnRevive() {
    Restore();
}

void NextBotController::Character_OnRenew() {
    Restore();
    // A level renews its characters before it lists them: the owner check waits for the list.
    if (!isActiveAndEnabled()) {
        // No coroutine is started on an inactive face, so the choice is made right away with the
        // list as it stands.
        ConfigSprite();
        return;
    }
    // Two renewals before the next frame leave one pending choice, so only one face is drawn.
    if (configure) StopCoroutine(configure);
    configure = StartCoroutine(ConfigSpriteNextFrame());
}

engine::Routine NextBotController::ConfigSpriteNextFrame() {
    co_await engine::NextFrame;
    configure = {};
    ConfigSprite();
}

// The material, the picture path and the coroutine handles are left out: Start and the events fill
// them at run time.
void NextBotController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("character", character);
    r.Field("image", image);
    r.Field("imageRb", imageRb);
    r.Field("isRevive", isRevive);
    r.Field("defaultColor", defaultColor);
    r.Field("whiteColor", whiteColor);
}
