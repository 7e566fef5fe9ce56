#pragma once
// Exceptions that escape a callback (a component's lifecycle call, a routine step, a tween or
// event listener) are reported here: logged with where they happened, and that call alone ends.
// Under --strict the first one also asks the program to stop with a failure.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Errors {
  public:
    // Logs "<where> threw: <what>" and, when strict, records the first failure.
    static void Report(std::string_view where, std::exception_ptr error);
    static void Report(std::string_view where, std::string_view message);

    static void SetStrict(bool strict);
    static bool Strict();
    // The first failure reported while strict (empty when none).
    static const std::string& FirstFailure();
    static bool Failed();
    static int Count();
    static void Reset();

    // Runs fn, reporting an escaping exception as thrown at `where`. Answers false when it threw.
    template <class F>
    static bool Guard(std::string_view where, F&& fn) {
        try {
            fn();
            return true;
        } catch (...) {
            Report(where, std::current_exception());
            return false;
        }
    }
    // Same, with the description built only when something threw.
    template <class D, class F>
    static bool GuardLazy(D&& describe, F&& fn) {
        try {
            fn();
            return true;
        } catch (...) {
            Report(describe(), std::current_exception());
            return false;
        }
    }
};

std::string DescribeException(std::exception_ptr error);

}  // namespace engine
