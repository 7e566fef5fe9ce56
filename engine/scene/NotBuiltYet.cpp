#include "engine/scene/NotBuiltYet.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/scene/Content.h"

namespace engine {

namespace {
struct Lists {
    std::filesystem::path root;  // the content folder the lists were read from
    bool read = false;
    std::vector<std::string> types;
    std::vector<std::string> fields;
};

// Reads one list of names; anything else is an error of the file, and the list stays empty.
bool ReadNames(const Json& j, const char* key, std::vector<std::string>& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array()) return false;
    for (const Json& name : *it) {
        if (!name.is_string()) return false;
        out.push_back(name.get<std::string>());
    }
    return true;
}

// The lists of the current content folder: read once per folder.
const Lists& Current() {
    static Lists lists;
    if (lists.read && lists.root == Content::Root()) return lists;
    lists = Lists{Content::Root(), true, {}, {}};
    if (!Content::Locate("NotBuiltYet")) return lists;
    std::string error;
    std::optional<Json> j = Content::ReadJson("NotBuiltYet", error);
    if (j && j->is_object() && ReadNames(*j, "types", lists.types) && ReadNames(*j, "fields", lists.fields))
        return lists;
    Log::Error("NotBuiltYet: ", error.empty() ? R"(expected {"types": [names], "fields": [names]})" : error);
    lists.types.clear();
    lists.fields.clear();
    return lists;
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

bool NotBuiltYet::HasType(const std::string& name) {
    return Contains(Current().types, name);
}
bool NotBuiltYet::HasField(const std::string& name) {
    return Contains(Current().fields, name);
}
const std::vector<std::string>& NotBuiltYet::Types() {
    return Current().types;
}
const std::vector<std::string>& NotBuiltYet::Fields() {
    return Current().fields;
}

}  // namespace engine
