/*
 * Maps registered names to factories, so that Create can build a fresh instance the caller owns;
 * registering a name again replaces its factory.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <map>

namespace engine {

namespace {
// The local static is built on first use, so registration may run during static initialization.
std::map<std::string, StateMachineBehaviour::Factory>& Factories() {
    static std::map<std::string, StateMachineBehaviour::Factory> f;
    return f;
}
}  // namespace

void StateMachineBehaviour::Register(const std::string& name, Factory factory) {
    Factories()[name] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(const std::string& name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second();
}

}  // namespace engine
