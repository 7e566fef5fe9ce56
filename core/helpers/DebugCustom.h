#pragma once
// Debug output that is compiled in but silent: every call does nothing.
class DebugCustom {
  public:
    template <class... A>
    static void Log(const A&...) {}
    template <class... A>
    static void LogError(const A&...) {}
    template <class... A>
    static void LogColor(const A&...) {}
};
