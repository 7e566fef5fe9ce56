#pragma once
// Pointer input as the UI takes it, what handlers receive, and the handler interfaces a
// component implements to receive it (a Button is an IPointerClickHandler, and so on).
#include "engine/base/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Cancel lets go as Up does (up and end-drag to what the pointer held) but never clicks: the
// system took the finger away, the player did not lift it over the control.
enum class PointerPhase { Down, Move, Up, Cancel };

// One raw pointer change: a finger (or the mouse) with its id, in screen pixels from the
// bottom-left, y up.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0, 0};
    PointerPhase phase = PointerPhase::Move;
};

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};          // since the last event of this pointer
    Vec2 pressPosition{0, 0};  // where it went down
    bool dragging = false;
    GameObject* pointerPress = nullptr;  // the object that took the down
    GameObject* pointerDrag = nullptr;   // the object that takes the drag
    GameObject* hit = nullptr;           // the topmost object under the pointer now (may be null)
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
// Told at the down that a drag may follow (a scroll view stops gliding).
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace engine::ui
