#pragma once
// The one camera rig of the game, held by the game manager as mainCamera. In the lobby it
// flies to the level's overview point; before a match it swoops in to the player's eyes and
// hands over to first-person following; at the end of a match it pulls back (higher on a loss
// than on a win). A second camera, WeaponCamera, draws the first-person "FPS" layer.
//
// The hand-over between first and third person is the isTweening flag: the pre-start action
// sets it before the swoop, LevelManager::EndGame sets it for the pull-back, the revive
// action clears it.
#include <functional>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"

class Character;
class ILevel;

class CameraController : public engine::Component {
  public:
    enum class CameraState {
        None = 0,
        FirstPerson = 1,
        ThirdPerson_MovingIn = 2,
        ThirdPerson_MovingInAndRotate = 3,
        ThirdPerson_MovingOut = 4,
    };

    engine::Ref<engine::Camera> camera;
    engine::Ref<Character> target;
    // World offset of the end-of-match view.
    engine::Vec3 positionOffsetIngame{0, 0, 0};
    engine::Vec3 positionOffsetPrestart{0, 0, 0};      // not read
    engine::Ref<engine::AudioListener> audioListener;  // carried to the target each frame
    engine::Vec3 cameraPosition{0, 0, 0};              // the lobby overview point
    bool isFollowing = false;
    // The start-of-match swoop runs.
    bool forceThirdPersonCamera = false;
    CameraState state = CameraState::None;
    engine::Vec2 cameraBias{1, 1};
    float cameraOffset = 6;
    engine::Ref<engine::Camera> WeaponCamera;
    int ingameMask = -1;  // what the main camera draws in play
    int lobbyMask = -1;   // and in the lobby
    // A scripted view runs (the swoop or the end-of-match pull-back).
    bool isTweening = false;

    static constexpr float SwoopTurnDelay = 0.5f;
    static constexpr float SwoopTurnTime = 0.9f;
    static constexpr float SwoopMoveTime = 1.5f;
    // Real time: the player sees through its own eyes even while the game is paused.
    static constexpr float SwoopFirstPersonTime = 1.1f;
    static constexpr float PullBackTime = 1.f;
    static constexpr float LobbyMoveTime = 1.f;
    static constexpr float RecoilTime = 0.07f;

    engine::Camera* Camera() const { return camera.get(); }
    CameraState State() const { return state; }

    // How far past the near plane a character's drawn bounds may reach before it is hidden
    // (its pose may still move a little after this late update, before the frame is drawn).
    static constexpr float LensMargin = 0.1f;
    // Characters standing further than this from the camera are not looked at piece by piece.
    static constexpr float FarFromLens = 6.f;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void SetupCameraInLobby(ILevel* levelManager, std::function<void()> done);
    void SetTargetFollow(Character* character);
    void RunAnimationWhenPlay();
    void SetFollow(bool isFollow);
    void SetIngameMask();
    void SetLobbyMask();
    // Field-of-view kick of both cameras after a shot.
    void Recoil(float magnitude, bool IsScope);

    void Reflect(engine::Reflector& r) override;

  private:
    void Follow();
    void ThirdPersonStep();
    void StartSwoop();
    engine::Routine Swoop();
    void WinPullBack();
    void LosePullBack();
    void Kick(engine::Camera* cam, float base, float to);
    // In first person the camera sits inside the target's capsule: a living character that
    // walked into that capsule is pushed back out by its own controller (walls stop it).
    void KeepOthersOut();
    // A character whose drawn pieces still reach the main camera's near plane (pressed against
    // the player, held, fallen onto it, or the target itself as the swoop reaches its eyes) is
    // not drawn until the camera is clear of it: the view never shows a character's inside.
    void HideCharactersAtTheLens();
    void ShowHiddenCharacters();
    void SetDrawn(Character* c, bool drawn);

    bool swoopStarting_ = false;  // a swoop routine waits for its first frame
    std::vector<engine::Ref<Character>> hidden_, stillHidden_;
    std::vector<engine::Renderer*> renderers_;  // reused, so a frame allocates nothing
};
