/*
 * Two stored flags drive the popup: one records that it was opened, the other which button closed
 * it.
 */
#include "core/ui/PopupGDPR.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/store/PlayerPrefs.h"

namespace {
constexpr std::string_view kShowGDPR = "showGDPR";
constexpr std::string_view kAgreeGDPR = "agreeGDPR";
}  // namespace

bool PopupGDPR::IsChecked() {
    if (engine::PlayerPrefs::GetInt(kShowGDPR, 0) == 1) return true;
    // Stored before opening, so a second call returns true even while the popup is still up.
    engine::PlayerPrefs::SetInt(kShowGDPR, 1);
    Show(true, true);
    return false;
}

void PopupGDPR::OnClickAgree() {
    engine::PlayerPrefs::SetInt(kAgreeGDPR, 1);
    Show(false, true);
}

void PopupGDPR::OnClikNoAgree() {
    // Stores 2, not 0, which keeps a refusal distinct from an unset answer.
    engine::PlayerPrefs::SetInt(kAgreeGDPR, 2);
    Show(false, true);
}

void PopupGDPR::RegisterMethods(engine::MethodTable& t) {
    t.Add("OnClickAgree", &PopupGDPR::OnClickAgree);
    t.Add("OnClikNoAgree", &PopupGDPR::OnClikNoAgree);
}
