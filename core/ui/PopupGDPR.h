#pragma once
// The consent popup of the first start. It counts as answered from the moment it first
// opens ("showGDPR" 1), so it never opens on a later start, even when the app was closed
// while it was up. The answer is kept under "agreeGDPR": 1 agreed, 2 declined.
#include "core/ui/UICanvas.h"

class PopupGDPR : public UICanvas {
  public:
    // True when the popup opened on an earlier start; otherwise marks it shown, opens it and
    // answers false.
    bool IsChecked();
    void OnClickAgree();
    void OnClikNoAgree();

    static void RegisterMethods(engine::MethodTable& t);
};
