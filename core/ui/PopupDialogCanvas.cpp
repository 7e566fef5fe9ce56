/*
 * Show and Hide switch the dialog's whole object and keep isShow in step with it, while OnAwake
 * and OnDestroy bind and unbind the close button.
 */
#include "core/ui/PopupDialogCanvas.h"

#include "core/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/TypeRegistry.h"

void PopupDialogCanvas::OnAwake() {
    if (!IsDestroy()) Init();
    // isShow can be set through Reflect, so a dialog marked as shown stays open here.
    if (!isShow) Hide();
    if (engine::ui::Button* close = btnClose.get())
        closeListener_ = close->onClick.AddListener([this] { Hide(); });
}

void PopupDialogCanvas::OnDestroy() {
    // Set before the rest of the teardown, so a late Hide returns without touching the object or
    // playing a sound.
    gone_ = true;
    if (engine::ui::Button* close = btnClose.get()) close->onClick.RemoveListener(closeListener_);
    Singleton::OnDestroy();
}

void PopupDialogCanvas::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("isShow", isShow);
    r.Field("text", text);
    r.Field("btnClose", btnClose);
}

void PopupDialogCanvas::RegisterMethods(engine::MethodTable& t) {
    t.Add("Hide", &PopupDialogCanvas::Hide);
}

void PopupDialogCanvas::Show(std::string_view txt) {
    engine::Log::Info("PopupDialogCanvas: ", txt);
    isShow = true;
    // The text is set before activation, so the dialog does not appear with its previous message.
    if (engine::ui::Text* label = text.get()) label->setText(std::string(txt));
    gameObject()->SetActive(true);
}

void PopupDialogCanvas::Hide() {
    if (gone_ || !gameObject()) return;
    gameObject()->SetActive(false);
    isShow = false;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
