#include "engine/render/RoomGraph.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Bounds are grown by this much before they are matched with room boxes, so that a wall touches
// the rooms on its faces and a floor slab the storeys on both of its sides. Openings are shrunk
// by as much instead: what stands in a doorway (a door leaf, someone passing) belongs to both of
// its rooms, a room's floor that only reaches the doorway's edge does not.
constexpr float kTouch = 0.05f;
// Openings walked from one camera before giving up and drawing everything.
constexpr int kWalkBudget = 4096;
// Portals narrow the view while it has room for their planes; deeper ones only pass it on.
constexpr int kMaxPlanes = 6 + 4 * 12;

bool Overlaps(const Vec3& amin, const Vec3& amax, const RoomGraph::Box& b) {
    return amin.x <= b.max.x && amax.x >= b.min.x && amin.y <= b.max.y && amax.y >= b.min.y &&
           amin.z <= b.max.z && amax.z >= b.min.z;
}
bool Inside(const Vec3& p, const RoomGraph::Box& b) {
    return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y && p.z >= b.min.z &&
           p.z <= b.max.z;
}

uint64_t NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

}  // namespace

// The volume a walk has looked through so far: the camera's planes and those of each opening
// on the way (normals inward).
struct RoomGraph::View {
    Vec4 planes[kMaxPlanes];
    int count = 0;
    bool Meets(const Box& b) const {
        Vec3 c = (b.min + b.max) * 0.5f, e = (b.max - b.min) * 0.5f;
        for (int i = 0; i < count; ++i) {
            Vec3 n(planes[i]);
            if (glm::dot(n, c) + planes[i].w + glm::dot(glm::abs(n), e) < 0) return false;
        }
        return true;
    }
    Vec3 eye{0};
};

void RoomGraph::Box::Reflect(Reflector& r) {
    r.Field("min", min);
    r.Field("max", max);
}
void RoomGraph::Room::Reflect(Reflector& r) {
    r.Field("name", name);
    r.Field("outside", outside);
    r.Field("boxes", boxes);
}
void RoomGraph::Opening::Reflect(Reflector& r) {
    r.Field("kind", kind);
    r.Field("rooms", rooms);
    r.Field("axis", axis);
    r.Field("box", box);
}
void RoomGraph::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("bounds", bounds);
    r.Field("rooms", rooms);
    r.Field("openings", openings);
    built_ = false;
}

RoomGraph::~RoomGraph() {
    RenderWorld::Remove(this);
}
void RoomGraph::OnEnable() {
    RenderWorld::Add(this);
}
void RoomGraph::OnDisable() {
    RenderWorld::Remove(this);
}

RoomGraph* RoomGraph::Active() {
    const std::vector<RoomGraph*>& all = RenderWorld::roomGraphs();
    return all.empty() ? nullptr : all.back();
}

bool RoomGraph::usable() const {
    if (!built_) Build();
    return usable_;
}

void RoomGraph::Build() const {
    built_ = true;
    usable_ = false;
    serial_ = NextSerial();
    outsideRoom_ = -1;
    roomOpenings_.assign(rooms.size(), {});
    auto fail = [&](const std::string& why) {
        Log::Error("room graph '", gameObject() ? gameObject()->name() : std::string(), "': ", why,
                   "; everything is drawn");
    };
    if (rooms.size() > static_cast<size_t>(RoomSet::kMaxRooms))
        return fail("more than " + std::to_string(RoomSet::kMaxRooms) + " rooms");
    for (size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i].outside) {
            if (outsideRoom_ >= 0) return fail("more than one outside room");
            outsideRoom_ = static_cast<int>(i);
        }
    for (size_t i = 0; i < openings.size(); ++i) {
        const Opening& o = openings[i];
        if (o.rooms.size() != 2 || o.axis < 0 || o.axis > 2)
            return fail("opening " + std::to_string(i) + " needs two rooms and an axis of 0, 1 or 2");
        for (int r : o.rooms)
            if (r < 0 || r >= static_cast<int>(rooms.size()))
                return fail("opening " + std::to_string(i) + " names room " + std::to_string(r) +
                            ", which the graph does not have");
        roomOpenings_[static_cast<size_t>(o.rooms[0])].push_back(static_cast<int>(i));
        if (o.rooms[1] != o.rooms[0])
            roomOpenings_[static_cast<size_t>(o.rooms[1])].push_back(static_cast<int>(i));
    }
    pathRooms_.reserve(64);
    usable_ = true;
}

void RoomGraph::Classify(const Aabb& b, RoomSet& out, bool& always) const {
    out.Clear();
    always = false;
    if (!usable()) {
        always = true;
        return;
    }
    const Vec3 lo = b.min() - Vec3(kTouch), hi = b.max() + Vec3(kTouch);
    const bool beyond = lo.x < bounds.min.x || lo.y < bounds.min.y || lo.z < bounds.min.z ||
                        hi.x > bounds.max.x || hi.y > bounds.max.y || hi.z > bounds.max.z;
    if (beyond) {
        // Out past the level's bounds lies the outside; with no outside room it is drawn always.
        if (outsideRoom_ < 0) {
            always = true;
            return;
        }
        out.Add(outsideRoom_);
    }
    for (size_t i = 0; i < rooms.size(); ++i)
        for (const Box& box : rooms[i].boxes)
            if (Overlaps(lo, hi, box)) {
                out.Add(static_cast<int>(i));
                break;
            }
    for (const Opening& o : openings)
        if (Overlaps(b.min(), b.max(), {o.box.min + Vec3(kTouch), o.box.max - Vec3(kTouch)})) {
            out.Add(o.rooms[0]);
            out.Add(o.rooms[1]);
        }
    always = out.Empty();
}

bool RoomGraph::HasOutside(const RoomSet& visible) const {
    for (size_t i = 0; i < rooms.size() && i < static_cast<size_t>(RoomSet::kMaxRooms); ++i)
        if (rooms[i].outside && visible.Has(static_cast<int>(i))) return true;
    return false;
}

bool RoomGraph::Sees(const Renderer& renderer, const Aabb& b, const RoomSet& visible) const {
    Renderer::RoomCache& cache = renderer.roomCache();
    if (cache.graph != serial_ || !(cache.bounds == b)) {
        Classify(b, cache.rooms, cache.always);
        cache.bounds = b;
        cache.graph = serial_;
    }
    return cache.always || cache.rooms.Meets(visible);
}

bool RoomGraph::VisibleRooms(const Camera& camera, const Camera::Frustum& frustum, RoomSet& out) const {
    out.Clear();
    if (!usable() || camera.orthographic) return false;
    const Vec3 eye = camera.transform()->position();
    // The corners of the near plane lie within this of the eye: each must be in a room or an
    // opening, else the view may start inside a wall and see past it.
    const float halfHeight = camera.nearClipPlane *
                             std::tan(math::Clamp(camera.fieldOfView, 0.01f, 179.f) * 0.5f * math::kDeg2Rad);
    const float reach = halfHeight * std::sqrt(1.f + camera.aspect() * camera.aspect()) + 0.01f;
    for (int corner = -1; corner < 8; ++corner) {
        Vec3 p = eye;
        if (corner >= 0)
            p += Vec3(corner & 1 ? reach : -reach, corner & 2 ? reach : -reach, corner & 4 ? reach : -reach);
        bool found = false;
        for (size_t i = 0; i < rooms.size(); ++i) {
            for (const Box& box : rooms[i].boxes)
                if (Inside(p, box)) {
                    if (rooms[i].outside) return false;
                    out.Add(static_cast<int>(i));
                    found = true;
                    break;
                }
        }
        for (const Opening& o : openings)
            if (Inside(p, o.box)) {
                if (rooms[static_cast<size_t>(o.rooms[0])].outside ||
                    rooms[static_cast<size_t>(o.rooms[1])].outside)
                    return false;
                out.Add(o.rooms[0]);
                out.Add(o.rooms[1]);
                found = true;
            }
        if (!found) return false;
    }
    View view;
    view.eye = eye;
    for (const Vec4& p : frustum.planes)
        view.planes[view.count++] = p;
    RoomSet start = out;
    int budget = kWalkBudget;
    bool overflow = false;
    for (int i = 0; i < static_cast<int>(rooms.size()) && !overflow; ++i)
        if (start.Has(i)) {
            pathRooms_.clear();
            Walk(i, view, out, budget, overflow);
        }
    if (overflow) {
        out.Clear();
        return false;
    }
    return true;
}

void RoomGraph::Walk(int room, View& view, RoomSet& out, int& budget, bool& overflow) const {
    pathRooms_.push_back(room);
    for (int index : roomOpenings_[static_cast<size_t>(room)]) {
        if (overflow) break;
        const Opening& o = openings[static_cast<size_t>(index)];
        const bool intoHigh = o.rooms[0] == room;
        const int next = intoHigh ? o.rooms[1] : o.rooms[0];
        if (std::find(pathRooms_.begin(), pathRooms_.end(), next) != pathRooms_.end()) continue;
        // The face on the far side: the camera must be on this side of it to look through.
        const int a = o.axis;
        const float face = intoHigh ? o.box.max[a] : o.box.min[a];
        const float gap = intoHigh ? face - view.eye[a] : view.eye[a] - face;
        if (gap <= 0.001f) continue;
        if (!view.Meets(o.box)) continue;
        if (--budget < 0) {
            overflow = true;
            break;
        }
        out.Add(next);
        // Narrow the view to the face's rectangle, grown a little, unless the eye is too close
        // to it for the planes to be sound or there is no room left for them.
        const int saved = view.count;
        if (gap >= 0.05f && view.count + 4 <= kMaxPlanes) {
            const int u = (a + 1) % 3, v = (a + 2) % 3;
            const float g = 0.01f;
            Vec3 corners[4];
            for (int k = 0; k < 4; ++k) {
                Vec3 c{0};
                c[a] = face;
                c[u] = (k == 1 || k == 2) ? o.box.max[u] + g : o.box.min[u] - g;
                c[v] = (k >= 2) ? o.box.max[v] + g : o.box.min[v] - g;
                corners[k] = c;
            }
            Vec3 centre = (corners[0] + corners[2]) * 0.5f;
            for (int k = 0; k < 4; ++k) {
                Vec3 n = glm::cross(corners[k] - view.eye, corners[(k + 1) % 4] - view.eye);
                if (glm::dot(n, centre - view.eye) < 0) n = -n;
                view.planes[view.count++] = Vec4(n, -glm::dot(n, view.eye));
            }
        }
        Walk(next, view, out, budget, overflow);
        view.count = saved;
    }
    pathRooms_.pop_back();
}

}  // namespace engine
