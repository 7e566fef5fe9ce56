/*
 * Turns escaped exceptions into log lines and keeps a running count, plus the text of the first
 * one reported under strict mode. Both Report overloads end in the text one, and Failed simply
 * asks whether a first text is stored.
 */
#include "engine/base/Errors.h"

#include "engine/base/Log.h"

namespace engine {
namespace {
struct ErrorState {
    bool strict = false;
    int count = 0;
    std::string first;
};
ErrorState& State() {
    static ErrorState s;
    return s;
}
}  // namespace

std::string DescribeException(std::exception_ptr error) {
    try {
        // Rethrowing is the way to get at the type behind an exception_ptr; a null one falls
        // through to the last return.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
    return "no exception";
}

void Errors::Report(std::string_view where, std::exception_ptr error) {
    Report(where, DescribeException(error));
}

void Errors::Report(std::string_view where, std::string_view message) {
    ErrorState& s = State();
    std::string text = std::string(where) + " threw: " + std::string(message);
    Log::Error(text);
    ++s.count;
    // The text is never empty, so an empty first reliably means no failure yet.
    if (s.strict && s.first.empty()) s.first = text;
}

void Errors::SetStrict(bool strict) {
    State().strict = strict;
}
bool Errors::Strict() {
    return State().strict;
}
const std::string& Errors::FirstFailure() {
    return State().first;
}
bool Errors::Failed() {
    return !State().first.empty();
}
int Errors::Count() {
    return State().count;
}
// Strict mode itself is kept.
void Errors::Reset() {
    State().count = 0;
    State().first.clear();
}

}  // namespace engine
