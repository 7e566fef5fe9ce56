/*
 * Binds the Home button for the component's lifetime and turns its click into leaving the match:
 * the screen closes first, then the game quits the level, then the button sound plays.
 */
#include "interface/match/UIPauseGame.h"

#include "core/hub/IGame.h"
#include "core/sound/SoundManager.h"
#include "engine/scene/TypeRegistry.h"

void UIPauseGame::Start() {
    // The listener holds a Ref instead of a bare this, so a click after the component is gone does
    // nothing.
    engine::Ref<UIPauseGame> self = this;
    if (engine::ui::Button* b = HomeBtn.get())
        homeListener_ = b->onClick.AddListener([self] {
            if (UIPauseGame* s = self.get()) s->OnClickHomeBtn();
        });
}

void UIPauseGame::OnDestroy() {
    if (engine::ui::Button* b = HomeBtn.get()) b->onClick.RemoveListener(homeListener_);
}

void UIPauseGame::Reflect(engine::Reflector& r) {
    UICanvas::Reflect(r);
    r.Field("ResumeBtn", ResumeBtn);
    r.Field("HomeBtn", HomeBtn);
}

void UIPauseGame::RegisterMethods(engine::MethodTable& t) {
    UICanvas::RegisterMethods(t);
    t.Add("OnClickHomeBtn", &UIPauseGame::OnClickHomeBtn);
}

void UIPauseGame::OnClickHomeBtn() {
    OnBackPressed();
    if (IGame* gm = IGame::Instance()) gm->QuitLevel();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
