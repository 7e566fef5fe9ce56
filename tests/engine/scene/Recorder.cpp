/*
 * Holds the one journal that all Recorders append to, filters it by callback for the tests, and
 * registers the component and data types under the names content uses.
 */
#include "tests/engine/scene/Recorder.h"

#include "engine/scene/TypeRegistry.h"
#include "tests/engine/scene/ContentTypes.h"

namespace testing_support {

std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

std::vector<std::string> JournalOf(const std::string& callback) {
    std::vector<std::string> out;
    // The dot keeps "Update" from also matching "A1.LateUpdate".
    const std::string suffix = "." + callback;
    for (const std::string& e : Journal())
        if (e.size() > suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e);
    return out;
}

void RegisterTestTypes() {
    engine::TypeRegistry::Register<Recorder>("Recorder");
    engine::TypeRegistry::Register<Door>("Door");
    engine::TypeRegistry::Register<Counter>("Counter");
    engine::TypeRegistry::Register<RoleData>("RoleData");
}

}  // namespace testing_support
