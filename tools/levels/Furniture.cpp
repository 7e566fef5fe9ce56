/*
 * Builds the scene objects for a level's furniture as JSON: ordinary props, closets and toy boxes
 * to hide in, and the objects used by quests. Each builder makes a root at its place on the cell
 * grid, hangs visible parts, colliders and components on it and returns it, and the group methods
 * collect the results. Heights are measured upwards from the root, so a part of height h that
 * stands on the floor is centred at h / 2. Components point to other objects by id, and a child is
 * finished before it is added to its parent.
 */
#include "tools/levels/SceneGenerator.h"

#include <algorithm>

namespace levelgen::detail {

// The number in a prop's name counts within one storey, because props of other storeys are skipped
// before i goes up. A letter without a kind in the palette throws from at().
Json SceneGenerator::Props(int s) {
    Json g = Group("Props");
    int i = 0;
    for (const PropGroup& p : L_.props) {
        if (p.storey != s) continue;
        const PropKind& k = P_.props.at(p.letter);
        Add(g, Prop(k, s, p.cells, i++));
    }
    return g;
}

Json SceneGenerator::Prop(const PropKind& k, int s, const Rect& r, int index) {
    // The inset is taken off both sides. Three columns of size 1 with an inset of 0.1 give a width
    // of 2.8.
    double w = r.Columns() * cs_ - 2 * k.inset, d = r.Rows() * cs_ - 2 * k.inset;
    Vec base = RectCentre(s, r, 0);
    std::string name = k.name + " " + std::to_string(index);
    Json root = B_.Object(name, base);
    Layer(root, k.breakable ? v::kLayerBreakable : v::kLayerObstacle);
    if (k.breakable) {
        root["tag"] = K(v::kTagBreakable);
        Json b = B_.Component(v::kBreakable);
        b[K(v::kBreakableSound)] = 0;
        AddComponent(root, b);
    } else {
        Static(root);
    }
    // One collider over the whole thing keeps the bake and the physics simple; a breakable
    // prop carries it itself, where the weapons' rays find its tag.
    if (k.breakable) {
        Json box = B_.Component(v::kBoxCollider);
        box[K(v::kBoxColliderCenter)] = SceneBuilder::V(0, k.height / 2, 0);
        box[K(v::kBoxColliderSize)] = SceneBuilder::V(w, k.height, d);
        AddComponent(root, box);
    } else {
        // The size is given to this child and not to the root, because the visible parts hang
        // under the root and would be stretched with it.
        Json body = B_.Object("Collider", {0, k.height / 2, 0}, {}, {w, k.height, d});
        Layer(body, v::kLayerObstacle);
        B_.AddBoxCollider(body);
        B_.AddNavGeometry(body, false);
        Add(root, body);
    }
    // In a house the armchairs rock (their parts hang under a rocker that turns while the
    // collider stays put) and the crates take a random pale tint each.
    const bool house = P_.kind == "house";
    const bool rocks = house && k.letter == 'r';
    const bool tinted = house && k.letter == 'c';
    Json rocker;
    if (rocks) {
        rocker = B_.Object("Rocker", {0, 0, 0});
        AddComponent(rocker, B_.Component(v::kChairOscillation));
    }
    // Parts are only for show and get no collider. They go under the rocker when the prop rocks,
    // so they turn with it, and straight under the root otherwise.
    auto part = [&](const std::string& n, std::string_view mesh, const Vec& pos, const Vec& size,
                    const Color& c) {
        Json x = B_.Primitive(n, mesh, pos, size, c);
        Layer(x, k.breakable ? v::kLayerBreakable : v::kLayerObstacle);
        if (tinted) {
            // The fixed colour is taken off the renderer so that the tint is left to the modifier
            // component.
            for (Json& comp : x["components"])
                if (comp["type"] == K(v::kMeshRenderer)) comp.erase(K(v::kMeshRendererColor));
            AddComponent(x, B_.Component(v::kMaterialModifier));
        }
        Add(rocks ? rocker : root, x);
    };
    Color dark{k.color.r * 0.7, k.color.g * 0.7, k.color.b * 0.7};
    if (k.shape == "table") {
        // For a table 0.75 high the top is centred at 0.72 and fills 0.69 to 0.75. The legs are
        // 0.69 tall, so they end exactly at its underside.
        part("Top", v::kMeshCube, {0, k.height - 0.03, 0}, {w, 0.06, d}, k.color);
        // Measured to the middle of a leg 0.06 thick, which leaves its outer face 0.03 inside the
        // edge of the top.
        double lx = w / 2 - 0.06, lz = d / 2 - 0.06;
        int leg = 0;
        for (double sx : {-1.0, 1.0})
            for (double sz : {-1.0, 1.0})
                part("Leg " + std::to_string(leg++), v::kMeshCube, {sx * lx, (k.height - 0.06) / 2, sz * lz},
                     {0.06, k.height - 0.06, 0.06}, dark);
    } else if (k.shape == "cylinder") {
        part("Body", v::kMeshCylinder, {0, k.height / 2, 0}, {w, k.height, d}, k.color);
    } else if (k.shape == "plant") {
        part("Pot", v::kMeshCylinder, {0, 0.2, 0}, {w * 0.7, 0.4, d * 0.7}, {0.55, 0.35, 0.25});
        // The leaves fill the space from the pot's rim at 0.4 up to the full height, so a plant
        // has to be taller than 0.4.
        part("Leaves", v::kMeshSphere, {0, 0.4 + (k.height - 0.4) / 2, 0}, {w, k.height - 0.4, d}, k.color);
    } else if (k.shape == "shelf") {
        part("Frame", v::kMeshCube, {0, k.height / 2, 0}, {w, k.height, d}, dark);
        // A shelf 2.0 high gets 4 boards, at 0.3, 0.83, 1.37 and 1.9. The minimum of two gives a
        // low shelf a bottom and a top board.
        int boards = std::max(2, static_cast<int>(k.height / 0.45));
        for (int b = 0; b < boards; ++b) {
            double y = 0.3 + b * (k.height - 0.4) / std::max(1, boards - 1);
            // The frame is a solid block, so the goods stick out 0.01 at each end to be seen. The
            // colours vary with the board number and repeat after six.
            part("Goods " + std::to_string(b), v::kMeshCube, {0, y, 0}, {w + 0.02, 0.22, d * 0.8},
                 {0.3 + 0.15 * (b % 3), 0.35 + 0.1 * ((b + 1) % 3), 0.45 + 0.1 * (b % 2)});
        }
    } else {
        // Any shape name not handled above becomes a plain box that fills the collider.
        part("Body", v::kMeshCube, {0, k.height / 2, 0}, {w, k.height, d}, k.color);
    }
    if (rocks) {
        // The shadow rocks along with the chair but lies flat on the floor all the while.
        Json shadow = B_.Primitive("Shadow", v::kMeshCylinder, {0, 0.01, 0}, {w * 1.1, 0.002, d * 1.1},
                                   {0, 0, 0}, v::kMaterialBlobShadow);
        for (Json& comp : shadow["components"])
            if (comp["type"] == K(v::kMeshRenderer))
                comp[K(v::kMeshRendererColor)] = SceneBuilder::Rgba({0, 0, 0}, 0.3);
        AddComponent(shadow, B_.Component(v::kQuaternionIdentity));
        Add(rocker, shadow);
        // The rocker joins the root after its parts and the shadow are in it; parts added to the
        // local object later would not reach the root.
        Add(root, rocker);
    }
    if (k.breakable) MakePieces(root);
    return root;
}

// Closets and toy boxes share one counter, so a closet, a toy box and a closet are numbered 0, 1
// and 2.
Json SceneGenerator::HidingSpots() {
    Json g = Group("HidingSpots");
    int i = 0;
    for (const HidingSpot& h : L_.hidingSpots)
        Add(g, h.toyBox ? ToyBox(h, i++) : Closet(h, i++));
    return g;
}

// One thin wall of a hiding place. Every wall has its own collider and navigation geometry,
// because a single box round the whole would fill the space where the player hides.
Json SceneGenerator::Shell(const std::string& name, const Vec& pos, const Vec& size, const Color& c) {
    Json x = B_.Primitive(name, v::kMeshCube, pos, size, c);
    Layer(x, v::kLayerObstacle);
    B_.AddBoxCollider(x);
    B_.AddNavGeometry(x, false);
    return x;
}

Json SceneGenerator::Closet(const HidingSpot& h, int index) {
    double s = cs_ * 0.9, half = s / 2, tall = 2.1;
    Color wood{0.5, 0.33, 0.2};
    Json root = B_.Object("Closet " + std::to_string(index), CellCentre(h.cell), {0, Yaw(h.facing), 0});
    // The centre is moved in by half the wall's thickness of 0.04, so the outer face lies exactly
    // on the edge of the footprint.
    Add(root, Shell("Back", {0, tall / 2, -half + 0.02}, {s, tall, 0.04}, wood));
    Add(root, Shell("Left", {-half + 0.02, tall / 2, 0}, {0.04, tall, s}, wood));
    Add(root, Shell("Right", {half - 0.02, tall / 2, 0}, {0.04, tall, s}, wood));
    Add(root, Shell("Top", {0, tall - 0.02, 0}, {s, 0.04, s}, wood));
    // Each rotor stands on a front corner as the hinge, and sign points its leaf towards the
    // middle. With a cell of 1, half is 0.45 and a leaf is 0.46 wide: the left one covers -0.455
    // to 0.005 and the right one -0.005 to 0.455, an overlap of 0.01.
    auto rotor = [&](const std::string& name, double x, double sign) {
        Json r = B_.Object(name, {x, 0, half});
        Layer(r, v::kLayerDoor);
        // The two leaves overlap a little at the middle: a bot's search ray aimed at a player
        // hidden dead centre must not pass between them.
        Json leaf = B_.Primitive("Leaf", v::kMeshCube, {sign * half / 2, tall / 2, 0},
                                 {half + 0.01, tall - 0.06, 0.04}, {0.62, 0.42, 0.26});
        Layer(leaf, v::kLayerDoor);
        // The leaves get a collider but no navigation geometry, unlike the fixed walls.
        B_.AddBoxCollider(leaf);
        Add(r, leaf);
        return r;
    };
    Json a = rotor("RotorA", -half, 1);
    Json b = rotor("RotorB", half, -1);
    Json c = B_.Component(v::kCloset);
    c[K(v::kClosetRotorA)] = SceneBuilder::IdOf(a);
    c[K(v::kClosetRotorB)] = SceneBuilder::IdOf(b);
    AddComponent(root, c);
    Add(root, a);
    Add(root, b);
    return root;
}

Json SceneGenerator::ToyBox(const HidingSpot& h, int index) {
    double s = cs_ * 0.9, half = s / 2, tall = 0.7;
    Color paint{0.25, 0.5, 0.85};
    Json root = B_.Object("ToyBox " + std::to_string(index), CellCentre(h.cell), {0, Yaw(h.facing), 0});
    Add(root, Shell("Back", {0, tall / 2, -half + 0.02}, {s, tall, 0.04}, paint));
    Add(root, Shell("Front", {0, tall / 2, half - 0.02}, {s, tall, 0.04}, paint));
    Add(root, Shell("Left", {-half + 0.02, tall / 2, 0}, {0.04, tall, s}, {0.9, 0.3, 0.3}));
    Add(root, Shell("Right", {half - 0.02, tall / 2, 0}, {0.04, tall, s}, {0.9, 0.3, 0.3}));
    // The hinge runs along the top of the back wall. The lid hangs half a box forward of it, so
    // turning the rotor lifts the front edge, and when closed it rests on the walls from 0.70 to
    // 0.74.
    Json r = B_.Object("Rotor", {0, tall, -half});
    Layer(r, v::kLayerDoor);
    Json lid = B_.Primitive("Lid", v::kMeshCube, {0, 0.02, half}, {s, 0.04, s}, {0.95, 0.8, 0.2});
    Layer(lid, v::kLayerDoor);
    B_.AddBoxCollider(lid);
    Add(r, lid);
    Json c = B_.Component(v::kToyBox);
    c[K(v::kToyBoxRotor)] = SceneBuilder::IdOf(r);
    AddComponent(root, c);
    Add(root, r);
    return root;
}

// Hangs a radar marker under the item, with an arrow and a light picture in the given colour.
void SceneGenerator::MinimapMarker(Json& item, const Color& color) {
    // Laid flat, facing up at the radar cameras; the arrow keeps this turn on top of its own.
    Json marker = B_.Object("MinimapMarker", {0, 0.2, 0}, {90, 0, 0});
    auto sprite = [&](std::string_view name, std::string_view picture, double size) {
        Json s = B_.Object(name, {}, {}, {size, size, size});
        Layer(s, v::kLayerMinimap);
        // Both pictures start switched off. The component that knows their ids sits on the marker
        // above them, which stays active.
        s["active"] = false;
        Json r = B_.Component(v::kSpriteRenderer);
        r[K(v::kSpriteRendererSprite)] = K(picture);
        r[K(v::kSpriteRendererColor)] = SceneBuilder::Rgba(color);
        AddComponent(s, r);
        return s;
    };
    Json arrow = sprite("Arrow", v::kPictureMinimapArrow, 5);
    Json light = sprite("Light", v::kPictureMinimapLight, 5);
    Json c = B_.Component(v::kMinimapItem);
    c[K(v::kMinimapItemArrow)] = SceneBuilder::IdOf(arrow);
    c[K(v::kMinimapItemLight)] = SceneBuilder::IdOf(light);
    AddComponent(marker, c);
    // An outlined item is outlined in the world view; on the radar its marker is enough, and
    // an outline there would cost the radar's picture a mask and two blurs every frame.
    AddComponent(marker, B_.Component(v::kIgnoreOutline));
    Add(marker, arrow);
    Add(marker, light);
    Add(item, marker);
}

Json SceneGenerator::QuestObjects() {
    Json g = Group("QuestObjects");
    int i = 0;
    for (const QuestObject& q : L_.questObjects) {
        const PropKind* under = L_.PropAt(q.cell);
        // An object whose cell holds a prop stands on top of it, as a computer does on a table;
        // with no prop there it stands on the floor.
        double y = under ? under->height : 0;
        Json n = B_.Object(q.kind + " " + std::to_string(i++), CellCentre(q.cell, y));
        auto part = [&](const std::string& name, std::string_view mesh, const Vec& pos, const Vec& size,
                        const Color& c) {
            Json x = B_.Primitive(name, mesh, pos, size, c);
            Layer(x, v::kLayerBreakable);
            Add(n, x);
        };
        // Makes the object breakable as a whole: the tag and one box collider sit on the root, and
        // the parts have no colliders. With an empty quest name it gets no mark, so it can be
        // broken but belongs to no quest.
        auto breakable = [&](int sound, const Vec& size, std::string_view quest) {
            if (!quest.empty()) {
                Json mark = B_.Component(v::kQuestTarget);
                mark[K(v::kQuestTargetQuest)] = std::string(quest);
                AddComponent(n, mark);
            }
            n["tag"] = K(v::kTagBreakable);
            Layer(n, v::kLayerBreakable);
            Json b = B_.Component(v::kBreakable);
            b[K(v::kBreakableSound)] = sound;
            AddComponent(n, b);
            Json box = B_.Component(v::kBoxCollider);
            box[K(v::kBoxColliderCenter)] = SceneBuilder::V(0, size.y / 2, 0);
            box[K(v::kBoxColliderSize)] = SceneBuilder::V(size);
            AddComponent(n, box);
        };
        if (q.kind == "computer") {
            breakable(1, {0.6, 0.5, 0.4}, "DestroyPCQuest");
            part("Base", v::kMeshCube, {0, 0.03, 0}, {0.3, 0.06, 0.2}, {0.2, 0.2, 0.22});
            part("Screen", v::kMeshCube, {0, 0.3, 0}, {0.55, 0.38, 0.05}, {0.1, 0.12, 0.15});
            // Lies directly on the front of the screen, whose face is at 0.025; the glow fills
            // 0.025 to 0.035.
            Json glow = B_.Primitive("Glow", v::kMeshCube, {0, 0.3, 0.03}, {0.5, 0.32, 0.01},
                                     {0.8, 0.95, 1.0}, v::kMaterialComputerScreen);
            Layer(glow, v::kLayerBreakable);
            Json scroll = B_.Component(v::kAutoScrollUV);
            scroll[K(v::kAutoScrollUVSpeed)] = Json::array({0.1, 0.35});
            AddComponent(glow, scroll);
            Add(n, glow);
        } else if (q.kind == "toilet") {
            breakable(1, {0.5, 0.8, 0.7}, "");
            part("Bowl", v::kMeshCylinder, {0, 0.2, 0.05}, {0.45, 0.4, 0.55}, {0.95, 0.95, 0.95});
            part("Tank", v::kMeshCube, {0, 0.55, -0.25}, {0.45, 0.4, 0.18}, {0.95, 0.95, 0.95});
        } else if (q.kind == "plant") {
            breakable(0, {0.5, 1.2, 0.5}, "DestroyPlantQuest");
            part("Pot", v::kMeshCylinder, {0, 0.2, 0}, {0.4, 0.4, 0.4}, {0.7, 0.4, 0.25});
            part("Leaves", v::kMeshSphere, {0, 0.8, 0}, {0.6, 0.8, 0.6}, {0.2, 0.6, 0.25});
        } else if (q.kind == "safe") {
            // The name on the mark is what ties a prop to its quest, so the safe must carry the
            // toilet quest's name, while the toilet above carries none.
            breakable(2, {0.7, 0.8, 0.6}, "DestroyToiletQuest");
            part("Body", v::kMeshCube, {0, 0.4, 0}, {0.7, 0.8, 0.6}, {0.3, 0.32, 0.34});
            part("Dial", v::kMeshCylinder, {0, 0.45, 0.31}, {0.15, 0.02, 0.15}, {0.8, 0.75, 0.3});
        } else {  // crib
            Json crib = B_.Component(v::kCrib);
            AddComponent(n, crib);
            Json zone = B_.Component(v::kBoxCollider);
            // A trigger notices who is inside without blocking them. At 1.2 by 1.2 the zone
            // reaches past the 0.9 by 0.6 bed, so standing beside the crib is enough.
            zone[K(v::kColliderIsTrigger)] = true;
            zone[K(v::kBoxColliderCenter)] = SceneBuilder::V(0, 0.5, 0);
            zone[K(v::kBoxColliderSize)] = SceneBuilder::V(1.2, 1, 1.2);
            AddComponent(n, zone);
            Color pink{0.95, 0.7, 0.8};
            part("Mattress", v::kMeshCube, {0, 0.35, 0}, {0.9, 0.1, 0.6}, {0.95, 0.95, 1.0});
            for (int s = 0; s < 2; ++s) {
                part("Side " + std::to_string(s), v::kMeshCube, {0, 0.45, s ? 0.3 : -0.3}, {0.9, 0.5, 0.04},
                     pink);
                part("End " + std::to_string(s), v::kMeshCube, {s ? 0.45 : -0.45, 0.45, 0}, {0.04, 0.7, 0.6},
                     pink);
            }
        }
        // A crib cannot be broken and needs no pieces. The call comes before the marker is added,
        // so the marker is not yet on the object handed over.
        if (q.kind != "crib") MakePieces(n);
        MinimapMarker(n, {1.0, 0.85, 0.2});
        // The objects a side quest asks for glow (a toilet is only furniture).
        if (q.kind != "toilet") {
            Json outline = B_.Component(v::kOutline);
            Json settings = Json::object();
            settings[K(v::kOutlineColor)] = SceneBuilder::V(1.0, 0.8, 0.2);
            settings[K(v::kOutlineWidth)] = 6;
            settings[K(v::kOutlineIntensity)] = 3;
            outline[K(v::kOutlineSettings)] = settings;
            AddComponent(n, outline);
        }
        Add(g, n);
    }
    return g;
}

}  // namespace levelgen::detail
