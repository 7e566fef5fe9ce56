#pragma once
// Marks a level object as the goal of one side quest (its `quest` names the quest type, as
// "DestroyPCQuest"): a quest counts only the broken objects that carry its own mark.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

class QuestTarget : public engine::Component {
  public:
    std::string quest;

    // True when the object carries a mark naming `questName`.
    static bool Marks(const engine::GameObject* object, std::string_view questName);

    void Reflect(engine::Reflector& r) override;
};
