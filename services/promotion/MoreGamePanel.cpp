#include "services/promotion/MoreGamePanel.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Http.h"
#include "engine/device/Reachability.h"
#include "engine/device/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "services/PackageUtils.h"

std::optional<AppPromotion> MoreGamePanel::data;

namespace {
std::string& Server() {
    static std::string address;
    return address;
}
}  // namespace

void MoreGamePanel::SetServerAddress(std::string address) {
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    Server() = std::move(address);
}

const std::string& MoreGamePanel::ServerAddress() {
    return Server();
}

void MoreGamePanel::ResetData() {
    data.reset();
    AppInfoItem::ForgetPendingDownloads();
}

std::string MoreGamePanel::TovaskPromoJsonCache() const {
    return engine::PlayerPrefs::GetString(kCacheKey, PromoteDefault);
}

void MoreGamePanel::SetTovaskPromoJsonCache(const std::string& text) {
    engine::PlayerPrefs::SetString(kCacheKey, text);
    engine::PlayerPrefs::Save();
}

bool MoreGamePanel::IntenetAvaiable() const {
    return engine::device::NetworkReachable();
}

void MoreGamePanel::Reflect(engine::Reflector& r) {
    UICanvas::Reflect(r);
    r.Field("listGames", listGames);
    r.Field("PromoteDefault", PromoteDefault);
    r.Field("timeToLoadPromo", timeToLoadPromo);
}

void MoreGamePanel::RegisterMethods(engine::MethodTable& t) {
    UICanvas::RegisterMethods(t);
    t.Add("OnClickBack", &MoreGamePanel::OnClickBack);
}

void MoreGamePanel::Start() {
    type = TypeMoreGamePanel::EndGame_SceneLevel;
    for (const engine::Ref<AppInfoItem>& tile : listGames)
        if (AppInfoItem* t = tile.get()) t->gameObject()->SetActive(false);
    if (data) {
        FillTheTiles();
    } else if (IntenetAvaiable() && !ServerAddress().empty()) {
        Request();
    } else {
        if (ServerAddress().empty())
            engine::Log::Info("MoreGamePanel: no promotion server is set; using the stored list");
        LoadStored();
    }
}

void MoreGamePanel::Request() {
    const std::string package =
        engine::device::Registry::Get<engine::device::IAppInfo>().Identity().packageId;
    const std::string url = ServerAddress() + "/api/cross_promotion?PackageName=" + package + "&Platform=0";
    engine::Ref<MoreGamePanel> self = this;
    engine::device::Registry::Get<engine::device::IHttp>().Get(
        url, [self, url](const engine::device::HttpResponse& answer) {
            MoreGamePanel* panel = self.get();
            AppPromotion parsed;
            std::string why;
            if (answer.status != 200 || !answer.error.empty()) {
                why = answer.error.empty() ? "HTTP status " + std::to_string(answer.status) : answer.error;
            } else if (ParseAppPromotion(answer.body, parsed, why)) {
                // Only an answer that parses replaces the stored one, also for a panel gone
                // meanwhile.
                engine::PlayerPrefs::SetString(kCacheKey, answer.body);
                engine::PlayerPrefs::Save();
                data = std::move(parsed);
                if (panel) panel->FillTheTiles();
                return;
            }
            engine::Log::Warning("MoreGamePanel: the promotion request ", url, " failed (", why,
                                 "); using the stored list");
            if (panel && !data) panel->LoadStored();
        });
}

bool MoreGamePanel::LoadText(const std::string& text) {
    if (text.empty()) return false;
    AppPromotion parsed;
    std::string why;
    if (!ParseAppPromotion(text, parsed, why)) {
        engine::Log::Warning("MoreGamePanel: a promotion list does not parse (", why, "); it is not used");
        return false;
    }
    data = std::move(parsed);
    FillTheTiles();
    return true;
}

void MoreGamePanel::LoadStored() {
    // A stored text that does not parse counts as none.
    const std::string stored = TovaskPromoJsonCache();
    if (!LoadText(stored) && stored != PromoteDefault) LoadText(PromoteDefault);
}

void MoreGamePanel::FillTheTiles() {
    if (!data || data->App.empty()) return;
    // Apps whose package cannot name a file or key are left out, as are repeats (the first
    // listed stays).
    std::vector<const PromotionConfig*> candidates;
    for (const PromotionConfig& app : data->App) {
        if (!IsPromotablePackage(app.PackageName)) {
            engine::Log::Warning("MoreGamePanel: skipped an app with the package name \"", app.PackageName,
                                 "\" (not a plain package id)");
            continue;
        }
        if (PackageUtils::CheckInstalled(app.PackageName)) continue;
        bool repeated = false;
        for (const PromotionConfig* kept : candidates)
            repeated |= kept->PackageName == app.PackageName;
        if (repeated) {
            engine::Log::Info("MoreGamePanel: ", app.PackageName, " is listed twice; shown once");
            continue;
        }
        candidates.push_back(&app);
    }
    std::string bound;
    for (const engine::Ref<AppInfoItem>& ref : listGames) {
        if (candidates.empty()) break;
        AppInfoItem* tile = ref.get();
        if (!tile) continue;
        const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
        const PromotionConfig app = *candidates[static_cast<size_t>(pick)];
        candidates.erase(candidates.begin() + pick);
        tile->gameObject()->SetActive(true);
        tile->LoadInfo(app, type);
        bound += (bound.empty() ? "" : ", ") + app.PackageName;
    }
    engine::Log::Info("MoreGamePanel: tiles bound to ", bound.empty() ? "no app" : bound);
}

void MoreGamePanel::Update() {
    if (!(timeToLoadPromo > 0.f)) return;
    sinceFill_ += engine::Time::unscaledDeltaTime();
    if (sinceFill_ < timeToLoadPromo) return;
    sinceFill_ = 0.f;
    FillTheTiles();
}
