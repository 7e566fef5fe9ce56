/*
 * Fills the event shop and switches between its tabs. Start ties the buttons to the click methods
 * and keeps each listener's id, so OnDestroy can detach exactly those. Init prepares the tabs and
 * the face panel and ends in OnClickBtnTab, which decides which tab object is active and which
 * overlay is hidden. A button and its tab are matched only by having the same index in btnTabs and
 * tabs.
 */
#include "interface/lobby/UiShopEvent.h"

#include "core/hub/IGame.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "interface/UiController.h"

namespace {
// A tab button's selection overlay: its second child.
engine::GameObject* Overlay(engine::ui::Button* button) {
    if (!button) return nullptr;
    engine::Transform* t = button->transform();
    // With fewer than two children there is no overlay; the null makes the caller skip that
    // button.
    return t->childCount() > 1 ? t->GetChild(1)->gameObject() : nullptr;
}
}  // namespace

void UiShopEvent::Start() {
    engine::Ref<UiShopEvent> self = this;
    if (engine::ui::Button* b = btnBack.get())
        bindings_.push_back({btnBack, b->onClick.AddListener([self] {
                                 if (UiShopEvent* s = self.get()) s->OnClickBtnBack();
                             })});
    for (size_t i = 0; i < btnTabs.size(); ++i) {
        engine::ui::Button* b = btnTabs[i].get();
        if (!b) continue;
        // Captured by value, so each button keeps its own tab number after the loop has moved on.
        const int index = static_cast<int>(i);
        bindings_.push_back({btnTabs[i], b->onClick.AddListener([self, index] {
                                 if (UiShopEvent* s = self.get()) s->OnClickBtnTab(index);
                             })});
    }
}

void UiShopEvent::OnDestroy() {
    for (Binding& b : bindings_)
        if (engine::ui::Button* button = b.button.get()) button->onClick.RemoveListener(b.id);
    bindings_.clear();
}

void UiShopEvent::Reflect(engine::Reflector& r) {
    UICanvas::Reflect(r);
    r.Field("tabs", tabs);
    r.Field("btnTabs", btnTabs);
    r.Field("btnBack", btnBack);
    r.Field("loadImages", loadImages);
}

void UiShopEvent::RegisterMethods(engine::MethodTable& t) {
    UICanvas::RegisterMethods(t);
    t.Add("Init", &UiShopEvent::Init);
    t.Add("OnClickBtnTab", &UiShopEvent::OnClickBtnTab);
    t.Add("OnClickBtnBack", &UiShopEvent::OnClickBtnBack);
}

void UiShopEvent::Init() {
    for (auto& tab : tabs)
        if (ShopEventTab* t = tab.get()) t->Init();
    if (::LoadImages* panel = loadImages.get()) panel->Init();
    // Indices count from 0, so 1 is the second tab. Its Init runs twice here, in the loop above
    // and again on selection, so ShopEventTab::Init must bear repeated calls.
    OnClickBtnTab(1);
}

void UiShopEvent::OnClickBtnTab(int index) {
    // Every pair is first put in the unselected state, so the previous tab need not be remembered.
    // An index outside tabs therefore leaves all tabs hidden and all overlays on.
    for (size_t i = 0; i < btnTabs.size(); ++i) {
        if (engine::GameObject* overlay = Overlay(btnTabs[i].get())) overlay->SetActive(true);
        if (i < tabs.size())
            if (ShopEventTab* t = tabs[i].get()) t->gameObject()->SetActive(false);
    }
    if (index < 0 || index >= static_cast<int>(tabs.size())) {
        engine::Log::Warning("UiShopEvent: no tab ", index);
        return;
    }
    if (index < static_cast<int>(btnTabs.size()))
        if (engine::GameObject* overlay = Overlay(btnTabs[static_cast<size_t>(index)].get()))
            overlay->SetActive(false);
    if (ShopEventTab* t = tabs[static_cast<size_t>(index)].get()) {
        t->Init();
        t->gameObject()->SetActive(true);
    }
}

void UiShopEvent::OnClickBtnBack() {
    Show(false, true);
    if (IGame::Instance())
        if (UiController* ui = UiController::Current(); ui && ui->UiMainLobby)
            ui->UiMainLobby->gameObject()->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
