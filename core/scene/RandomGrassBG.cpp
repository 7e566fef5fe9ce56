/*
 * Start walks a square grid and, for each cell, tries the elements in list order until one is
 * placed. The order therefore matters: with two elements of density 5, the first takes half the
 * cells, the second a quarter, and a quarter stay empty.
 */
#include "core/scene/RandomGrassBG.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Content.h"
#include "engine/scene/Transform.h"

bool RandomGrassBG::Element::CanPlace() const {
    // Draws 0 to 9, so density 3 succeeds on 0, 1 and 2; 0 never succeeds and 10 always does.
    return engine::Random::Range(0, 10) < density;
}

engine::GameObject* RandomGrassBG::Element::GetRandom() const {
    if (prefabs.empty()) return nullptr;
    // The upper bound is excluded, so the index stays inside the list, which must not be empty
    // here.
    return prefabs[engine::Random::Range(0, static_cast<int>(prefabs.size()))].get();
}

void RandomGrassBG::Element::Reflect(engine::Reflector& r) {
    r.Field("name", name);
    r.Field("density", density);
    r.Field("prefabs", prefabs);
}

void RandomGrassBG::Start() {
    // A step of zero or less would never bring the loops below to their end.
    if (elementSpacing <= 0) {
        engine::Log::Warning(Describe(), ": element spacing ", elementSpacing, " is not positive; no plants");
        return;
    }
    // Size 25 with spacing 3 visits 0, 3, up to 24: 9 steps a side, 81 cells.
    for (int sx = 0; sx < forestSize; sx += elementSpacing) {
        for (int sz = 0; sz < forestSize; sz += elementSpacing) {
            for (const Element& element : elements) {
                if (!element.CanPlace()) continue;
                engine::GameObject* prefab = element.GetRandom();
                if (!prefab) {
                    engine::Log::Warning(Describe(), ": element '", element.name, "' has no template");
                    // The cell stays empty; later elements are not tried once a draw has
                    // succeeded.
                    break;
                }
                engine::GameObject* plant = engine::Instantiate(prefab, transform());
                // The jitter is wider than the default spacing, so plants of nearby cells mix and
                // some land outside the grid: cell 0 can give -11.25.
                engine::Transform* t = plant->transform();
                // Local to the field, so the field's own place counts once.
                t->setLocalPosition(engine::Vec3(sx + engine::Random::Range(-kJitter, kJitter), kDepth,
                                                 sz + engine::Random::Range(-kJitter, kJitter)));
                // A slight lean of up to 5 degrees about x and z, with any heading about y.
                t->setEulerAngles(engine::Vec3(engine::Random::Range(0.f, 5.f),
                                               engine::Random::Range(0.f, 360.f),
                                               engine::Random::Range(0.f, 5.f)));
                t->setLocalScale(engine::Vec3(engine::Random::Range(kMinScale, kMaxScale)));
                break;
            }
        }
    }
}

void RandomGrassBG::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("forestSize", forestSize);
    r.Field("elementSpacing", elementSpacing);
    r.Field("elements", elements);
}
