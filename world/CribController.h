#pragma once
// The crib: a baby bot carried into its trigger takes the next seat beside it (the first at the
// centre, then 2 m right, 2 m left, 4 m right, ...), sits and may no longer move or die. Each
// new baby raises the put-baby-to-crib event; the same baby counts once, and anything that is
// not a baby is ignored.
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Character;
namespace engine {
class Collider;
}

class CribController : public engine::Component {
  public:
    std::vector<engine::Ref<Character>> captureBabies;

    // The seat of the n-th baby (n from 1): 1 m above the crib, shifted along its right axis
    // by +n for even n and -(n - 1) for odd n.
    static engine::Vec3 SeatOffset(int n);
    // Seats a baby; false, doing nothing, for a character that is not a baby or already seated.
    bool PutBaby(Character* character);

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;
};
