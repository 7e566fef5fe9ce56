/*
 * Turns the plan's spawner and prop entries into JSON scene nodes whose cross-references are
 * component or object ids. ShapedSpawners fills a group its caller passes in, while LevelProps
 * makes and returns its own group and hands the two monster kinds to MonsterHole. MakePieces works
 * instead on a node that is already built, wiring its children up as the fragments of a breakable.
 * The builder B_ creates the objects and components, the plan P_ and layout L_ are only queried
 * here, and sizes that must follow the grid are multiples of cs_.
 */
#include "tools/levels/SceneGenerator.h"

// The level's shaped pick-up spawners and its world props (puddles, teleport holes, toilets,
// window scarers, monster holes), from the plan's "spawners" and "levelProps".

namespace levelgen::detail {

// Gives each child of root its own body and box collider, then records the ids on root's breakable
// component. The children must be in place before the call; with none, the piece list is written
// as an empty array.
void SceneGenerator::MakePieces(Json& root) {
    Json pieces = Json::array();
    if (root.contains("children"))
        for (Json& child : root["children"]) {
            Json body = B_.Component(v::kRigidbody);
            // Kinematic bodies are not moved by forces or gravity, so the pieces hold their places
            // until something clears the flag.
            body[K(v::kRigidbodyKinematic)] = true;
            pieces.push_back(body["id"]);
            AddComponent(child, body);
            B_.AddBoxCollider(child);
        }
    // Created before the references are written because its id is needed there, but added to root
    // only after the loop over the children, so the break point gets no body or collider and is
    // not listed as a piece.
    Json point = B_.Object("BreakPoint", {0, 0, 0});
    for (Json& c : root["components"])
        if (c["type"] == v::kBreakable) {
            c[K(v::kBreakablePieces)] = pieces;
            // This is the collider on root itself, not one of those just given to the pieces.
            c[K(v::kBreakableCollider)] = CompId(root, v::kBoxCollider);
            c[K(v::kBreakableBreakingPosition)] = SceneBuilder::IdOf(point);
        }
    Add(root, point);
}

// Each entry becomes one node at its cell's centre, raised by 0.5, with one spawner component. The
// counter runs across all shapes, so the names stay distinct, as in "Spawner 0 line" and "Spawner
// 1 circle".
void SceneGenerator::ShapedSpawners(Json& group) {
    int i = 0;
    for (const SpawnerEntry& e : P_.spawners) {
        const std::string name = "Spawner " + std::to_string(i++) + " " + e.shape;
        Json n = B_.Object(name, CellCentre(e.cell, 0.5));
        Json s;
        if (e.shape == "line") {
            s = B_.Component(v::kLineSpawner);
            Json start = B_.Object("Start", {0, 0, 0});
            Vec a = CellCentre(e.cell, 0.5), b = CellCentre(e.to, 0.5);
            // Both ends are children of the node, which already stands at a, so End holds the
            // difference and not a scene position. With centres (3, 0.5, 4) and (9, 0.5, 4), Start
            // is (0, 0, 0) and End is (6, 0, 0).
            Json end = B_.Object("End", {b.x - a.x, b.y - a.y, b.z - a.z});
            s[K(v::kLineStart)] = SceneBuilder::IdOf(start);
            s[K(v::kLineEnd)] = SceneBuilder::IdOf(end);
            Add(n, start);
            Add(n, end);
        } else if (e.shape == "circleOutline") {
            s = B_.Component(v::kCircleOutlineSpawner);
            s[K(v::kSpawnerRadius)] = e.radius;
            s[K(v::kSpawnerStartAngle)] = e.startAngle;
            s[K(v::kSpawnerMaxAngle)] = e.maxAngle;
        } else if (e.shape == "circle") {
            s = B_.Component(v::kCircleSpawner);
            s[K(v::kSpawnerRadius)] = e.radius;
        } else {
            // Every shape name not matched above ends here. The size has no height, so the area
            // lies flat in XZ.
            s = B_.Component(v::kRectangleSpawner);
            s[K(v::kSpawnerSize)] = SceneBuilder::V(e.sizeX, 0, e.sizeZ);
        }
        s[K(v::kSpawnerAmount)] = e.amount;
        s[K(v::kDirectSpawnerParameter)] = e.parameter;
        AddComponent(n, s);
        Add(group, n);
    }
}

Json SceneGenerator::LevelProps() {
    Json g = Group("LevelProps");
    int i = 0;
    // Attaches a sound source that stays silent on load and returns its id, which the prop's own
    // component stores so that it can refer to the source.
    auto audio = [&](Json& node, std::string_view clip) {
        Json a = B_.Component(v::kAudioSource);
        a[K(v::kAudioSourceClip)] = K(clip);
        a[K(v::kAudioSourcePlayOnAwake)] = false;
        a[K(v::kAudioSourceSpatialBlend)] = 1;
        AddComponent(node, a);
        return a["id"].get<int>();
    };
    for (const LevelPropEntry& e : P_.levelProps) {
        const std::string name = e.kind + " " + std::to_string(i++);
        if (e.kind == "puddle") {
            Json n = B_.Object(name, CellCentre(e.cell));
            // The cylinder is 0.02 high and centred at 0.01, so its underside rests exactly at
            // floor level.
            Json sprite = B_.Primitive("Water", v::kMeshCylinder, {0, 0.01, 0}, {2.2 * cs_, 0.02, 2.2 * cs_},
                                       {0.25, 0.45, 0.75}, v::kMaterialLit);
            Json p = B_.Component(v::kPuddle);
            p[K(v::kPuddleFootprint)] = K(v::kFootprintTemplate);
            p[K(v::kPuddleSprite)] = CompId(sprite, v::kMeshRenderer);
            AddComponent(n, p);
            Add(n, sprite);
            Add(g, n);
        } else if (e.kind == "holes") {
            // Each hole lands its travellers two cells off the partner, outside its area.
            auto landingOf = [&](const CellAt& c) {
                // The first direction that fits wins, in this order. For a hole at column 5, row 7
                // and a step of one column, the landing tried is column 7 with column 6 between.
                // The grid test comes before the cell queries on the landing; the middle cell may
                // be a door, the landing may not.
                for (Dir d : {Dir::South, Dir::North, Dir::East, Dir::West}) {
                    CellAt l{c.storey, c.col + 2 * DirCol(d), c.row + 2 * DirRow(d)};
                    CellAt mid{c.storey, c.col + DirCol(d), c.row + DirRow(d)};
                    if (L_.InGrid(l) && L_.Walkable(l) && L_.Walkable(mid) && L_.KindAt(l) != CellKind::Door)
                        return l;
                }
                // With no fitting direction the hole's own cell is returned, which makes the
                // Landing offset zero.
                return c;
            };
            // Both nodes are held here until the pair is complete, because each hole component
            // stores the id of the other's and the second does not exist while the first is built.
            // The vector keeps copies, so the links are written into its elements before those go
            // into the group.
            std::vector<Json> holes;
            for (const CellAt& c : {e.cell, e.to}) {
                Json n = B_.Object(name + (holes.empty() ? " A" : " B"), CellCentre(c));
                Layer(n, v::kLayerIgnoreRaycast);
                Json zone = B_.Component(v::kBoxCollider);
                zone[K(v::kColliderIsTrigger)] = true;
                zone[K(v::kBoxColliderCenter)] = SceneBuilder::V(0, 1, 0);
                // Centred at height 1 and 2 high, the trigger spans 0 to 2 above the floor. It
                // reaches 0.4 * cs_ from the centre, inside the visible rim's radius of 0.55 *
                // cs_.
                zone[K(v::kBoxColliderSize)] = SceneBuilder::V(0.8 * cs_, 2, 0.8 * cs_);
                AddComponent(n, zone);
                Add(n, B_.Primitive("Rim", v::kMeshCylinder, {0, 0.015, 0}, {1.1 * cs_, 0.03, 1.1 * cs_},
                                    {0.08, 0.06, 0.1}));
                Json centre = B_.Object("Centre", {0, 0, 0});
                Vec at = CellCentre(c), land = CellCentre(landingOf(c));
                Json landing = B_.Object("Landing", {land.x - at.x, 0, land.z - at.z});
                Json h = B_.Component(v::kHole);
                h[K(v::kHoleLanding)] = SceneBuilder::IdOf(landing);
                h[K(v::kHoleCollider)] = zone["id"];
                h[K(v::kHoleCenter)] = SceneBuilder::IdOf(centre);
                h[K(v::kPropAudioSource)] = audio(n, "Sounds/Others/1");
                AddComponent(n, h);
                Add(n, centre);
                Add(n, landing);
                holes.push_back(n);
            }
            // Each points at the other.
            for (size_t k = 0; k < 2; ++k)
                for (Json& c : holes[k]["components"])
                    if (c["type"] == v::kHole) c[K(v::kHoleConnected)] = CompId(holes[1 - k], v::kHole);
            Add(g, holes[0]);
            Add(g, holes[1]);
        } else if (e.kind == "toilet") {
            Json n = B_.Object(name, CellCentre(e.cell));
            Layer(n, v::kLayerObstacle);
            Add(n, B_.Primitive("Bowl", v::kMeshCylinder, {0, 0.2, 0.05}, {0.45, 0.4, 0.55},
                                {0.95, 0.95, 0.95}));
            Add(n,
                B_.Primitive("Tank", v::kMeshCube, {0, 0.55, -0.25}, {0.45, 0.4, 0.18}, {0.95, 0.95, 0.95}));
            Json t = B_.Component(v::kToiletFlush);
            t[K(v::kPropAudioSource)] = audio(n, v::kFlushSound);
            AddComponent(n, t);
            Add(g, n);
        } else if (e.kind == "ambusher" || e.kind == "teaser") {
            Add(g, MonsterHole(e, name));
        } else {  // scarer: a figure that springs up out of the floor by a wall
            Json n = B_.Object(name, CellCentre(e.cell));
            Json figure = B_.Object("Scarer", {0, 0, 0});
            // The figure starts hidden, while the sound source and the scare component sit on the
            // parent node, which stays active.
            figure["active"] = false;
            Json anim = B_.Component(v::kAnimator);
            anim[K(v::kAnimatorController)] = K(v::kScarerController);
            AddComponent(figure, anim);
            Add(figure,
                B_.Primitive("Body", v::kMeshCylinder, {0, 0.9, 0}, {0.5, 1.8, 0.5}, {0.12, 0.1, 0.12}));
            // The body's radius is 0.25 and the eyes reach from z 0.22 to 0.26, so they stand out
            // slightly on the +z side, which is the figure's front.
            Add(figure, B_.Primitive("Eyes", v::kMeshCube, {0, 1.55, 0.24}, {0.3, 0.06, 0.04},
                                     {1.0, 0.1, 0.1}, v::kMaterialEmissive));
            Json w = B_.Component(v::kWindowJumpScare);
            w[K(v::kScarer)] = anim["id"];
            w[K(v::kPropAudioSource)] = audio(n, v::kScareSound);
            AddComponent(n, w);
            Add(n, figure);
            Add(g, n);
        }
    }
    return g;
}

// A monster's hole: the dark pit, its bottom (the hiding spot) well below the floor, a two-leaf
// portal over it, a marker that points it out when the level shows, and for the ambusher the
// peek point and a low wall round it to peek from behind; for the teaser its coin burst (shown when it
// is killed), its gold and its pick-ups.
Json SceneGenerator::MonsterHole(const LevelPropEntry& e, const std::string& name) {
    // Any kind other than "ambusher" is built as a teaser, so the caller passes only those two.
    const bool ambusher = e.kind == "ambusher";
    Json n = B_.Object(name, CellCentre(e.cell));
    Add(n, B_.Primitive("Pit", v::kMeshCylinder, {0, 0.012, 0}, {0.95 * cs_, 0.02, 0.95 * cs_},
                        {0.03, 0.02, 0.04}));
    Json bottom = B_.Object("Bottom", {0, -2.2, 0});
    Add(n, bottom);

    // The leaves hinge on the pit's east and west edges and swing up and over when it opens.
    Json portal = B_.Object("Portal", {0, 0.03, 0});
    Json opener = B_.Component(v::kPortalOpener);
    const double half = 0.5 * cs_;
    for (int side : {-1, 1}) {
        // Each leaf is shifted from its hinge towards the middle by half its width, so turning the
        // hinge swings the leaf about its outer edge. With cs_ at 2, the left hinge is at x -1 and
        // its leaf covers -1 to 0, the right one covers 0 to 1, and they meet over the centre.
        Json hinge = B_.Object(side < 0 ? "Left Leaf" : "Right Leaf", {side * half, 0, 0});
        Add(hinge, B_.Primitive("Leaf", v::kMeshCube, {-side * half / 2, 0, 0}, {half, 0.04, cs_},
                                {0.36, 0.25, 0.16}));
        opener[K(side < 0 ? v::kPortalLeft : v::kPortalRight)] = SceneBuilder::IdOf(hinge);
        Add(portal, hinge);
    }
    const int openerId = opener["id"].get<int>();
    AddComponent(portal, opener);
    Add(n, portal);

    Json marker = B_.Object("Marker", {0, 2.6, 0});
    Json player = B_.Component(v::kMarkerAnimation);
    player[K(v::kMarkerAnimations)] = K(v::kIndicatorAnimations);
    Json indicator = B_.Component(v::kIndicator);
    indicator[K(v::kIndicatorAnimation)] = player["id"];
    AddComponent(marker, player);
    AddComponent(marker, indicator);
    Add(marker, B_.Primitive("Arrow", v::kMeshCube, {0, 0, 0}, {0.35, 0.35, 0.02},
                             ambusher ? Color{1.0, 0.2, 0.15} : Color{1.0, 0.8, 0.1}, v::kMaterialEmissive));
    Add(n, marker);

    Json monster = B_.Component(ambusher ? v::kAmbusher : v::kTeaser);
    monster[K(v::kMonsterHidingSpot)] = SceneBuilder::IdOf(bottom);
    monster[K(v::kMonsterPortal)] = openerId;
    // Settings go in after the two references and before the fields below, so a key with the same
    // name would replace the former and be replaced by the latter.
    for (const auto& [key, value] : e.settings)
        monster[key] = value;
    if (ambusher) {
        // Peeking, the character stands with its head and shoulders out of the pit.
        Json peek = B_.Object("Peek", {0, -0.9, 0});
        monster[K(v::kAmbusherCheckPosition)] = SceneBuilder::IdOf(peek);
        Add(n, peek);
        // A low wall round the pit to peek from behind, whichever side it is seen from.
        Json barrier = B_.Object("Barrier", {0, 0, 0});
        // With cs_ at 2 the walls stand 2.2 from the centre and are 4.64 long, so each reaches
        // 2.32, past the neighbouring wall's outer face at 2.26, and the corners close. The
        // thickness of 0.12 does not scale with cs_.
        const double r = 1.1 * cs_, side = 2.32 * cs_;
        for (int k = 0; k < 4; ++k) {
            // k 0 and 1 give the walls at -z and +z, k 2 and 3 those at -x and +x.
            const bool northSouth = k < 2;
            const double sign = k % 2 ? 1 : -1;
            const Vec at = northSouth ? Vec{0, 0.3, sign * r} : Vec{sign * r, 0.3, 0};
            const Vec size = northSouth ? Vec{side, 0.6, 0.12} : Vec{0.12, 0.6, side};
            Add(barrier, B_.Primitive("Wall", v::kMeshCube, at, size, {0.55, 0.55, 0.6}));
        }
        Add(n, barrier);
    } else {
        Json coins = B_.Object("Coin FX", {0, 1.2, 0});
        // The three coins rise in a diagonal from x -0.3 to 0.3 and stay hidden until the burst is
        // activated.
        coins["active"] = false;
        for (int k = 0; k < 3; ++k)
            Add(coins, B_.Primitive("Coin", v::kMeshCylinder, {0.3 * (k - 1), 0.25 * k, 0}, {0.3, 0.04, 0.3},
                                    {1.0, 0.82, 0.15}, v::kMaterialEmissive));
        monster[K(v::kTeaserCoinAmount)] = e.coinAmount;
        monster[K(v::kTeaserCoinFX)] = SceneBuilder::IdOf(coins);
        // The plan's list replaces the default one entirely and is never merged with it. Repeated
        // paths are kept, which is how the default holds gold twice.
        Json pickups = Json::array();
        if (e.pickups.empty())
            for (std::string_view path : v::kTeaserPickups)
                pickups.push_back(K(path));
        else
            for (const std::string& path : e.pickups)
                pickups.push_back(path);
        monster[K(v::kMonsterPickups)] = pickups;
        Add(n, coins);
    }
    AddComponent(n, monster);
    return n;
}

}  // namespace levelgen::detail
