/*
 * Loads a JSON script of timed steps and plays it against the game clock. Load checks every step
 * and sorts the list by time; Play, called once per frame, runs the steps that have come due
 * through RunStep. RunStep relies on the checks made in Load and acts through the installed hooks
 * or directly on the world and the wall clock. An end step or a blocked tap sets a flag that makes
 * Play answer false from then on.
 */
#include "app/Script.h"

#include <algorithm>
#include <fstream>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

namespace app {

bool ScriptPlayer::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script " + path;
        return false;
    }
    // Read at most one byte past the limit, so that an endless file (a device) ends too.
    std::string text(kMaxScriptBytes + 1, '\0');
    // A file shorter than the buffer sets the stream's fail state, which is expected here; gcount
    // gives the real length. A script of exactly 4194304 bytes passes, and one byte more is
    // refused.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        error = "script " + path + " is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB";
        return false;
    }
    return Load(text, error);
}

bool ScriptPlayer::Load(const std::string& text, std::string& error) {
    // The last argument turns exceptions off, so malformed text gives a discarded value that the
    // next check catches.
    engine::Json j = engine::Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        error = "a script is a JSON list of steps";
        return false;
    }
    steps_.clear();
    next_ = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        const engine::Json& s = j[i];
        std::string where = "script step " + std::to_string(i) + ": ";
        if (!s.is_object() || !s.contains("at") || !s["at"].is_number()) {
            error = where + "needs \"at\" (game seconds)";
            return false;
        }
        // The first key found in this chain decides the kind of step, and RunStep tests the keys
        // in the same order. Keep the two chains alike: a new kind needs a branch in both, and the
        // value types accepted here must be those RunStep converts to.
        bool known = false;
        if (s.contains("touch")) {
            known = true;
            std::string phase = s["touch"].is_string() ? s["touch"].get<std::string>() : "";
            if ((phase != "down" && phase != "move" && phase != "up") || !s.contains("x") ||
                !s.contains("y") || !s["x"].is_number() || !s["y"].is_number()) {
                error = where + "a touch is down, move or up with x and y";
                return false;
            }
        } else if (s.contains("tap")) {
            known = s["tap"].is_string();
        } else if (s.contains("app")) {
            // Comparing a JSON value of another type with a string is simply false, so no separate
            // type check is needed.
            known = s["app"] == "pause" || s["app"] == "resume";
        } else if (s.contains("clock")) {
            known = s["clock"].is_number();
        } else if (s.contains("network")) {
            known = s["network"].is_boolean();
        } else if (s.contains("match")) {
            known = s["match"] == "win" || s["match"] == "lose";
        } else if (s.contains("place")) {
            known = s["place"].is_string();
        } else if (s.contains("end")) {
            known = true;
        }
        if (!known) {
            error = where + "unknown step " + s.dump();
            return false;
        }
        steps_.push_back({s["at"].get<double>(), s});
    }
    // The stable sort keeps file order among steps with equal times, so a "down" and an "up" both
    // at 2.0 still play in the order written.
    std::stable_sort(steps_.begin(), steps_.end(), [](auto& a, auto& b) { return a.at < b.at; });
    return true;
}

bool ScriptPlayer::Play() {
    while (!ended_ && next_ < steps_.size() &&
           steps_[next_].at <= engine::Time::unscaledTimeAsDouble() + 1e-9) {
        // The index moves on before the step runs, so a step that throws is not tried again in the
        // next frame.
        const engine::Json& s = steps_[next_++].step;
        // A step that throws ends that step only, as a frame's callbacks do.
        engine::Errors::GuardLazy([&] { return "script step " + s.dump(); }, [&] { RunStep(s); });
    }
    return !ended_;
}

// Carries out one step that Load has accepted. A missing touch or network hook is logged as a
// warning, while a missing tap, match or place hook counts as an answer of false and is logged as
// an error.
void ScriptPlayer::RunStep(const engine::Json& s) {
    {
        if (s.contains("touch")) {
            // The finger is optional: without it, or when it is not a whole number, finger 0 is
            // used.
            int finger = s.contains("finger") && s["finger"].is_number_integer() ? s["finger"].get<int>() : 0;
            if (hooks_.touch)
                hooks_.touch(s["touch"].get<std::string>(), s["x"].get<float>(), s["y"].get<float>(), finger);
            else
                engine::Log::Warning("script: no touch input in this build");
        } else if (s.contains("tap")) {
            std::string path = s["tap"].get<std::string>();
            std::string blocked;
            if (!hooks_.tap || !hooks_.tap(path, blocked)) {
                if (blocked.empty()) {
                    engine::Log::Error("script: nothing to tap at '", path, "'");
                } else {
                    // Play has already moved next_ past this step, so its time is at next_ - 1.
                    // The text reads like "tap at 1.500000 s: ..." since to_string writes six
                    // decimals. A text here is what makes RunHeadless return 1.
                    failure_ = "tap at " + std::to_string(steps_[next_ - 1].at) + " s: " + blocked;
                    engine::Log::Error("script: ", failure_);
                    ended_ = true;
                }
            }
        } else if (s.contains("app")) {
            engine::World::Get().SetApplicationPaused(s["app"] == "pause");
        } else if (s.contains("clock")) {
            engine::WallClock::Jump(s["clock"].get<double>());
        } else if (s.contains("network")) {
            if (hooks_.network)
                hooks_.network(s["network"].get<bool>());
            else
                engine::Log::Warning("script: no network switch in this build");
        } else if (s.contains("match")) {
            std::string result = s["match"].get<std::string>();
            if (!matchHook_ || !matchHook_(result))
                engine::Log::Error("script: no match to end as '", result, "'");
        } else if (s.contains("place")) {
            std::string name = s["place"].get<std::string>();
            if (!placeHook_ || !placeHook_(name))
                engine::Log::Error("script: no player or no object '", name, "' to place the player on");
        } else if (s.contains("end")) {
            ended_ = true;
        }
    }
}

}  // namespace app
