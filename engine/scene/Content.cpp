/*
 * Turns JSON into object trees and assets, and turns live trees back into JSON so that they can be
 * cloned. Asset loads go through a process-wide store that remembers finished assets by path, as
 * well as paths that failed. Trees are built in two passes while the world is suspended: objects
 * and components come first, then their fields, so references by id can point forward in the file.
 * Cloning takes a template's stored JSON or writes a live tree to JSON, then runs the same loader
 * over it. A copied tree sleeps until World::Resume is called on its root, which leaves time to
 * place it first.
 */
#include "engine/scene/Content.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/NotBuiltYet.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace engine {

void DataAsset::Reflect(Reflector&) {}

// ---------------------------------------------------------------- Content

namespace {
// A function-local static is built at its first use, so the root can be set or read during static
// initialisation too. The default is relative to the working directory.
std::filesystem::path& RootPath() {
    static std::filesystem::path p = "content";
    return p;
}
}  // namespace

void Content::SetRoot(const std::filesystem::path& root) {
    RootPath() = root;
}
const std::filesystem::path& Content::Root() {
    return RootPath();
}
// An environment variable that is set but empty counts as unset, and the fallback is used.
void Content::SetRootFromEnvironmentOr(const std::filesystem::path& fallback) {
    const char* env = std::getenv("BOTCHASE_CONTENT");
    SetRoot(env && *env ? std::filesystem::path(env) : fallback);
}

// Finds the file for a content path, first with the extension added and then as written: "a/b"
// with ".json" tries "a/b.json", then "a/b". The test for ".." is on the plain text, so a name
// such as "a..b" is refused as well.
std::optional<std::filesystem::path> Content::Locate(const std::string& path, const std::string& extension) {
    // A content path is relative to the content folder and never leaves it.
    if (path.empty() || path.find("..") != std::string::npos || std::filesystem::path(path).has_root_path())
        return std::nullopt;
    std::filesystem::path p = Root() / (path + extension);
    // With an error_code, a file that is missing or cannot be examined answers false instead of
    // throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
    p = Root() / path;
    if (std::filesystem::is_regular_file(p, ec)) return p;
    return std::nullopt;
}

// Replaces the contents of out with the file's bytes. On false, error says why; after a short read
// out still holds the bytes that did arrive, so callers must go by the result and not by out.
bool Content::ReadBytes(const std::filesystem::path& file, std::vector<uint8_t>& out, std::string& error,
                        size_t maxBytes) {
    out.clear();
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        error = "cannot open " + file.string() + ": " + SDL_GetError();
        return false;
    }
    // Shared exit for both ways of reading. It closes the stream itself, so its callers must
    // return at once. The shift by 20 turns bytes into whole MiB for the message: 1048576 becomes
    // 1.
    auto tooLarge = [&] {
        SDL_RWclose(rw);
        out.clear();
        error = file.string() + " is larger than " + std::to_string(maxBytes >> 20) + " MiB; not read";
        return false;
    };
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0) {
        // Checked before the resize, so an oversized file costs no memory.
        if (static_cast<uint64_t>(size) > maxBytes) return tooLarge();
        out.resize(static_cast<size_t>(size));
        const size_t read = SDL_RWread(rw, out.data(), 1, out.size());
        // Shrinks to what was really read; the comparison after the close relies on this to notice
        // a short read.
        out.resize(read);
    } else {  // a size the stream does not know: read until its end or the limit
        uint8_t chunk[4096];
        for (size_t n; (n = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0;) {
            // The limit is tested before the chunk is appended, so out does not grow past
            // maxBytes. A file of exactly maxBytes is accepted.
            if (out.size() + n > maxBytes) return tooLarge();
            out.insert(out.end(), chunk, chunk + n);
        }
    }
    SDL_RWclose(rw);
    if (size > 0 && static_cast<Sint64>(out.size()) != size) {
        error = "cannot read all of " + file.string();
        return false;
    }
    return true;
}

std::optional<Json> Content::ReadJson(const std::string& path, std::string& error) {
    auto file = Locate(path);
    if (!file) {
        error = "no content file '" + path + "'";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    if (!ReadBytes(*file, bytes, error, kMaxJsonBytes)) return std::nullopt;
    // The last two arguments turn parse exceptions off and let comments in the JSON be skipped.
    // Bad syntax therefore arrives as a discarded value, which has to be tested before use.
    Json j = Json::parse(bytes.begin(), bytes.end(), nullptr, false, true);
    if (j.is_discarded()) {
        error = file->string() + ": not valid JSON";
        return std::nullopt;
    }
    return j;
}

// ---------------------------------------------------------------- ContentLoader

namespace {
// Said even while the game has its logging switched off in play: the line stands where an
// error would otherwise be, so what the build still lacks never goes unseen.
void SayNotBuiltYet(const std::string& what) {
    Log::Write(LogLevel::Info, what + " is not built yet");
}
}  // namespace

ContentLoader::ContentLoader(std::string context) : context_(std::move(context)) {}

// Messages read as context, place, text, for example "a.json: objects[0].layer: expected a layer
// name or number". They are collected and not logged here, so a nested loader can hand its errors
// to the outer one.
void ContentLoader::Error(const std::string& where, const std::string& message) {
    errors_.push_back(context_ + ": " + (where.empty() ? "" : where + ": ") + message);
}

void ContentLoader::AddId(int64_t id, Object* object, const std::string& where) {
    // One id names one thing: with two, a reference would silently pick the later one.
    if (!ids_.emplace(id, object).second)
        Error(where, "id " + std::to_string(id) + " is used twice in this file");
}

// Kept free of duplicates, so a type used by fifty objects in a file is mentioned once per loader.
void ContentLoader::LeaveOut(const std::string& what) {
    if (std::find(leftOut_.begin(), leftOut_.end(), what) == leftOut_.end()) leftOut_.push_back(what);
}

// The list is not cleared, so a second call on the same loader would report the same errors again.
void ContentLoader::ReportErrors() const {
    for (auto& e : errors_)
        Errors::Report("content", e);
}

void ContentLoader::ReportNotBuiltYet() const {
    for (auto& what : leftOut_)
        SayNotBuiltYet(context_ + ": " + what);
}

// Supplies what "ext" and "$type" indices in a copied tree point to. It must be called before the
// build, and both lists must keep the order in which the writer filled them.
void ContentLoader::SetExternal(std::vector<Object*> external, std::vector<std::type_index> types) {
    external_ = std::move(external);
    externalTypes_ = std::move(types);
}

// Builds a list of root objects and answers those that could be made; a bad entry is recorded as
// an error and skipped, so the result can be shorter than the input.
std::vector<GameObject*> ContentLoader::Build(const Json& nodes, Transform* parent) {
    std::vector<GameObject*> roots;
    if (!nodes.is_array()) {
        Error("objects", "expected a list of objects");
        return roots;
    }
    // Built suspended, so nothing wakes before its fields are set; a caller that holds its own
    // suspension wakes the trees itself once they are in place.
    const bool callerSuspends = World::Get().suspending();
    {
        World::SuspendScope suspend;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (GameObject* g = CreateNode(nodes[i], parent, "objects[" + std::to_string(i) + "]"))
                roots.push_back(g);
        // Fields last, so references to objects later in the file resolve.
        for (auto& p : pending_)
            ApplyFields(p);
        // Emptied so that another build with this loader does not apply these fields again. The
        // ids stay, so later builds can still refer to objects made here.
        pending_.clear();
    }
    // Waking waits until the scope above has ended and every root has its fields, because a woken
    // root may look at its neighbours.
    if (!callerSuspends)
        for (GameObject* g : roots)
            World::Get().Resume(g);
    return roots;
}

// The same two passes for a single root. When called for a template instance the outer build is
// already suspended, so nothing wakes here, and the template's own fields are applied before the
// outer file's overrides, which is what lets the overrides win.
GameObject* ContentLoader::BuildOne(const Json& node, Transform* parent) {
    const bool callerSuspends = World::Get().suspending();
    GameObject* g = nullptr;
    {
        World::SuspendScope suspend;
        g = CreateNode(node, parent, "object");
        for (auto& p : pending_)
            ApplyFields(p);
        pending_.clear();
    }
    if (g && !callerSuspends) World::Get().Resume(g);
    return g;
}

// Makes one object and, by recursion, its children, and queues field values in pending_ instead of
// applying them. Null means nothing was made for this node; problems in single keys are recorded
// and the object is still returned.
GameObject* ContentLoader::CreateNode(const Json& node, Transform* parent, const std::string& where) {
    if (!node.is_object()) {
        Error(where, "expected an object");
        return nullptr;
    }
    // Objects nest through children and templates alike; past the limit the rest is dropped
    // (a deeper tree is a broken file, and building it would exhaust the stack).
    static int depth = 0;
    if (depth >= kMaxNesting) {
        Error(where, "objects nested deeper than " + std::to_string(kMaxNesting) + "; the rest is left out");
        return nullptr;
    }
    // Lowers the count on each way out, including the early returns below. The count is static, so
    // it also spans the separate loaders used for templates: an instance at depth 3 builds its
    // template's root at depth 4.
    struct Deeper {
        Deeper() { ++depth; }
        ~Deeper() { --depth; }
    } deeper;
    GameObject* g = nullptr;
    bool isInstance = node.contains("template");
    if (isInstance) {
        const Json& t = node["template"];
        std::string path = t.is_string() ? t.get<std::string>() : "";
        // A template value that is not a string leaves path empty, which finds nothing and ends in
        // the error below. Load also builds the template the first time, which puts its JSON into
        // the store.
        auto* source = dynamic_cast<GameObject*>(Assets::Load(path));
        const Json* json = source ? Assets::TemplateSource(source) : nullptr;
        if (!json) {
            Error(where + ".template", "no template at '" + path + "'");
            return nullptr;
        }
        // An instance is built from the template's JSON by a loader of its own, so ids inside the
        // template are separate from this file's: both may use id 1, and neither can refer to the
        // other's.
        ContentLoader nested(path);
        g = nested.BuildOne(*json, parent);
        // The nested loader reports nothing by itself. Its messages already carry the template's
        // path, so they are passed on unchanged.
        errors_.insert(errors_.end(), nested.errors_.begin(), nested.errors_.end());
        for (auto& what : nested.leftOut_)
            LeaveOut(what);
        if (!g) return nullptr;
    } else {
        std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>()
                                                                             : "GameObject";
        std::unique_ptr<Transform> t;
        if (auto it = node.find("transform"); it != node.end()) {
            std::string type = it->is_object() && it->contains("type") && (*it)["type"].is_string()
                                   ? (*it)["type"].get<std::string>()
                                   : "Transform";
            if (type != "Transform") {
                const TypeInfo* info = TypeRegistry::Find(type);
                std::unique_ptr<Object> o = info ? info->create() : nullptr;
                // Ownership is released only once the cast has succeeded; an object of another
                // type is freed by o, and the node falls back to a plain Transform below.
                if (auto* tt = dynamic_cast<Transform*>(o.get())) {
                    o.release();
                    t.reset(tt);
                } else {
                    Error(where + ".transform", "unknown transform type '" + type + "'");
                }
            }
        }
        if (!t) t = std::make_unique<Transform>();
        // The raw pointer is taken before the move, because the queued fields need it after the
        // object has taken ownership.
        Transform* tr = t.get();
        g = GameObject::CreateInternal(std::move(name), std::move(t), parent);
        if (auto it = node.find("transform"); it != node.end() && it->is_object()) {
            Json fields = *it;
            // "type" has done its work, and left in place it would reach the check for unknown
            // fields.
            fields.erase("type");
            pending_.push_back({tr, std::move(fields), where + ".transform"});
        }
    }
    if (auto it = node.find("id"); it != node.end()) {
        if (it->is_number_integer())
            AddId(it->get<int64_t>(), g, where + ".id");
        else
            Error(where + ".id", "expected an integer");
    }
    // Comes after the "transform" entry is queued, so position, rotation and scale given directly
    // on the node are applied after the values inside "transform".
    ApplyObjectKeys(g, node, where, isInstance);
    if (auto it = node.find("components"); it != node.end()) AddComponents(g, *it, where, isInstance);
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array())
            Error(where + ".children", "expected a list");
        else
            for (size_t i = 0; i < it->size(); ++i)
                CreateNode((*it)[i], g->transform(), where + ".children[" + std::to_string(i) + "]");
    }
    return g;
}

// Applies the keys that belong to the object itself, not to its components. A wrong key or type is
// recorded and the remaining keys still count. "static" and "comment" are accepted, but nothing in
// this loader reads them.
void ContentLoader::ApplyObjectKeys(GameObject* g, const Json& node, const std::string& where,
                                    bool isOverride) {
    static const char* known[] = {"id",       "name",     "active", "tag",       "layer",
                                  "position", "rotation", "scale",  "transform", "components",
                                  "children", "template", "static", "comment"};
    for (auto it = node.begin(); it != node.end(); ++it) {
        bool ok = false;
        for (const char* k : known)
            ok = ok || it.key() == k;
        if (!ok) Error(where + "." + it.key(), "is not a key of an object");
    }
    // A plain object got its name when it was created; an instance was named by its template and
    // is renamed here.
    if (isOverride)
        if (auto it = node.find("name"); it != node.end() && it->is_string())
            g->setName(it->get<std::string>());
    if (auto it = node.find("active"); it != node.end()) {
        // Written straight into the field while the tree is suspended; the state takes part when
        // the tree is resumed.
        if (it->is_boolean())
            g->activeSelf_ = it->get<bool>();
        else
            Error(where + ".active", "expected a bool");
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (it->is_string())
            g->setTag(it->get<std::string>());
        else
            Error(where + ".tag", "expected a string");
    }
    if (auto it = node.find("layer"); it != node.end()) {
        if (it->is_number_integer())
            g->setLayer(it->get<int>());
        else if (it->is_string()) {
            // A negative answer means that no layer has this name. Layers given as numbers skip
            // the lookup.
            int l = Layers::NameToLayer(it->get<std::string>());
            if (l < 0)
                Error(where + ".layer", "unknown layer '" + it->get<std::string>() + "'");
            else
                g->setLayer(l);
        } else
            Error(where + ".layer", "expected a layer name or number");
    }
    // The pose keys are gathered into one entry, so the transform is reflected once for the three
    // of them and the range check afterwards sees the combined result.
    Json pose = Json::object();
    for (const char* k : {"position", "rotation", "scale"})
        if (auto it = node.find(k); it != node.end()) pose[k] = *it;
    if (!pose.empty()) pending_.push_back({g->transform(), std::move(pose), where});
}

// Finds a component for each entry in this order: a type index from a copied tree, then an
// existing component when overriding an instance, then a new one by registered name. An entry that
// yields none is skipped.
void ContentLoader::AddComponents(GameObject* g, const Json& list, const std::string& where,
                                  bool isOverride) {
    if (!list.is_array()) {
        Error(where + ".components", "expected a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        std::string cw = where + ".components[" + std::to_string(i) + "]";
        if (!c.is_object()) {
            Error(cw, "expected an object");
            continue;
        }
        std::unique_ptr<Component> made;
        std::string type = c.contains("type") && c["type"].is_string() ? c["type"].get<std::string>() : "";
        const TypeInfo* info = TypeRegistry::Find(type);
        if (auto it = c.find("$type"); it != c.end() && it->is_number_integer()) {
            // A negative index turns into a huge unsigned number and fails the range test, so it
            // ends in the unknown type error like other bad entries.
            size_t k = it->get<size_t>();
            if (k < externalTypes_.size()) made = World::CreateByType(externalTypes_[k]);
        }
        Component* target = nullptr;
        if (!made && isOverride && info) {
            // The search starts from the front for each entry, so two override entries of one type
            // both land on the first match. The transform is excluded because its values come from
            // the "transform" and pose keys.
            for (auto& existing : g->components())
                if (info->isInstance(*existing) && existing.get() != g->transform()) {
                    target = existing.get();
                    break;
                }
        }
        if (!target && !made) {
            if (!info && NotBuiltYet::HasType(type)) {
                LeaveOut("component type '" + type + "'");
                // The id is remembered so that references to the component resolve quietly to null
                // instead of being reported as errors.
                if (auto it = c.find("id"); it != c.end() && it->is_number_integer())
                    leftOutIds_.insert(it->get<int64_t>());
                continue;
            }
            if (!info || !info->isComponent) {
                Error(cw + ".type", "unknown component type '" + type + "'");
                continue;
            }
            std::unique_ptr<Object> o = info->create();
            // The isComponent test above is what permits the static_cast. The pointer moves from
            // one owner to the other without a gap in which it could leak.
            made.reset(static_cast<Component*>(o.release()));
        }
        if (made) target = g->AttachComponent(std::move(made));
        if (auto it = c.find("id"); it != c.end() && it->is_number_integer())
            AddId(it->get<int64_t>(), target, cw + ".id");
        // Set directly, with no enable or disable callback, since the component has not been woken
        // yet.
        if (auto it = c.find("enabled"); it != c.end() && it->is_boolean())
            target->enabled_ = it->get<bool>();
        // What remains after these keys are removed is taken as the component's own fields, and a
        // leftover key would be checked as a field name.
        Json fields = c;
        for (const char* k : {"type", "$type", "id", "enabled"})
            fields.erase(k);
        pending_.push_back({target, std::move(fields), cw});
    }
}

// Second pass for one queued entry: loads the fields through the target's Reflect, sorts out names
// it did not declare, and collects the errors. The JSON is copied because the Reflector takes it
// by non-const pointer while the entry is const.
void ContentLoader::ApplyFields(const PendingFields& p) {
    Json fields = p.fields;
    Reflector r(Reflector::Mode::Load, &fields, this, context_ + ": " + p.where);
    if (auto* c = dynamic_cast<Component*>(p.target)) {
        // A component's own Reflect may still throw on odd input; that is an error of this
        // entry, and the rest of the file goes on loading.
        try {
            c->Reflect(r);
        } catch (const std::exception& e) {
            errors_.push_back(context_ + ": " + p.where + ": " + e.what());
            return;
        }
    }
    // Fields of a known type that come with code still to be built.
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (!r.Declared(it.key()) && NotBuiltYet::HasField(it.key())) {
                LeaveOut("field '" + it.key() + "'");
                r.Ignore(it.key());
            }
    r.CheckUnknown();
    for (auto& e : r.errors())
        errors_.push_back(e);
    if (auto* t = dynamic_cast<Transform*>(p.target)) RefuseFarPose(*t, p.where);
}

// Resets the whole local pose if a single number in it is bad: a NaN in scale.x also sends
// position and rotation back to their defaults. The parent still applies, so the object ends at
// its parent's origin.
void ContentLoader::RefuseFarPose(Transform& t, const std::string& where) {
    auto finite = [](float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; };
    const Vec3& at = t.localPosition();
    const Vec3& scale = t.localScale();
    const Quat& turn = t.localRotation();
    bool ok = true;
    for (int i = 0; i < 3; ++i)
        ok = ok && finite(at[i], kWorldLimit) && finite(scale[i], kWorldLimit);
    for (int i = 0; i < 4; ++i)
        ok = ok && finite(turn[i], 2.f);
    if (ok) return;
    errors_.push_back(context_ + ": " + where + " (" + t.gameObject()->name() +
                      "): a position, rotation or scale that is not finite or lies beyond " +
                      std::to_string(static_cast<int>(kWorldLimit)) + " m; the object stays at its origin");
    t.setLocalPosition(Vec3(0));
    t.setLocalRotation(Quat(1, 0, 0, 0));
    t.setLocalScale(Vec3(1));
}

// Accepts 7 or {"ref": 7} for an object in this file, {"ext": 0} for a live object outside a
// copied tree, and "a/b" or {"asset": "a/b"} for content. Null with error left empty means that
// the target was deliberately left out and the field simply stays without it.
Object* ContentLoader::ResolveObject(const Json& v, std::string& error) {
    // Every shape is checked before it is read: a malformed reference is an error of its field,
    // never an exception out of the load.
    const Json* id = v.is_number_integer() ? &v : nullptr;
    if (v.is_object() && v.contains("ref")) {
        id = &v["ref"];
        if (!id->is_number_integer()) {
            error = "expected an object id in \"ref\"";
            return nullptr;
        }
    }
    if (id) {
        auto it = ids_.find(id->get<int64_t>());
        if (it == ids_.end()) {
            if (!leftOutIds_.count(id->get<int64_t>()))
                error = "no object with id " + std::to_string(id->get<int64_t>()) + " in this file";
            return nullptr;
        }
        return it->second;
    }
    if (v.is_object() && v.contains("ext")) {
        const Json& ext = v["ext"];
        // The unsigned test comes first, so a negative or non-numeric index is refused before it
        // is converted.
        if (ext.is_number_unsigned() && ext.get<size_t>() < external_.size() && external_[ext.get<size_t>()])
            return external_[ext.get<size_t>()];
        error = "the referenced object is gone";
        return nullptr;
    }
    std::string path;
    if (v.is_string())
        path = v.get<std::string>();
    else if (v.is_object() && v.contains("asset") && v["asset"].is_string())
        path = v["asset"].get<std::string>();
    if (path.empty()) {
        error = "expected an object id or a content path";
        return nullptr;
    }
    Object* o = Assets::Load(path);
    // LeftOut has to be asked after Load, because it is the load that records the path as left
    // out.
    if (!o && !Assets::LeftOut(path)) error = "no content at '" + path + "'";
    return o;
}

// Loading does not write references, so this side of the interface answers JSON null.
Json ContentLoader::WriteObject(const Object*) {
    return nullptr;
}

// ---------------------------------------------------------------- ContentWriter

void ContentWriter::Number(GameObject* g) {
    // Numbers an object, then its components, then its children: if a root with two components
    // gets n, they get n+1 and n+2, and its first child gets n+3.
    ids_[g] = next_++;
    for (auto& c : g->components())
        ids_[c.get()] = next_++;
    for (int i = 0; i < g->transform()->childCount(); ++i)
        Number(g->transform()->GetChild(i)->gameObject());
}

Json ContentWriter::Write(GameObject* root) {
    // The whole tree is numbered before anything is written, so a field can refer to an object
    // that is written later.
    Number(root);
    return WriteNode(root);
}

// Writes the layout CreateNode reads. A plain Transform puts its fields directly on the node,
// while another transform type gets a "transform" entry with its type name.
Json ContentWriter::WriteNode(GameObject* g) {
    Json n = Json::object();
    n["id"] = ids_[g];
    n["name"] = g->name();
    n["active"] = g->activeSelf();
    n["tag"] = g->tag();
    n["layer"] = g->layer();
    Transform* t = g->transform();
    std::string ttype = t->TypeName();
    if (ttype != "Transform") {
        Json tf = Json::object();
        tf["type"] = ttype;
        Reflector r(Reflector::Mode::Save, &tf, this);
        t->Reflect(r);
        n["transform"] = std::move(tf);
    } else {
        Reflector r(Reflector::Mode::Save, &n, this);
        t->Reflect(r);
    }
    Json comps = Json::array();
    for (auto& c : g->components()) {
        if (c.get() == t) continue;
        Json cj = Json::object();
        cj["id"] = ids_[c.get()];
        // Applied to a reference to a polymorphic class, typeid gives the component's real type
        // and not Component.
        const Component& component = *c;
        if (TypeRegistry::Find(typeid(component))) {
            cj["type"] = c->TypeName();
        } else {
            // Unregistered types have no name to look up, so the index into types stands in: the
            // first gets 0, the next 1. The index is taken before the append and is valid only
            // together with this writer's list.
            cj["$type"] = types.size();
            types.emplace_back(typeid(component));
        }
        cj["enabled"] = c->enabled();
        Reflector r(Reflector::Mode::Save, &cj, this);
        c->Reflect(r);
        comps.push_back(std::move(cj));
    }
    n["components"] = std::move(comps);
    Json kids = Json::array();
    for (int i = 0; i < t->childCount(); ++i)
        kids.push_back(WriteNode(t->GetChild(i)->gameObject()));
    n["children"] = std::move(kids);
    return n;
}

// The order matters. An object inside the tree is written as its id, so the copy refers to its own
// part and not to the original's. Assets follow as paths, and other objects are kept as pointers
// in external, with their index in the JSON.
Json ContentWriter::WriteObject(const Object* o) {
    if (!o) return nullptr;
    if (auto it = ids_.find(o); it != ids_.end()) return it->second;
    if (const std::string* path = Assets::PathOf(o)) return *path;
    Json j = Json::object();
    j["ext"] = external.size();
    external.push_back(const_cast<Object*>(o));
    return j;
}

// ---------------------------------------------------------------- Assets

namespace {
// byPath and pathOf are two directions of one mapping and must change together. Template roots
// appear there but not in owned, since they are built into the template scene. In missing, the
// presence of the key is what counts, not the value.
struct AssetStore {
    std::unordered_map<std::string, std::unique_ptr<Object>> owned;  // data assets and module kinds
    std::unordered_map<std::string, Object*> byPath;
    std::unordered_map<const Object*, std::string> pathOf;
    std::unordered_map<const GameObject*, Json> templateJson;
    std::vector<std::pair<std::string, Assets::Loader>> loaders;
    std::unordered_map<std::string, bool> missing;
    std::unordered_set<std::string> leftOut;  // data assets of a type not built yet
    // Templates being built, outermost first: a template met again while it is built is a cycle.
    std::vector<std::string> building;
};
AssetStore& Store() {
    static AssetStore s;
    return s;
}
}  // namespace

void Assets::RegisterLoader(const std::string& extension, Loader loader) {
    Store().loaders.emplace_back(extension, std::move(loader));
}

const std::string* Assets::PathOf(const Object* asset) {
    auto it = Store().pathOf.find(asset);
    return it == Store().pathOf.end() ? nullptr : &it->second;
}

bool Assets::LeftOut(const std::string& path) {
    return Store().leftOut.count(path) > 0;
}

// The pointer stays valid while more templates are loaded, because an unordered_map does not move
// its elements when it grows. CreateNode depends on this when a template's JSON brings in further
// templates.
const Json* Assets::TemplateSource(const GameObject* root) {
    auto it = Store().templateJson.find(root);
    return it == Store().templateJson.end() ? nullptr : &it->second;
}

// Answers from the store first, including remembered failures, so a bad path is reported once and
// not read again until the store changes. A path that names a file exactly is read as JSON;
// otherwise the registered loaders are tried with their extensions.
Object* Assets::Load(const std::string& path) {
    AssetStore& s = Store();
    if (auto it = s.byPath.find(path); it != s.byPath.end()) return it->second;
    if (s.missing.count(path)) return nullptr;

    if (Content::Locate(path)) {
        std::string error;
        auto j = Content::ReadJson(path, error);
        if (!j || !j->is_object()) {
            Errors::Report("content", error.empty() ? path + ": expected a JSON object" : error);
            s.missing[path] = true;
            return nullptr;
        }
        if (j->contains("objects")) {
            // A template: its root is built once into the template store and never lives.
            const Json& objects = (*j)["objects"];
            if (!objects.is_array() || objects.size() != 1) {
                Errors::Report("content", path + ": a template holds exactly one root object");
                s.missing[path] = true;
                return nullptr;
            }
            if (std::find(s.building.begin(), s.building.end(), path) != s.building.end()) {
                std::string chain;
                for (const std::string& p : s.building)
                    chain += p + " -> ";
                Errors::Report("content", path + ": templates include each other: " + chain + path);
                // Not marked as missing, because an outer build of this same path is still running
                // and decides the outcome. If A holds B and B holds A, the list is A, B when A is
                // met again, and the message shows A -> B -> A.
                return nullptr;
            }
            GameObject* root = nullptr;
            {
                s.building.push_back(path);
                // Removes the path when the block ends, by an exception too; a path left behind
                // would make the next load look like a cycle.
                struct Pop {
                    std::vector<std::string>& list;
                    ~Pop() { list.pop_back(); }
                } pop{s.building};
                SceneManager::TargetScope target(SceneManager::TemplateScene());
                // With the suspension held here, BuildOne does not resume the root, so the
                // template's components stay asleep.
                World::SuspendScope suspend;
                ContentLoader loader(path);
                root = loader.BuildOne(objects[0], nullptr);
                loader.ReportErrors();
                loader.ReportNotBuiltYet();
            }
            if (!root) {
                s.missing[path] = true;
                return nullptr;
            }
            s.byPath[path] = root;
            s.pathOf[root] = path;
            // Instances are made from this JSON and not from the built root, so changing the root
            // afterwards does not change later instances.
            s.templateJson[root] = objects[0];
            return root;
        }
        std::string type =
            j->contains("type") && (*j)["type"].is_string() ? (*j)["type"].get<std::string>() : "";
        const TypeInfo* info = TypeRegistry::Find(type);
        if (!info && NotBuiltYet::HasType(type)) {
            SayNotBuiltYet(path + ": data asset type '" + type + "'");
            s.missing[path] = true;
            // Being in both sets makes later loads answer null at once and lets ResolveObject tell
            // this case from a missing file.
            s.leftOut.insert(path);
            return nullptr;
        }
        if (!info || !info->isDataAsset) {
            Errors::Report("content", path + ": field 'type': unknown data asset type '" + type + "'");
            s.missing[path] = true;
            return nullptr;
        }
        std::unique_ptr<Object> o = info->create();
        auto* asset = dynamic_cast<DataAsset*>(o.get());
        if (!asset) {
            Errors::Report("content", path + ": '" + type + "' is not a data asset");
            s.missing[path] = true;
            return nullptr;
        }
        asset->path_ = path;
        asset->setName(std::filesystem::path(path).filename().string());
        Object* raw = o.get();
        // Registered before its fields load, so assets that refer to each other resolve.
        s.byPath[path] = raw;
        s.pathOf[raw] = path;
        s.owned[path] = std::move(o);
        Json fields = *j;
        fields.erase("type");
        // Serves to resolve references. It has built no objects, so a data asset can refer to
        // content by path but not by object id.
        ContentLoader resolver(path);
        Reflector r(Reflector::Mode::Load, &fields, &resolver, path);
        asset->Reflect(r);
        r.CheckUnknown();
        for (auto& e : r.errors())
            Errors::Report("content", e);
        // Runs once the asset's own fields are in. When A and B refer to each other and A loads
        // first, B finishes its OnLoaded before A does, so OnLoaded cannot count on a referenced
        // asset being complete.
        asset->OnLoaded();
        return raw;
    }
    // Loaders are tried in the order of registration, and one that answers null passes the path on
    // to the next. A loader must not register another one during its call, since that could move
    // the list being walked.
    for (auto& [ext, loader] : s.loaders) {
        auto file = Content::Locate(path, ext);
        if (!file) continue;
        std::unique_ptr<Object> o = loader(*file, path);
        if (!o) continue;
        Object* raw = o.get();
        s.byPath[path] = raw;
        s.pathOf[raw] = path;
        s.owned[path] = std::move(o);
        return raw;
    }
    Log::Debug("no content at '", path, "'");
    s.missing[path] = true;
    return nullptr;
}

// Puts an object made in code under a content path, so later loads find it there. The asset is
// taken by value: when it is refused, because the path is already loaded or names a file, it is
// destroyed on return.
Object* Assets::Adopt(const std::string& path, std::unique_ptr<Object> asset) {
    AssetStore& s = Store();
    if (!asset || path.empty()) return nullptr;
    if (s.byPath.count(path) || Content::Locate(path)) {
        Log::Warning("assets: '", path, "' is taken; the new object is not kept");
        return nullptr;
    }
    s.missing.erase(path);
    Object* raw = asset.get();
    s.byPath[path] = raw;
    s.pathOf[raw] = path;
    s.owned[path] = std::move(asset);
    return raw;
}

// Destroys the owned assets, so pointers to them that were handed out earlier become invalid.
// Registered loaders are kept, and failed paths get another try. Template roots are forgotten here
// but not destroyed.
void Assets::Clear() {
    AssetStore& s = Store();
    s.owned.clear();
    s.byPath.clear();
    s.pathOf.clear();
    s.templateJson.clear();
    s.missing.clear();
    s.leftOut.clear();
}

Object* Resources::Load(const std::string& path) {
    return Assets::Load("Resources/" + path);
}

// ---------------------------------------------------------------- Instantiate

namespace {
// Builds a clone and leaves it asleep; both Instantiate functions place it and then resume it, so
// its components wake in the final position.
GameObject* Copy(GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    Json node;
    std::vector<Object*> external;
    std::vector<std::type_index> types;
    if (const Json* source = Assets::TemplateSource(original)) {
        node = *source;
    } else {
        ContentWriter w;
        node = w.Write(original);
        external = std::move(w.external);
        types = std::move(w.types);
    }
    // A copy joins its parent's scene, or the active scene when it has no parent, wherever the
    // original lives.
    Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene();
    SceneManager::TargetScope target(scene);
    World::SuspendScope suspend;
    ContentLoader loader("copy of '" + original->name() + "'");
    loader.SetExternal(std::move(external), std::move(types));
    GameObject* g = loader.BuildOne(node, parent);
    // What a copy leaves out as not built yet, its template's load has said already (a live
    // object never holds such a component).
    loader.ReportErrors();
    // The suffix is added to the original's current name, so copying "Crate(Clone)" gives
    // "Crate(Clone)(Clone)".
    if (g) g->setName(original->name() + "(Clone)");
    return g;
}
}  // namespace

// With worldPositionStays the original's world position and rotation are put back after parenting.
// For a root at x = 5 copied under an unrotated, unscaled parent at x = 2, the copy stays at 5;
// without it the local 5 is kept and the copy ends up at 7. Scale is not adjusted.
GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    Vec3 wp = original ? original->transform()->position() : Vec3(0);
    Quat wr = original ? original->transform()->rotation() : math::kIdentity;
    GameObject* g = Copy(original, parent);
    if (!g) return nullptr;
    if (worldPositionStays) g->transform()->SetPositionAndRotation(wp, wr);
    World::Get().Resume(g);
    return g;
}

GameObject* Instantiate(GameObject* original, const Vec3& position, const Quat& rotation, Transform* parent) {
    GameObject* g = Copy(original, parent);
    if (!g) return nullptr;
    g->transform()->SetPositionAndRotation(position, rotation);
    World::Get().Resume(g);
    return g;
}

namespace detail {
// Finds the component in a copy that corresponds to one in the original. It relies on the copy
// having the same order of children and components, so it must run before either tree is
// rearranged. Null means that no counterpart was found.
Component* MatchingComponent(GameObject* originalRoot, Component* original, GameObject* copy) {
    // Same path of child indices, same component index.
    std::vector<int> path;
    // Indices are collected from the component's object upwards and then walked in reverse. For
    // child 0 of the root's child 2 the list is 0, 2, and the descent takes 2, then 0.
    for (Transform* t = original->transform(); t && t != originalRoot->transform(); t = t->parent())
        path.push_back(t->GetSiblingIndex());
    GameObject* g = copy;
    for (auto it = path.rbegin(); it != path.rend() && g; ++it) {
        Transform* c = g->transform()->GetChild(*it);
        g = c ? c->gameObject() : nullptr;
    }
    if (!g) return nullptr;
    auto& src = original->gameObject()->components();
    for (size_t i = 0; i < src.size(); ++i)
        if (src[i].get() == original && i < g->components().size()) return g->components()[i].get();
    return nullptr;
}
}  // namespace detail

}  // namespace engine
