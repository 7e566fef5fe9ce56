/*
 * Compares the mark's quest string with the asked name; a null object or one without a mark never
 * matches.
 */
#include "world/QuestTarget.h"

#include "engine/scene/GameObject.h"

bool QuestTarget::Marks(const engine::GameObject* object, std::string_view questName) {
    if (!object) return false;
    const QuestTarget* mark = object->GetComponent<QuestTarget>();
    return mark && mark->quest == questName;
}

void QuestTarget::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("quest", quest);
}
