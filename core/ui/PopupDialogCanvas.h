#pragma once
// The one-line dialog the game shows the player ("No Video!", "No Internet!", "Not Enough
// Key"), made from its resource template on first use and kept across scene changes. Its
// close button hides it.
#include <string_view>

#include "core/hub/Singleton.h"
#include "engine/scene/Event.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class PopupDialogCanvas : public Singleton<PopupDialogCanvas> {
  public:
    static constexpr SingletonAttribute singletonAttribute{"Popup/PopupDialogCanvas", true};

    // The texts the game shows through it.
    static constexpr std::string_view NoVideo = "No Video!";
    static constexpr std::string_view NoInternet = "No Internet!";
    static constexpr std::string_view NotEnoughKey = "Not Enough Key";

    bool isShow = false;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::Button> btnClose;

    // Singleton set-up, then Init unless a duplicate, Hide unless marked shown, and the close
    // button bound to Hide.
    void OnAwake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // Shows the text. The dialog keeps its place in the drawing order.
    void Show(std::string_view txt);
    // Hides it and plays the button sound; nothing once its object is going.
    void Hide();

  private:
    engine::ListenerId closeListener_;
    bool gone_ = false;
};
