/*
 * Reflects the icon lists and answers icon lookups. The getters all go through At, which turns an
 * id outside its list into an empty path, so callers may pass stored ids unchecked.
 */
#include "core/data/DataTexture.h"

namespace {
std::string At(const std::vector<std::string>& list, int id) {
    // The sign is tested before the cast to size_t, where -1 would become a huge index. With 3
    // entries, ids 0 to 2 pass.
    if (id < 0 || id >= static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(id)];
}
}  // namespace

void DataTexture::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("ListIconHats", ListIconHats);
    r.Field("ListIconSkins", ListIconSkins);
    r.Field("ListIconPets", ListIconPets);
    r.Field("ListIconSkills", ListIconSkills);
    r.Field("ListIconRoles", ListIconRoles);
    r.Field("IconCoin", IconCoin);
    r.Field("IconCoinLuckyWheel", IconCoinLuckyWheel);
    r.Field("ListSprBgItemShops", ListSprBgItemShops);
    r.Field("ListIconSprKey", ListIconSprKey);
}

std::string DataTexture::GetIconHat(int id) const {
    return At(ListIconHats, id);
}

std::string DataTexture::GetIconSkin(int id) const {
    return At(ListIconSkins, id);
}

std::string DataTexture::GetIconPet(int id) const {
    return At(ListIconPets, id);
}

std::string DataTexture::GetIconSkill(int id) const {
    // Only -1 is mapped to 0; -2 still gives an empty path.
    return At(ListIconSkills, id == -1 ? 0 : id);
}

std::string DataTexture::GetIconKey(bool isActive) const {
    return At(ListIconSprKey, isActive ? 0 : 1);
}
