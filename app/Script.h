#pragma once
// Injected input: a JSON list of steps at given game seconds.
//   [ {"at": 1.0, "touch": "down", "x": 640, "y": 360, "finger": 0},   // also "move", "up"
//     {"at": 1.5, "tap": "Canvas/Panel/Button"},                      // press a UI object by path
//     {"at": 2.0, "app": "pause"}, {"at": 2.5, "app": "resume"},
//     {"at": 3.0, "clock": 86400},                                    // jump the wall clock ahead (s)
//     {"at": 4.0, "network": false},                                  // switch the network off / on
//     {"at": 5.0, "match": "win"},                                    // end the running match: win / lose
//     {"at": 6.0, "place": "Letter2"},                                // put the player on a named object
//     {"at": 9.0, "end": true} ]
// Steps play in order when the run's seconds reach them: unscaled time, so a paused game
// (time scale 0) can still be resumed by a step. Positions are pixels from the bottom-left.
// A tap is a finger pressed and lifted at the centre of the object, through the input system,
// so whatever covers the object takes it: a tap that something else would take fails the
// script (the run ends with a failure naming what lies on top). A tap on a path with no
// active object is logged and the script goes on.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Reflect.h"

namespace app {

struct ScriptStep {
    double at = 0;
    engine::Json step;
};

class ScriptPlayer {
  public:
    struct Hooks {
        std::function<void(const std::string& phase, float x, float y, int finger)> touch;
        // Answers true when it pressed the object; false with `blocked` empty when there is
        // nothing at the path, false with `blocked` set (why, naming what is on top) when a
        // finger could not reach it.
        std::function<bool(const std::string& path, std::string& blocked)> tap;
        std::function<void(bool reachable)> network;
    };

    // Parses a script; an unknown step or a bad value is an error naming the step.
    bool Load(const std::string& text, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    // Ends the running match with "win" or "lose"; answers false when no match runs.
    void SetMatchHook(std::function<bool(const std::string& result)> hook) { matchHook_ = std::move(hook); }
    // Puts the player of the running match where the named active object stands; answers
    // false when there is no player or no such object.
    void SetPlaceHook(std::function<bool(const std::string& name)> hook) { placeHook_ = std::move(hook); }
    // Plays every step due at the current game time. Answers false once an "end" step ran.
    bool Play();
    // The largest script file read.
    static constexpr size_t kMaxScriptBytes = 4u << 20;
    bool finished() const { return next_ >= steps_.size(); }
    // Why the script failed (a tap that could not reach its object); empty while it has not.
    const std::string& failure() const { return failure_; }

  private:
    void RunStep(const engine::Json& step);
    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    Hooks hooks_;
    std::function<bool(const std::string&)> matchHook_;
    std::function<bool(const std::string&)> placeHook_;
    bool ended_ = false;
    std::string failure_;
};

}  // namespace app

namespace app {
// Connects the script's touches, taps and network switch to the engine's input, UI and
// device layers.
void InstallScriptHooks(ScriptPlayer& player);
}  // namespace app
