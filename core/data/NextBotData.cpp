#include "core/data/NextBotData.h"

#include "engine/base/Log.h"

void NextBotData::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("images", images);
}

NextBotData* NextBotData::Default() {
    auto* data = engine::Assets::Load<NextBotData>(std::string(DefaultPath));
    if (!data) engine::Log::Warning("NextBotData: no face list at '", DefaultPath, "'");
    return data;
}
