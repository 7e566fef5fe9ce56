#pragma once
// Finds the device services (crash reporting, and later ads, analytics, remote configuration,
// notifications, ...) by their interface type. Each service has a desktop stand-in; a test or
// the program puts in another with Set.
//
//   Registry::Set<ICrashReporter>(std::make_unique<TestCrashReporter>());
//   Registry::Get<ICrashReporter>().Log("text");
//
// Get answers, in order: the implementation given to Set; the one made earlier by a default;
// a new one from the factory given to SetDefaultFactory; a new one from the interface's own
// `static std::unique_ptr<I> CreateDefault()` when it declares one. The registry owns what it
// holds; a reference from Get stays valid until Set or Reset replaces that service.
#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine::device {

class Registry {
  public:
    template <class I>
    using Factory = std::function<std::unique_ptr<I>()>;

    template <class I>
    static void Set(std::unique_ptr<I> implementation) {
        Store(typeid(I), Wrap(std::move(implementation)));
    }

    template <class I>
    static void SetDefaultFactory(Factory<I> factory) {
        StoreFactory(typeid(I), factory ? ErasedFactory([f = std::move(factory)] { return Wrap(f()); })
                                        : ErasedFactory());
    }

    // Throws std::logic_error when nothing can provide the service: a program set-up fault.
    template <class I>
    static I& Get() {
        void* found = Lookup(typeid(I), BuiltInDefault<I>());
        if (found == nullptr)
            throw std::logic_error(std::string("no device service registered for ") + typeid(I).name());
        return *static_cast<I*>(found);
    }

    // The service when one was set or made already; never makes one and never logs, so that
    // it is safe inside a log sink. Null otherwise.
    template <class I>
    static I* Find() {
        return static_cast<I*>(Peek(typeid(I)));
    }

    // Drops every service that was set or made; the default factories stay (tests).
    static void Reset();
    // Also forgets the default factories.
    static void Clear();

  private:
    // Owns one service of any interface type.
    struct Holder {
        virtual ~Holder() = default;
        void* service = nullptr;
    };
    template <class I>
    struct HolderOf : Holder {
        explicit HolderOf(std::unique_ptr<I> p) : owned(std::move(p)) { service = owned.get(); }
        std::unique_ptr<I> owned;
    };
    using ErasedFactory = std::function<std::unique_ptr<Holder>()>;

    template <class I>
    static std::unique_ptr<Holder> Wrap(std::unique_ptr<I> implementation) {
        if (!implementation) return nullptr;
        return std::make_unique<HolderOf<I>>(std::move(implementation));
    }
    template <class I>
    static ErasedFactory BuiltInDefault() {
        if constexpr (requires {
                          { I::CreateDefault() } -> std::convertible_to<std::unique_ptr<I>>;
                      }) {
            return [] { return Wrap<I>(I::CreateDefault()); };
        } else {
            return {};
        }
    }

    struct State;
    static State& GetState();
    static void Store(std::type_index type, std::unique_ptr<Holder> holder);
    static void StoreFactory(std::type_index type, ErasedFactory factory);
    static void* Lookup(std::type_index type, const ErasedFactory& builtIn);
    static void* Peek(std::type_index type);
};

}  // namespace engine::device
