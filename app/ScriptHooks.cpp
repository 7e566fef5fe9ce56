#include "app/Script.h"
#include "characters/Character.h"
#include "core/fsm/CurrentGameState.h"
#include "core/match/LevelManager.h"
#include "engine/base/Log.h"
#include "engine/device/DesktopServices.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiPath.h"

namespace app {

void InstallScriptHooks(ScriptPlayer& player) {
    ScriptPlayer::Hooks hooks;
    hooks.touch = [](const std::string& phase, float x, float y, int finger) {
        const engine::Vec2 at{x, y};
        if (phase == "down")
            engine::Input::InjectTouchDown(finger, at);
        else if (phase == "move")
            engine::Input::InjectTouchMove(finger, at);
        else
            engine::Input::InjectTouchUp(finger, at);
    };
    // A finger down and up at the object's centre: the up waits for the next frame, as a
    // real finger's would, and the event system decides what takes it.
    hooks.tap = [](const std::string& path, std::string& blocked) {
        if (!engine::ui::FindPath(path)) return false;
        engine::Vec2 at;
        if (!engine::ui::CheckPointerTap(path, at, blocked)) return false;
        const int finger = engine::Input::AcquireFingerId();
        engine::Input::InjectTouchDown(finger, at);
        engine::Input::InjectTouchUp(finger, at);
        return true;
    };
    hooks.network = [](bool reachable) { engine::device::SetDesktopReachable(reachable); };
    // Tests reach the end-of-match screens without playing a whole match.
    player.SetMatchHook([](const std::string& result) {
        LevelManager* level = LevelManager::Instance();
        if (!level || CurrentGameState::Get() != GameState::IN_GAME) return false;
        level->EndGame(result == "win" ? LevelResult::Win : LevelResult::Lose);
        return true;
    });
    // Tests stand the player on an object of the level (a pick-up, a hiding spot).
    player.SetPlaceHook([](const std::string& name) {
        LevelManager* level = LevelManager::Instance();
        Character* character = level ? level->Player() : nullptr;
        engine::GameObject* target = engine::GameObject::Find(name);
        if (!character || !target) return false;
        character->transform()->setPosition(target->transform()->position());
        engine::Physics::SyncTransforms();
        const engine::Vec3 at = character->transform()->position();
        engine::Log::Debug("script: the player stands on '", name, "' at (", at.x, ", ", at.y, ", ", at.z,
                           ") facing ", character->transform()->eulerAngles().y, " degrees");
        return true;
    });
    player.SetHooks(std::move(hooks));
}

}  // namespace app
