#pragma once
// A decorative plant field: once, at start, fills a grid of cells below its object with
// random copies of plant templates. Each cell takes the first element whose draw succeeds
// (a chance of density in 10), or stays empty.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class RandomGrassBG : public engine::Component {
  public:
    static constexpr float kDepth = -35;      // local y of every plant
    static constexpr float kJitter = 11.25f;  // largest offset from a cell's corner, each way
    static constexpr float kMinScale = 1.5f;
    static constexpr float kMaxScale = 3;

    struct Element {
        std::string name;
        // 0..10: the chance in 10 that a cell takes this element.
        int density = 0;
        std::vector<engine::Ref<engine::GameObject>> prefabs;

        bool CanPlace() const;
        engine::GameObject* GetRandom() const;
        void Reflect(engine::Reflector& r);
    };

    // The field's side, in the same units as the spacing.
    int forestSize = 25;
    int elementSpacing = 3;
    std::vector<Element> elements;

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};
