#include "core/fsm/FSMAction.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "core/fsm/FSMState.h"

namespace Common::FSM {

FSMAction::FSMAction(FSMState* owner_) : owner(owner_) {
    if (owner) owner->owned_.push_back(this);
}

FSMAction::~FSMAction() {
    if (owner) owner->ForgetOwned(this);
    // RemoveAction edits holders_, so take each holder off a copy.
    auto holders = holders_;
    for (FSMState* state : holders)
        state->RemoveAction(this);
}

std::string FSMAction::ClassName() const {
    const char* raw = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : raw;
    // Only the class's own name, as the messages show it: "Ambusher::AmbusherAction" -> "AmbusherAction".
    size_t end = name.find('<');
    size_t colon = name.rfind("::", end);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace Common::FSM
