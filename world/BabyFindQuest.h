#pragma once
// The key quest of a saved baby level: find the key; it opens the elevators (no win: the
// elevator decides). A revive frees the player from a bot holding it.
//
// The quest reacts only while it is the level's quest, from its Init to the next level load,
// and completes at most once per Init.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "world/SideQuest.h"

class Character;
namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class BabyFindQuest : public SideQuest {
  public:
    engine::Ref<engine::ui::Text> missionTxt;
    engine::Ref<engine::ui::Image> cardIcon;
    engine::Ref<engine::GameObject> KeyPrefab;

    static constexpr const char* InitText = "FIND THE KEY";
    static constexpr const char* DoneText = "KEY COLLECTED";
    static constexpr const char* NextText = "OPEN THE DOOR";

    // The character holding `player`: the player sits two levels below its holder. Null when
    // the player is not held.
    static Character* Holder(Character* player);

    void OnDestroy() override;
    void Init() override;
    void CompleteQuest() override;
    void Revive();

    void Reflect(engine::Reflector& r) override;

  private:
    bool active_ = false;
    bool completed_ = false;
};
