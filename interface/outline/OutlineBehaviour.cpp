/*
 * Keeps the object's registration with OutlineFeature in step with the enabled state and the
 * chosen pass, checking both every frame. The feature is given the address of Settings, so the
 * registration must end before the component does.
 */
#include "interface/outline/OutlineBehaviour.h"

#include "interface/outline/OutlineFeature.h"

namespace Plugins::Outline {

void OutlineBehaviour::OnEnable() {
    Refresh(true);
}

void OutlineBehaviour::Update() {
    Refresh(enabled());
}

void OutlineBehaviour::OnDisable() {
    if (_isRegistered) Unregister();
}

void OutlineBehaviour::OnDestroy() {
    if (_isRegistered) Unregister();
}

void OutlineBehaviour::Refresh(bool isEnabled) {
    if (_isRegistered) {
        if (!isEnabled) {
            Unregister();
            return;
        }
        // The pass is compared with the one recorded at registration, because Settings may be
        // edited at any moment.
        if (_registeredPass == static_cast<int>(Settings.Pass())) return;
        Unregister();
        Register();
        return;
    }
    if (isEnabled) Register();
}

// Registers anew even when nothing changed, which collects the renderers again.
void OutlineBehaviour::Refresh() {
    Unregister();
    Refresh(enabled());
}

void OutlineBehaviour::Register() {
    // On failure the flag stays false, so the next Update tries again.
    if (!OutlineFeature::RegisterObject(gameObject(), &Settings)) return;
    _isRegistered = true;
    _registeredPass = static_cast<int>(Settings.Pass());
}

void OutlineBehaviour::Unregister() {
    OutlineFeature::UnregisterObject(gameObject());
    _isRegistered = false;
    _registeredPass = InvalidPass;
}

void OutlineBehaviour::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("Settings", Settings);
}

}  // namespace Plugins::Outline
