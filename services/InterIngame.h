#pragma once
// The mid-match break overlay driven by the level manager's break timer.
// For now its three calls, counted only; the break feature replaces it.
class InterIngame {
  public:
    static void ShowInter() { ++showInterCount; }
    static void ShowPopupChangeRole() { ++showPopupChangeRoleCount; }
    static void CancelShowInter() { ++cancelCount; }

    static inline int showInterCount = 0;
    static inline int showPopupChangeRoleCount = 0;
    static inline int cancelCount = 0;
};
