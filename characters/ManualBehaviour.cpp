/*
 * Each frame runs the base update, then the mover if CanMove allows it, then weapon and collector,
 * so a held player can still shoot and collect.
 */
#include "characters/ManualBehaviour.h"

#include "characters/Character.h"
#include "characters/ICollector.h"
#include "weapons/CharacterWeaponManager.h"

ManualBehaviour::ManualBehaviour(Character* character)
    : BaseBehaviour(character), mover(std::make_unique<ManualMover>(character)) {
    // Capturing this is sound because the behaviour solely owns the mover.
    mover->OnMoving.AddListener([this](Character* c) { OnMoving.Invoke(c); });
    mover->OnStandingStill.AddListener([this](Character* c) { OnStandingStill.Invoke(c); });
}

void ManualBehaviour::Update() {
    BaseBehaviour::Update();
    if (!character) return;
    if (character->CanMove) mover->Move();
    if (weaponManager) weaponManager->OnUpdate();
    if (ICollector* collector = character->Collector()) collector->Collect();
}
