#pragma once
// Names the resource template a singleton type is created from when no instance is found in
// the loaded scenes, and whether a found instance is kept across scene changes. A type gives
// itself one with a static member:
//
//   class SoundManager : public Singleton<SoundManager> {
//   public:
//       static constexpr SingletonAttribute singletonAttribute{"SoundManager", true};
//   };
#include <string_view>

struct SingletonAttribute {
    constexpr explicit SingletonAttribute(std::string_view name) : Name(name), IsDontDestroy(false) {}
    constexpr SingletonAttribute(std::string_view name, bool isDontDestroy)
        : Name(name), IsDontDestroy(isDontDestroy) {}

    // Resource path of the template ("Popup/PopupDialogCanvas").
    std::string_view Name;
    bool IsDontDestroy;
};
