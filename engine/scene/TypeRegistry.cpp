/*
 * Holds the table of registered types, looked up by content name or by C++ type, and resolves
 * method names to callable entries. Register fills a TypeInfo and passes it to Add; the lookups
 * then return pointers into entries that are not removed again.
 */
#include "engine/scene/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"

namespace engine {
namespace {
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
// Built on first use, because registrations run from static initialisers in other source files,
// whose order relative to this one is not defined.
Registry& R() {
    static Registry r;
    return r;
}
std::string Demangle(const char* name) {
    int status = 0;
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : name;
    // The demangler allocates with malloc, so the buffer is released with free; a failed call
    // leaves null, which free accepts.
    std::free(d);
    // Keeps what follows the last "::", so engine::Door becomes Door.
    size_t colons = out.rfind("::");
    return colons == std::string::npos ? out : out.substr(colons + 2);
}
}  // namespace

const MethodEntry* MethodTable::Find(const std::string& name) const {
    auto it = methods_.find(name);
    return it == methods_.end() ? nullptr : &it->second;
}
void MethodTable::Merge(const MethodTable& base) {
    // emplace leaves existing names alone, so a type's own method wins over the base's.
    for (auto& [k, v] : base.methods_)
        methods_.emplace(k, v);
}

void TypeRegistry::Add(TypeInfo info) {
    Registry& r = R();
    // The first registration of a name stays in force.
    if (r.byName.count(info.name)) {
        Log::Error("type '", info.name, "' registered twice");
        return;
    }
    auto p = std::make_unique<TypeInfo>(std::move(info));
    r.byName[p->name] = p.get();
    r.byType[p->type] = p.get();
    r.types.push_back(std::move(p));
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto it = R().byName.find(name);
    return it == R().byName.end() ? nullptr : it->second;
}
const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto it = R().byType.find(type);
    return it == R().byType.end() ? nullptr : it->second;
}

std::string TypeRegistry::NameOf(const Object& o) {
    if (const TypeInfo* t = Find(typeid(o))) return t->name;
    return Demangle(typeid(o).name());
}

const MethodEntry* TypeRegistry::FindMethod(const Object& o, const std::string& method) {
    if (const TypeInfo* t = Find(typeid(o)))
        if (const MethodEntry* m = t->methods.Find(method)) return m;
    // A method registered on a base type the object derives from.
    for (auto& t : R().types)
        if (t->isInstance(o))
            if (const MethodEntry* m = t->methods.Find(method)) return m;
    return nullptr;
}

}  // namespace engine
