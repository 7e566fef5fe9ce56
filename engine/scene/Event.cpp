/*
 * Runs the listeners that content binds to an event and converts them to and from JSON. A binding
 * is kept as names, so its receiver and method are looked up again on each call, and a component
 * added after loading can still be reached. Reading goes through the reflector's resolver for
 * targets and then through CheckBinding, which makes nearly the same lookups as BoundCall::Call
 * but reports through an error string instead of the log.
 */
#include "engine/scene/Event.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

bool BoundCall::Call(const std::any* dynamicArg) const {
    Object* t = target.get();
    if (!t) {
        Log::Warning("bound call ", component, ".", method, ": its target is gone");
        return false;
    }
    Object* receiver = nullptr;
    // A component target stands for its owner, so a sibling component can be the receiver. For a
    // target that is neither, such as a data asset, g stays null and only an empty name or
    // "GameObject" finds a receiver: the target itself.
    GameObject* g = dynamic_cast<GameObject*>(t);
    if (!g)
        if (auto* c = dynamic_cast<Component*>(t)) g = c->gameObject();
    const TypeInfo* info = TypeRegistry::Find(component);
    if (component == "GameObject" || component.empty()) {
        receiver = g ? static_cast<Object*>(g) : t;
    } else if (g && info) {
        for (auto& c : g->components())
            if (info->isInstance(*c)) {
                receiver = c.get();
                break;
            }
    }
    if (!receiver) {
        Log::Warning("bound call: no ", component, " on '", t->name(), "' for ", method);
        return false;
    }
    // The named type's own table comes first; the lookup through the receiver covers methods that
    // table lacks.
    const MethodEntry* m = info ? info->methods.Find(method) : nullptr;
    if (!m) m = TypeRegistry::FindMethod(*receiver, method);
    if (!m) {
        // GameObject.SetActive is the one built-in bindable method.
        if (g && receiver == g && method == "SetActive" && argument && argument->is_boolean()) {
            g->SetActive(argument->get<bool>());
            return true;
        }
        Log::Warning("bound call: ", component, " has no method '", method, "'");
        return false;
    }
    return Errors::GuardLazy(
        [&] { return component + "." + method + " on '" + (g ? g->name() : t->name()) + "'"; },
        [&] {
            if (!m->hasParam) {
                m->call(*receiver, nullptr);
            } else if (argument) {
                // A constant wins over the event's value: with "argument": 2, an event invoked
                // with 5 passes 2, and without the constant it passes 5.
                std::any a;
                if (!m->parseArg(*argument, a)) {
                    Log::Warning("bound call ", component, ".", method, ": bad argument ", argument->dump());
                    return;
                }
                m->call(*receiver, &a);
            } else {
                m->call(*receiver, dynamicArg);
            }
        });
}

namespace detail {

namespace {
// Checks a binding while its file loads, so a misspelt type or method shows as a content error
// and not as a silent button. A method is looked up on the named type, or on the target's
// component of that type when the target already has one.
bool CheckBinding(const BoundCall& call, std::string& e) {
    // SetActive is handled inside Call rather than found in a method table, so these bindings pass
    // here without a method lookup.
    if (call.component.empty() || call.component == "GameObject") return true;
    const TypeInfo* info = TypeRegistry::Find(call.component);
    if (!info || !info->isComponent) {
        e = "unknown component type '" + call.component + "'";
        return false;
    }
    const MethodEntry* m = info->methods.Find(call.method);
    GameObject* g = dynamic_cast<GameObject*>(call.target.get());
    if (!g)
        if (auto* c = dynamic_cast<Component*>(call.target.get())) g = c->gameObject();
    const Component* receiver = nullptr;
    if (g)
        for (auto& c : g->components())
            if (info->isInstance(*c)) {
                receiver = c.get();
                break;
            }
    if (!m && receiver) m = TypeRegistry::FindMethod(*receiver, call.method);
    if (!m) {
        if (!receiver) return true;  // the component may be added at run time; checked when called
        e = call.component + " has no method '" + call.method + "'";
        return false;
    }
    if (m->hasParam && call.argument) {
        // A trial parse whose result is dropped; Call parses the constant again each time.
        std::any parsed;
        if (!m->parseArg(*call.argument, parsed)) {
            e = call.component + "." + call.method + ": bad argument " + call.argument->dump();
            return false;
        }
    }
    return true;
}
}  // namespace

bool ReadBoundCalls(const Json& j, std::vector<BoundCall>& out, Reflector& r, std::string& e) {
    if (!j.is_array()) {
        e = "expected a list of bound calls";
        return false;
    }
    // Calls gather in a local list, so a failure at any entry leaves out as it was.
    std::vector<BoundCall> calls;
    for (auto& c : j) {
        if (!c.is_object() || !c.contains("method") || !c["method"].is_string()) {
            e = "a bound call needs a target, a component and a method";
            return false;
        }
        BoundCall call;
        call.method = c["method"].get<std::string>();
        if (c.contains("component") && c["component"].is_string())
            call.component = c["component"].get<std::string>();
        if (c.contains("argument")) call.argument = c["argument"];
        if (c.contains("target")) {
            if (!r.resolver()) {
                e = "references cannot be read here";
                return false;
            }
            // The caller must pass e in empty: a null object with an empty e skips the entry,
            // while a null object with text in e fails the whole list.
            Object* o = r.resolver()->ResolveObject(c["target"], e);
            if (!o && e.empty()) continue;  // its target is not built yet: no call
            if (!o) return false;
            call.target = o;
        }
        if (!CheckBinding(call, e)) return false;
        calls.push_back(std::move(call));
    }
    out = std::move(calls);
    return true;
}

Json WriteBoundCalls(const std::vector<BoundCall>& calls, Reflector& r) {
    Json a = Json::array();
    for (auto& c : calls) {
        Json o = Json::object();
        o["target"] = r.resolver() && c.target.get() ? r.resolver()->WriteObject(c.target.get()) : Json();
        o["component"] = c.component;
        o["method"] = c.method;
        // The key is left out when there is no constant, because ReadBoundCalls takes its mere
        // presence, even with null, as one.
        if (c.argument) o["argument"] = *c.argument;
        a.push_back(std::move(o));
    }
    return a;
}

}  // namespace detail
}  // namespace engine
