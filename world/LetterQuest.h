#pragma once
// The letter quest: the letters of a word lie on the level; the text colours each letter as
// it is collected, and the last one wins the level and pays 100 gold.
//
// The quest reacts only while it is the level's quest, from its Init to the next level load,
// counts only its own letters (each once) and completes at most once per Init.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "world/SideQuest.h"

class LetterData;
namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

class LetterQuest : public SideQuest {
  public:
    engine::Ref<LetterData> letterData;
    engine::Ref<engine::ui::Text> missionCharacter;
    // The word being collected, as the data holds it (lower case).
    std::string mission;
    int collectedLetter = 0;
    // The letters laid, in word order.
    std::vector<engine::Ref<engine::GameObject>> allLetters;
    // Word positions collected, in the order taken.
    std::vector<int> collectedIndex;

    static constexpr int Gold = 100;
    static constexpr const char* GoldSource = "side_quest";
    static constexpr const char* DoneText = "MISSION ACCOMPLISHED";

    // "<size=40>Collect letters:</size> WORD".
    static std::string StartText(const std::string& word);
    // "<size=40>Collect letters</size> " and the word upper case, the collected positions
    // in yellow.
    static std::string ProgressText(const std::string& word, const std::vector<int>& collected);

    void OnDestroy() override;
    void Init() override;
    void CompleteQuest() override;
    void OnLetterCollected(engine::GameObject* letter);

    void Reflect(engine::Reflector& r) override;

  private:
    // The quest line, also logged for developers.
    void SetText(const std::string& text);

    bool active_ = false;
    bool completed_ = false;
};
