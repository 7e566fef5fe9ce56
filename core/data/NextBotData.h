#pragma once
// The NextBot role's face pictures, in shop id order (content paths). While the player uses a
// face picture of their own, it is appended as the last entry (see SaveSystem), so it is
// reachable by index like the others.
//
// Faces are dealt from a bag: every index is drawn once before any repeats. The game's asset
// is the one at DefaultPath.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Content.h"

class NextBotData : public engine::DataAsset {
  public:
    static constexpr std::string_view DefaultPath = "Data/NextBotData";

    std::vector<std::string> images;
    // Read by nothing; the shop keeps the custom face in `images`.
    std::string customSprite;
    // The indices not drawn yet in this round.
    std::vector<int> randomExclusion;

    void Reflect(engine::Reflector& r) override;

    // Refills the bag with every index.
    void Init();
    // The index of a face drawn from the bag (refilled when empty), or -1 when there are no
    // faces. Entries at or past the end of `images` (a removed custom face) are dropped.
    int GetRandomIndex();
    // The picture path of GetRandomIndex; empty when there are no faces.
    std::string GetRandomImage();

    // ---- the player's own face picture ----
    // Whether the last entry of `images` is the player's own picture. Only these calls add
    // and drop it, so a built-in face is never taken for it.
    bool HasCustomFace() const { return customLast_ && !images.empty() && images.back() == customPicture_; }
    // Appends the picture as the last entry, or replaces the one there.
    void SetCustomFace(const std::string& picture);
    // Drops the picture's entry, and its index from the bag; false (nothing changed) when the
    // list holds no custom picture.
    bool RemoveCustomFace();
    // The index of the custom picture; -1 when there is none.
    int CustomFaceIndex() const { return HasCustomFace() ? static_cast<int>(images.size()) - 1 : -1; }

    // The asset at DefaultPath; null (logged) when the content has none.
    static NextBotData* Default();

  private:
    bool customLast_ = false;
    std::string customPicture_;
};
