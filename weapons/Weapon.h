#pragma once
// A character's weapon: a plain object made for the wielder's role. Once per frame the
// wielder's behaviour updates it; it starts the wielder's attack when its sensor finds
// something to hit, and the hit itself lands on the attack frame of the animation.
// For now the base of the operations the character and its weapon manager call; the weapon
// kinds come with the weapon feature.
class Character;

class Weapon {
  public:
    explicit Weapon(Character* wielder) : character(wielder) {}
    virtual ~Weapon() = default;
    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    // Plays the attack effect of the weapon model the wielder shows; overrides call it first.
    virtual void OnAttackFrame();
    // Attacks when the wielder may and the sensor found a target.
    virtual void OnUpdate();
    // True while the wielder is not in an attack.
    virtual bool CanAttack() = 0;
    // The latest sensor pass found something to hit.
    virtual bool HasTargetInRange() = 0;
    // (Re)initialises from the wielder's role data once installed.
    virtual void Renew() = 0;
    // Clears what the weapon left on the wielder.
    virtual void CleanUp() = 0;

    Character* character = nullptr;
};
