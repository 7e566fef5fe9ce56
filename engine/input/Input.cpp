/*
 * Turns injected finger, key and button events into the state game code reads during a frame. The
 * Inject calls only queue events, apart from hover, which takes effect at once. Update then works
 * in a fixed order: finished touches go, keys and buttons settle, KeyFingers::Apply adds touches
 * from the fresh key state, and last the touch queue is applied. A touch event that would hide a
 * phase from the game stays queued for the next frame. The state is one function-local static
 * without locking, so injection and Update must not run at the same time.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <bitset>

#include "engine/base/Log.h"
#include "engine/input/KeyFingers.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

constexpr int kMaxFingers = 32;
constexpr int kMaxKeys = 512;
constexpr int kMouseButtons = 3;

struct RawEvent {
    enum Kind { Down, Move, Up, Cancel } kind;
    int fingerId;
    Vec2 position;
};

struct KeyEvent {
    KeyCode key;
    bool down;
};

struct InputState {
    std::vector<Touch> touches;
    std::vector<RawEvent> queue;
    std::vector<RawEvent> deferred;  // reused each frame
    std::vector<KeyEvent> keyQueue;
    // held lasts across frames; pressed and released mark what the latest Update changed.
    std::bitset<kMaxKeys> held, pressed, released;
    std::bitset<kMaxFingers> reserved;  // down, or a down is queued
    std::array<bool, kMouseButtons> buttonHeld{}, buttonPressed{}, buttonReleased{};
    // One slot per button, not a queue: a later call before Update overwrites the earlier one, and
    // buttonQueuedValid tells a waiting release from no call at all.
    std::array<bool, kMouseButtons> buttonQueued{};
    std::array<bool, kMouseButtons> buttonQueuedValid{};
    Vec2 hover{0};
    bool touchBegan = false;

    InputState() {
        // Ids run from 0 to 31 with at most one touch each, so the list never outgrows this
        // reserve.
        touches.reserve(kMaxFingers);
        queue.reserve(64);
        deferred.reserve(64);
        keyQueue.reserve(32);
    }
};

InputState& S() {
    static InputState s;
    return s;
}

bool ValidFinger(int id) {
    return id >= 0 && id < kMaxFingers;
}
// Answers the key's place in the bitsets, or -1 for codes below 1 or from 512 up. The Inject calls
// drop those, so Update can index without a check.
int KeyIndex(KeyCode key) {
    int k = static_cast<int>(key);
    return k > 0 && k < kMaxKeys ? k : -1;
}

Touch* Find(int fingerId) {
    for (Touch& t : S().touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Finished(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

// Applies one event; answers false when it must wait for the next frame.
bool Apply(const RawEvent& e) {
    InputState& s = S();
    Touch* t = Find(e.fingerId);
    switch (e.kind) {
        case RawEvent::Down:
            if (t && Finished(*t)) return false;  // up and down again within one frame
            // A second down of a live finger counts as a move; another entry with the same id
            // would be out of Find's reach.
            if (t) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                return true;
            }
            s.touches.push_back(Touch{e.fingerId, e.position, Vec2(0), TouchPhase::Began, 1});
            s.touchBegan = true;
            return true;
        case RawEvent::Move:
            if (!t) return true;  // a move of a finger that is not down means nothing
            if (Finished(*t)) return false;
            // Moves within one frame add up: from x = 10, moves to 15 and 18 leave a delta of 5 +
            // 3 = 8.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // A finger that began this frame stays Began although it moved, or the game would miss
            // its start.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return true;
        case RawEvent::Up:
        case RawEvent::Cancel:
            if (!t) return true;
            if (t->phase == TouchPhase::Began || Finished(*t)) return false;  // let Began be seen
            if (e.kind == RawEvent::Up) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Ended;
            } else {
                // The position stays as it was: InjectTouchCancel passes (0, 0), which would
                // otherwise drag the touch to the corner.
                t->phase = TouchPhase::Canceled;
            }
            return true;
    }
    return true;
}

void Queue(RawEvent::Kind kind, int fingerId, Vec2 position) {
    if (!ValidFinger(fingerId)) {
        Log::Warning("input: finger id ", fingerId, " is outside 0..", kMaxFingers - 1, "; ignored");
        return;
    }
    InputState& s = S();
    // reserved changes when the event is queued, not when it is applied. An id is thus free again
    // while its touch is still ending, and a new down for it waits in Apply until that touch is
    // gone.
    if (kind == RawEvent::Down) s.reserved.set(fingerId);
    if (kind == RawEvent::Up || kind == RawEvent::Cancel) s.reserved.reset(fingerId);
    s.queue.push_back({kind, fingerId, position});
}

}  // namespace

void Input::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    World::Get().AddSystem(
        FramePhase::Input, "input", [] { Input::Update(); }, -100);
    World::Get().AddResetHook([] { Input::Reset(); });
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
// An index out of range answers a shared default touch. The reference points into the live list,
// so don't keep it past the next Update or Reset.
const Touch& Input::GetTouch(int index) {
    static const Touch none{};
    if (index < 0 || index >= touchCount()) {
        Log::Warning("input: touch index ", index, " out of range (", touchCount(), " touches)");
        return none;
    }
    return S().touches[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() {
    return S().touches;
}
const Touch* Input::FindTouch(int fingerId) {
    return Find(fingerId);
}

bool Input::GetMouseButton(int button) {
    // Button 0 reads the front of the list. If fingers 3 and 5 are down and 3 lifts, the button
    // reads up for that frame, then held again through 5 without a new down.
    if (button == 0) return !S().touches.empty() && !Finished(S().touches.front());
    return button > 0 && button < kMouseButtons && S().buttonHeld[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    if (button == 0) return !S().touches.empty() && S().touches.front().phase == TouchPhase::Began;
    return button > 0 && button < kMouseButtons && S().buttonPressed[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    if (button == 0) return !S().touches.empty() && Finished(S().touches.front());
    return button > 0 && button < kMouseButtons && S().buttonReleased[static_cast<size_t>(button)];
}
Vec2 Input::mousePosition() {
    return S().touches.empty() ? S().hover : S().touches.front().position;
}

bool Input::GetKey(KeyCode key) {
    int k = KeyIndex(key);
    return k >= 0 && S().held.test(static_cast<size_t>(k));
}
bool Input::GetKeyDown(KeyCode key) {
    int k = KeyIndex(key);
    return k >= 0 && S().pressed.test(static_cast<size_t>(k));
}
bool Input::GetKeyUp(KeyCode key) {
    int k = KeyIndex(key);
    return k >= 0 && S().released.test(static_cast<size_t>(k));
}
bool Input::anyKey() {
    for (const Touch& t : S().touches)
        if (!Finished(t)) return true;
    return S().held.any();
}
bool Input::anyKeyDown() {
    return S().touchBegan || S().pressed.any();
}

void Input::InjectTouchDown(int fingerId, Vec2 position) {
    Queue(RawEvent::Down, fingerId, position);
}
void Input::InjectTouchMove(int fingerId, Vec2 position) {
    Queue(RawEvent::Move, fingerId, position);
}
void Input::InjectTouchUp(int fingerId, Vec2 position) {
    Queue(RawEvent::Up, fingerId, position);
}
void Input::InjectTouchCancel(int fingerId) {
    Queue(RawEvent::Cancel, fingerId, Vec2(0));
}
void Input::InjectKeyDown(KeyCode key) {
    if (KeyIndex(key) >= 0) S().keyQueue.push_back({key, true});
}
void Input::InjectKeyUp(KeyCode key) {
    if (KeyIndex(key) >= 0) S().keyQueue.push_back({key, false});
}
void Input::InjectMouseButton(int button, bool down) {
    if (button <= 0 || button >= kMouseButtons) return;
    InputState& s = S();
    s.buttonQueued[static_cast<size_t>(button)] = down;
    s.buttonQueuedValid[static_cast<size_t>(button)] = true;
}
void Input::InjectMouseHover(Vec2 position) {
    S().hover = position;
}

void Input::InjectReleaseAll() {
    InputState& s = S();
    for (int k = 1; k < kMaxKeys; ++k)
        if (s.held.test(static_cast<size_t>(k))) s.keyQueue.push_back({static_cast<KeyCode>(k), false});
    // reserved also covers downs still in the queue, so fingers not yet applied are cancelled too.
    for (int id = 0; id < kMaxFingers; ++id)
        if (s.reserved.test(static_cast<size_t>(id))) InjectTouchCancel(id);
    for (int b = 1; b < kMouseButtons; ++b)
        InjectMouseButton(b, false);
}

// Only looks: the id is not reserved until a down for it is queued, so inject that down before
// asking for another id.
int Input::AcquireFingerId() {
    for (int id = 0; id < kMaxFingers; ++id)
        if (!S().reserved.test(static_cast<size_t>(id))) return id;
    return kMaxFingers - 1;
}

void Input::Update() {
    InputState& s = S();
    // Last frame's ended fingers go; the others stand still until an event moves them.
    std::erase_if(s.touches, [](const Touch& t) { return Finished(t); });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
    s.touchBegan = false;

    s.pressed.reset();
    s.released.reset();
    for (const KeyEvent& e : s.keyQueue) {
        auto k = static_cast<size_t>(KeyIndex(e.key));
        // Only a change counts, so repeated downs of a held key do nothing. A down and an up
        // queued together set both pressed and released, and held ends false.
        if (e.down && !s.held.test(k)) {
            s.held.set(k);
            s.pressed.set(k);
        } else if (!e.down && s.held.test(k)) {
            s.held.reset(k);
            s.released.set(k);
        }
    }
    s.keyQueue.clear();
    for (int b = 1; b < kMouseButtons; ++b) {
        auto i = static_cast<size_t>(b);
        s.buttonPressed[i] = s.buttonReleased[i] = false;
        if (!s.buttonQueuedValid[i]) continue;
        s.buttonQueuedValid[i] = false;
        if (s.buttonQueued[i] != s.buttonHeld[i]) {
            s.buttonHeld[i] = s.buttonQueued[i];
            (s.buttonHeld[i] ? s.buttonPressed : s.buttonReleased)[i] = true;
        }
    }

    // Keys held as fingers add their touch events before the touches are applied.
    KeyFingers::Apply();

    // Events of a finger that must wait keep their order, and so do the ones after them.
    s.deferred.clear();
    // A waiting event blocks only its own finger. Down, up, down, up queued together for one
    // finger play as Began, Ended, Began, Ended over four frames, while other fingers carry on.
    std::bitset<kMaxFingers> waiting;
    for (const RawEvent& e : s.queue) {
        auto id = static_cast<size_t>(e.fingerId);
        if (waiting.test(id) || !Apply(e)) {
            waiting.set(id);
            s.deferred.push_back(e);
        }
    }
    s.queue.swap(s.deferred);
}

// Drops the state without release events: no touch turns Ended and no key shows as released.
// KeyFingers forgets its finger ids too, since a later lift could otherwise end a touch put down
// by someone else under the same id.
void Input::Reset() {
    InputState& s = S();
    s.touches.clear();
    s.queue.clear();
    s.keyQueue.clear();
    s.held.reset();
    s.pressed.reset();
    s.released.reset();
    s.reserved.reset();
    s.buttonHeld = s.buttonPressed = s.buttonReleased = s.buttonQueued = s.buttonQueuedValid = {};
    s.hover = Vec2(0);
    s.touchBegan = false;
    KeyFingers::ResetState();
}

}  // namespace engine
