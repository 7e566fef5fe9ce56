/*
 * Reflects the group's fields and folds the groups above an object into one effect, walking from
 * the object towards the root.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void CanvasGroup::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("alpha", alpha);
    r.Field("interactable", interactable);
    r.Field("blocksRaycasts", blocksRaycasts);
    r.Field("ignoreParentGroups", ignoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::Combined(const GameObject* object) {
    Effect e;
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        e.alpha *= g->alpha;
        e.interactable = e.interactable && g->interactable;
        e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
        // Tested after this group's own values are applied, so it still counts while those above
        // it do not.
        if (g->ignoreParentGroups) break;
    }
    return e;
}

}  // namespace engine::ui
