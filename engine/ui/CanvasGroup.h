#pragma once
// CanvasGroup: alpha, interactability and touch blocking for a whole subtree. Groups nest:
// alphas multiply and a group that is not interactable (or does not block) switches that
// off below it, unless a group below ignores its parent groups.
#include "engine/scene/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    // false: nothing below takes touches (they pass to whatever is under it).
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Reflect(Reflector& r) override;

    // The combined effect of every enabled group from `object` up.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Combined(const GameObject* object);
};

}  // namespace engine::ui
