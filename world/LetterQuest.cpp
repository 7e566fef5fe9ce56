/*
 * Runs a quest to pick up the letters of one word. Init draws the word, has LetterSpawner lay it
 * out and keeps the resulting objects by word position. Each collect event is matched to a
 * position by object, not by character, and recolours the text; when the count reaches the word's
 * length, CompleteQuest pays the gold and ends the level.
 */
#include "world/LetterQuest.h"

#include <algorithm>
#include <cctype>

#include "core/data/LevelResult.h"
#include "core/data/Profile.h"
#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "world/LetterData.h"
#include "world/LetterSpawner.h"

namespace {

// Returns a string and not a char, so that it can be joined with the colour tags. The cast keeps
// negative chars out of toupper.
std::string Upper(char c) {
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
}

}  // namespace

std::string LetterQuest::StartText(const std::string& word) {
    std::string out = "<size=40>Collect letters:</size> ";
    for (char c : word)
        out += Upper(c);
    return out;
}

// Colours by position, so repeated letters stay apart: for "noon" with position 2 collected, only
// the second O turns yellow.
std::string LetterQuest::ProgressText(const std::string& word, const std::vector<int>& collected) {
    std::string out = "<size=40>Collect letters</size> ";
    for (int i = 0; i < static_cast<int>(word.size()); ++i) {
        const bool taken = std::find(collected.begin(), collected.end(), i) != collected.end();
        const char c = word[static_cast<size_t>(i)];
        out += taken ? "<color=yellow>" + Upper(c) + "</color>" : Upper(c);
    }
    return out;
}

void LetterQuest::OnDestroy() {
    SideQuest::OnDestroy();
    if (auto* hub = EventBroker::Instance()) {
        hub->OnLetterCollected.RemoveListeners(this);
        hub->OnLoadNewLevel.RemoveListeners(this);
    }
}

void LetterQuest::Init() {
    SideQuest::Init();
    active_ = true;
    completed_ = false;
    // LetterSpawner reads its data from this static, so it has to be set before SpawnString is
    // called below.
    LetterSpawner::data = letterData.get();
    collectedLetter = 0;
    // Positions and objects of the previous word are dropped, otherwise old indices would mark
    // letters of the new one as taken.
    collectedIndex.clear();
    allLetters.clear();
    if (!letterData) engine::Log::Warning("letter quest: no letter data; no letters are laid");
    mission = letterData ? letterData->GetRandomMission() : std::string();
    // A letter that could not be made keeps its slot as null, so that an index here is still the
    // position in the word.
    for (engine::GameObject* letter : LetterSpawner::SpawnString(mission))
        allLetters.emplace_back(letter);
    SetText(StartText(mission));
    if (auto* hub = EventBroker::Instance()) {
        // Heard from Init on (also on the frame the quest object first shows) until the next
        // level load.
        hub->OnLetterCollected.RemoveListeners(this);
        hub->OnLetterCollected.AddListener(this,
                                           [this](engine::GameObject* letter) { OnLetterCollected(letter); });
        hub->OnLoadNewLevel.RemoveListeners(this);
        hub->OnLoadNewLevel.AddListener(this, [this] { active_ = false; });
    }
}

void LetterQuest::OnLetterCollected(engine::GameObject* letter) {
    // Events also reach a quest that is over or whose object is hidden; those are ignored.
    if (!active_ || completed_ || !letter || !gameObject()->activeInHierarchy()) return;
    int index = -1;
    for (int i = 0; i < static_cast<int>(allLetters.size()); ++i)
        if (allLetters[static_cast<size_t>(i)].get() == letter) index = i;
    // Not one of this word's letters, or taken already.
    if (index < 0 || std::find(collectedIndex.begin(), collectedIndex.end(), index) != collectedIndex.end())
        return;
    // Recorded before the text is built, so that the letter just taken is already coloured. In a
    // three-letter word the first two pick-ups update the text and the third completes the quest.
    collectedIndex.push_back(index);
    ++collectedLetter;
    if (collectedLetter < static_cast<int>(mission.size())) {
        SetText(ProgressText(mission, collectedIndex));
        return;
    }
    CompleteQuest();
}

// The done line shows at once and is replaced by the next-floor text after 1.5 s. Gold is paid and
// the event sent before the level ends, and completed_ is set first so that none of this runs
// twice.
void LetterQuest::CompleteQuest() {
    if (!active_ || completed_) return;
    completed_ = true;
    SideQuest::CompleteQuest();
    SetText(DoneText);
    ShowTextLater(missionCharacter.get(), 1.5f, NextFloorText);
    IGame* gm = IGame::Instance();
    if (Profile* profile = gm ? gm->GetProfile() : nullptr) profile->AddGold(Gold, GoldSource);
    if (auto* hub = EventBroker::Instance()) hub->EmitSideQuestCompleteEvent();
    if (ILevel* level = gm ? gm->ActiveLevel() : nullptr) level->EndGame(LevelResult::Win);
}

void LetterQuest::SetText(const std::string& text) {
    engine::Log::Debug("letter quest: ", text);
    if (missionCharacter) missionCharacter->setText(text);
}

void LetterQuest::Reflect(engine::Reflector& r) {
    SideQuest::Reflect(r);
    r.Field("letterData", letterData);
    r.Field("missionCharacter", missionCharacter);
}
