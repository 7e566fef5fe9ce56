#pragma once
// The names content uses for component and data-asset types, their factories, and the
// methods content may bind to events ("on click, call UiController.OpenShop").
//
// Nothing registers itself: each library has one function that registers its types (and calls
// those of the libraries it uses), and the program calls it before any content loads:
//   void RegisterWorldTypes() { engine::TypeRegistry::Register<Door>("Door"); ... }
// When content binds a type's methods, the class has a static member:
//   static void RegisterMethods(engine::MethodTable& t) { t.Add("Open", &Door::Open); }
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/base/Reflect.h"

namespace engine {

class Object;
class Component;

// A method content can name: called on an object of its type with no argument or one.
struct MethodEntry {
    // Calls the method. `arg` is null for a method without a parameter.
    std::function<void(Object&, const std::any* arg)> call;
    // Converts a constant argument written in content to the parameter's type; empty when
    // the method has no parameter.
    std::function<bool(const Json&, std::any&)> parseArg;
    bool hasParam = false;
};

class MethodTable {
  public:
    template <class T>
    void Add(const std::string& name, void (T::*method)()) {
        MethodEntry e;
        e.call = [method](Object& o, const std::any*) { (static_cast<T&>(o).*method)(); };
        methods_[name] = std::move(e);
    }
    template <class T, class A>
    void Add(const std::string& name, void (T::*method)(A)) {
        using P = std::remove_cvref_t<A>;
        MethodEntry e;
        e.hasParam = true;
        e.call = [method](Object& o, const std::any* arg) {
            P value{};
            if (arg && arg->has_value()) {
                if (const P* p = std::any_cast<P>(arg)) value = *p;
            }
            (static_cast<T&>(o).*method)(value);
        };
        e.parseArg = [](const Json& j, std::any& out) {
            P value{};
            Reflector r(Reflector::Mode::Load, nullptr);
            std::string error;
            if (!FieldTraits<P>::Read(j, value, r, error)) return false;
            out = value;
            return true;
        };
        methods_[name] = std::move(e);
    }
    const MethodEntry* Find(const std::string& name) const;
    void Merge(const MethodTable& base);

  private:
    std::map<std::string, MethodEntry> methods_;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Object>()> create;
    std::function<bool(const Object&)> isInstance;
    bool isComponent = false;
    bool isDataAsset = false;
    MethodTable methods;
};

class TypeRegistry {
  public:
    // Registering a type again under the same name does nothing; another type under a taken
    // name is an error (logged) and the first stays.
    template <class T>
    static void Register(const std::string& name) {
        if (const TypeInfo* known = Find(name); known && known->type == typeid(T)) return;
        TypeInfo info;
        info.name = name;
        info.type = typeid(T);
        info.create = [] { return std::unique_ptr<Object>(new T()); };
        info.isInstance = [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; };
        info.isComponent = std::is_base_of_v<Component, T>;
        info.isDataAsset = !info.isComponent;
        if constexpr (requires(MethodTable & t) { T::RegisterMethods(t); }) T::RegisterMethods(info.methods);
        Add(std::move(info));
    }
    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(std::type_index type);
    // The registered name, or a readable C++ name for types nobody registered.
    static std::string NameOf(const Object& o);
    // Finds a method by name on the object's own type or the registered types it derives from.
    static const MethodEntry* FindMethod(const Object& o, const std::string& method);

  private:
    static void Add(TypeInfo info);
};

}  // namespace engine
