/*
 * Converts the reminder map between the enum keys used in memory and the text keys used in
 * content. Reflect works in both directions through byName_: saving rebuilds it from DictDataNoti,
 * loading reads it and then rebuilds DictDataNoti.
 */
#include "core/data/DataNotification.h"

#include "engine/base/Log.h"

std::string ToString(TypeNoti type) {
    switch (type) {
        case TypeNoti::None:
            return "None";
        case TypeNoti::Spin:
            return "Spin";
        case TypeNoti::Open_App:
            return "Open_App";
    }
    // Reached by a value that has no case above: 7 would give "7", which ParseTypeNoti does not
    // match.
    return std::to_string(static_cast<int>(type));
}

// Compares against ToString, so both directions share one spelling. The match is exact, including
// case.
std::optional<TypeNoti> ParseTypeNoti(std::string_view name) {
    for (TypeNoti t : {TypeNoti::None, TypeNoti::Spin, TypeNoti::Open_App})
        if (ToString(t) == name) return t;
    return std::nullopt;
}

void DataNotification::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    if (!r.loading()) {
        byName_.clear();
        for (auto& [type, data] : DictDataNoti)
            byName_[ToString(type)] = data;
    }
    r.Field("DictDataNoti", byName_);
    if (r.loading()) {
        DictDataNoti.clear();
        for (auto& [name, data] : byName_) {
            if (auto type = ParseTypeNoti(name)) {
                DictDataNoti[*type] = data;
            } else {
                engine::Log::Warning("DataNotification ", path(), ": '", name,
                                     "' is no reminder kind (None, Spin, Open_App); left out");
            }
        }
    }
}

const DataNoti* DataNotification::Get(TypeNoti type) const {
    auto it = DictDataNoti.find(type);
    return it == DictDataNoti.end() ? nullptr : &it->second;
}
