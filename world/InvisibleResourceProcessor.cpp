/*
 * Hides a character for a time by changing its renderers and later puts them back from a record.
 * Construction takes over or builds that record, hides everything in it and starts the end timer;
 * the timer or Clear then leads to TurnVisible. Processors on one stack share the record, and
 * CanTurnVisible marks the one that may add to it and restore from it. The weapon listener and the
 * timer both capture this object, so they have to be removed before it dies.
 */
#include "world/InvisibleResourceProcessor.h"

#include <cmath>

#include "characters/Character.h"
#include "characters/SkinChanger.h"
#include "core/data/DataTextureSkin.h"
#include "core/hub/IGame.h"
#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "weapons/WeaponUser.h"
#include "world/Collector.h"

// A second invisibility takes over the first one's record instead of making its own, since by then
// the renderers already show the changed look. Example: A lasts 10 s and B joins after 4 s, also
// for 10 s. At 10 s A only marks itself visible; at 14 s B restores the materials.
InvisibleResourceProcessor::InvisibleResourceProcessor(const CollectibleResource& resource,
                                                       ::Collector* collector)
    : CollectibleResourceProcessor(resource, collector), originalMaterials(std::make_shared<Looks>()) {
    engine::Log::Info("Equipped!!!");
    ::Character* character = Owner();
    if (collector) {
        // This processor is not on the stack yet: a live one there already recorded the look.
        Collector::Stack& stack = collector->GetProcessors(resource);
        if (!stack.empty()) {
            if (auto* top = dynamic_cast<InvisibleResourceProcessor*>(stack.back().get()))
                originalMaterials = top->originalMaterials;
            for (auto& processor : stack)
                if (auto* other = dynamic_cast<InvisibleResourceProcessor*>(processor.get())) {
                    // The newest owns the look and, while it is invisible, the immunity.
                    other->CanTurnVisible = false;
                    other->HoldImmunity(false);
                }
        } else if (character) {
            // Renderers that are already off stay out of the record, because TurnVisible switches
            // on every recorded renderer of a bot and would reveal parts that were hidden before.
            for (engine::Renderer* renderer :
                 character->gameObject()->GetComponentsInChildren<engine::Renderer>())
                if (renderer->enabled()) Record(renderer);
        }
    }
    // Has to follow the recording: it walks the record to find what to hide, and a record made
    // afterwards would store the invisible look as the original.
    TurnInvisible();
    DelayedTurnVisible(resource.effectiveTime);
}

InvisibleResourceProcessor::~InvisibleResourceProcessor() {
    StopDelayedTurnVisible();
    Unsubscribe();
}

// Keeps the whole material list in slot order, so that a renderer with several materials gets each
// one back in its own slot.
void InvisibleResourceProcessor::Record(engine::Renderer* renderer) {
    OriginalLook look;
    look.renderer = renderer;
    for (engine::Material* m : renderer->sharedMaterials())
        look.materials.emplace_back(m);
    originalMaterials->push_back(std::move(look));
}

// Null when there is no game, no skin data or no material set. The player's renderers then keep
// their look, while the effect and its immunity still run.
engine::Material* InvisibleResourceProcessor::InvisibleMaterial() {
    IGame* gm = IGame::Instance();
    DataTextureSkin* skins = gm ? gm->TextureSkin() : nullptr;
    if (!skins || skins->InvisibleMaterial.empty()) return nullptr;
    return engine::Assets::Load<engine::Material>(skins->InvisibleMaterial);
}

// Does nothing if this processor is already invisible. Dropping the old subscription first leaves
// one weapon listener at most, whose id Unsubscribe can still remove.
void InvisibleResourceProcessor::TurnInvisible() {
    if (!isVisible) return;
    ::Character* character = Owner();
    if (SkinChanger* skin = character ? character->SkinChanger() : nullptr) {
        Unsubscribe();
        subscribedSkin = skin;
        weaponChangedListener = skin->WeaponChanged.AddListener(
            skin, [this](SkinChanger* changer, WeaponUser* model) { WeaponChanged(changer, model); });
    }
    isVisible = false;
    engine::Material* invisible = InvisibleMaterial();
    // The shared record can name renderers destroyed since, such as those of a replaced weapon, so
    // each reference is tested.
    for (OriginalLook& look : *originalMaterials)
        if (engine::Renderer* renderer = look.renderer.get()) SetMaterialInvisible(renderer, invisible);
    CanTurnVisible = true;
    HoldImmunity(true);
}

void InvisibleResourceProcessor::SetMaterialInvisible(engine::Renderer* renderer,
                                                      engine::Material* material) {
    ::Character* character = Owner();
    if (character && character->IsPlayer()) {
        // One material replaces the full list, which is why the record has to hold every slot.
        if (material) renderer->setSharedMaterials({material});
    } else {
        renderer->setEnabled(false);
    }
}

void InvisibleResourceProcessor::WeaponChanged(SkinChanger*, WeaponUser* weaponModel) {
    // CanTurnVisible is false once a newer invisibility has taken over or the look is restored.
    // Without this test two processors would both record the same new weapon, the second one with
    // its changed look.
    if (!CanTurnVisible || !weaponModel) return;
    engine::Material* invisible = InvisibleMaterial();
    // A weapon model is made anew on every change, so its renderers are never recorded twice.
    for (engine::Renderer* renderer :
         weaponModel->gameObject()->GetComponentsInChildren<engine::Renderer>()) {
        // Recording comes before hiding, so the entry holds the weapon's real materials.
        Record(renderer);
        SetMaterialInvisible(renderer, invisible);
    }
}

// Each call replaces the running timer: 5 s followed by a call with 8 s ends 8 s after the second
// call. Zero is still scheduled; negative, infinite and NaN values leave no timer at all.
void InvisibleResourceProcessor::DelayedTurnVisible(float seconds) {
    StopDelayedTurnVisible();
    if (seconds < 0 || !std::isfinite(seconds)) return;
    IGame* gm = IGame::Instance();
    if (!gm) return;
    timerOwner = gm->Host();
    delayedTurnVisible = gm->Host()->Invoke(
        [this] {
            // The timer has fired, so its handle is dropped before TurnVisible runs and cannot be
            // cancelled later.
            delayedTurnVisible = {};
            TurnVisible();
        },
        seconds);
}

void InvisibleResourceProcessor::StopDelayedTurnVisible() {
    if (engine::Component* host = timerOwner.get(); host && delayedTurnVisible)
        host->CancelInvoke(delayedTurnVisible);
    delayedTurnVisible = {};
}

void InvisibleResourceProcessor::Unsubscribe() {
    if (SkinChanger* skin = subscribedSkin.get()) skin->WeaponChanged.RemoveListener(weaponChangedListener);
    subscribedSkin = nullptr;
    weaponChangedListener = {};
}

// Ends this processor's effect once; repeated calls return at the first test. Only the processor
// that still owns the look touches the renderers.
void InvisibleResourceProcessor::TurnVisible() {
    if (isVisible) return;
    isVisible = true;
    if (!CanTurnVisible) {
        // A newer invisibility owns the look and the immunity now.
        HoldImmunity(false);
        return;
    }
    Unsubscribe();
    ::Character* character = Owner();
    const bool player = character && character->IsPlayer();
    for (OriginalLook& look : *originalMaterials) {
        engine::Renderer* renderer = look.renderer.get();
        if (!renderer) continue;  // an old weapon model, gone meanwhile
        if (player) {
            std::vector<engine::Material*> list;
            list.reserve(look.materials.size());
            for (auto& m : look.materials)
                list.push_back(m.get());
            // The player's renderers were never switched off, so giving back the list is enough;
            // bots kept their materials and need only be enabled.
            renderer->setSharedMaterials(list);
        } else {
            renderer->setEnabled(true);
        }
    }
    CanTurnVisible = false;
    HoldImmunity(false);
}

// Ends the effect early. The timer is cancelled as well, so it cannot call back into a processor
// that has been removed.
void InvisibleResourceProcessor::Clear() {
    TurnVisible();
    StopDelayedTurnVisible();
}
