/*
 * Runs the controls overlay as a small cycle: armed at level start, counting the delay in Update,
 * shown, then closed by a key or touch that also tells the broker. Hiding deactivates the whole
 * object, which stops Update, but the level-start listener stays registered until OnDestroy and
 * can arm the overlay again.
 */
#include "interface/tutorials/UITutorials.h"

#include "core/helpers/DisplayedLevel.h"
#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void UITutorials::Start() {
    // With the default delay of 1 and a count of 0 the pieces start hidden; a delay of 0 shows
    // them at once.
    ShowPieces(currentTime >= delay);
    if (EventBroker* broker = EventBroker::Instance())
        broker->OnLevelStart.AddListener(this, [this] { OnLevelStart(); });
}

void UITutorials::OnDestroy() {
    if (EventBroker* broker = EventBroker::Instance()) broker->OnLevelStart.RemoveListeners(this);
}

void UITutorials::Update() {
    IGame* game = IGame::Instance();
    if (!game) return;
    const GameState state = game->GetGameState();
    if (state == GameState::LOBBY || state == GameState::SHOW_ROLE) return;
    if (currentTime < delay) {
        // The frame that reaches the delay still returns, so the pieces show one frame later and a
        // touch made during the wait does not close them.
        currentTime += engine::Time::deltaTime();
        return;
    }
    if (transform()->childCount() > 0 && !transform()->GetChild(0)->gameObject()->activeSelf())
        engine::Log::Info("UITutorials: the controls overlay shows");
    ShowPieces(true);
    // Tested in the same frame the pieces first show, so a touch going down in that frame already
    // closes them.
    if (!engine::Input::anyKeyDown()) return;
    engine::Log::Info("UITutorials: a touch closes the controls overlay");
    if (EventBroker* broker = EventBroker::Instance()) broker->EmitTurnOffFPSTuts();
    gameObject()->SetActive(false);
}

void UITutorials::OnLevelStart() {
    // Past displayed level 1 the quest starts on its own (and a second start would restart it):
    // the overlay stays away.
    if (DisplayedLevel::Get() != 1) {
        gameObject()->SetActive(false);
        return;
    }
    // The count is reset and the pieces hidden before the object is activated, so a retry waits
    // the full delay again.
    currentTime = 0.f;
    ShowPieces(false);
    gameObject()->SetActive(true);
}

void UITutorials::ShowPieces(bool show) {
    // The bound on childCount lets the overlay work with fewer than two children.
    for (int i = 0; i < 2 && i < transform()->childCount(); ++i)
        transform()->GetChild(i)->gameObject()->SetActive(show);
}

void UITutorials::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("delay", delay);
    r.Field("currentTime", currentTime);
}
