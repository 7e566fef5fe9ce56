/*
 * Builds the scene nodes for the layout's doorways and elevators as Json trees. Each root gets a
 * controller with the open state and joined rooms, plus a handler that names the moving parts by
 * id, so leaves and rotors are built before the handler that refers to them. Child positions are
 * in the parent's frame, and Leaf makes the moving panel for both kinds.
 */
#include "tools/levels/SceneGenerator.h"

namespace levelgen::detail {

Json SceneGenerator::Doors() {
    Json g = Group("Doors");
    int i = 0;
    for (const Door& d : L_.doors)
        Add(g, DoorNode(d, i++));
    return g;
}

// pos is in the frame of the node the caller adds the leaf to: the root for sliding halves, the
// rotor for swinging leaves.
Json SceneGenerator::Leaf(const std::string& name, const Vec& pos, const Vec& size, const Color& c) {
    Json leaf = B_.Primitive(name, v::kMeshCube, pos, size, c);
    Layer(leaf, v::kLayerDoor);
    B_.AddBoxCollider(leaf);
    // A closed leaf is a wall to the bake: rooms join only through an opened door's bridge.
    B_.AddNavGeometry(leaf, false);
    return leaf;
}

Json SceneGenerator::DoorNode(const Door& d, int index) {
    double w = (d.alongRow ? d.cells.Columns() : d.cells.Rows()) * cs_;
    double h = P_.doorHeight - 0.02;
    Vec centre = RectCentre(d.storey, d.cells, 0);
    // The quarter turn makes local x run along the opening in both cases, so one set of child
    // positions serves both.
    Json root = B_.Object("Door " + std::to_string(index), centre, {0, d.alongRow ? 0.0 : 90.0, 0});
    Layer(root, v::kLayerDoor);
    Json controller = B_.Component(v::kDoor);
    controller[K(v::kDoorIsOpen)] = false;
    controller[K(v::kDoorConnectRoom)] = d.rooms;
    if (d.kind == "slide") {
        // With w = 2.0 the halves sit at -0.5 and 0.5, each 1.0 wide, and meet in the middle.
        Json a = Leaf("FirstHalf", {-w / 4, h / 2, 0}, {w / 2, h, kLeaf}, kMetal);
        Json b = Leaf("SecondHalf", {w / 4, h / 2, 0}, {w / 2, h, kLeaf}, kMetal);
        Json handler = B_.Component(v::kSlideDoor);
        handler[K(v::kSlideDoorFirst)] = SceneBuilder::IdOf(a);
        handler[K(v::kSlideDoorSecond)] = SceneBuilder::IdOf(b);
        AddComponent(root, controller);
        AddComponent(root, handler);
        Add(root, a);
        Add(root, b);
        return root;
    }
    // Swinging leaves hang on rotors at the doorway's ends.
    auto rotor = [&](const std::string& name, double hingeX, double leafWidth, double sign) {
        // The rotor's origin is the hinge, so turning the rotor swings the leaf about that edge.
        // sign points from the hinge into the doorway: with leafWidth = 1.0 and sign = -1 the leaf
        // is centred at -0.5 and 0.98 wide, leaving 0.01 free at each end.
        Json r = B_.Object(name, {hingeX, 0, 0});
        Layer(r, v::kLayerDoor);
        Add(r, Leaf("Leaf", {sign * leafWidth / 2, h / 2, 0}, {leafWidth - 0.02, h, kLeaf}, kDoorWood));
        Add(r, B_.Primitive("Handle", v::kMeshCube, {sign * (leafWidth - 0.12), 1.0, 0},
                            {0.1, 0.03, kLeaf + 0.06}, kMetal));
        return r;
    };
    if (d.kind == "double") {
        Json a = rotor("RotorA", -w / 2, w / 2, 1);
        Json b = rotor("RotorB", w / 2, w / 2, -1);
        Json handler = B_.Component(v::kDoubleDoor);
        handler[K(v::kDoubleDoorRotorA)] = SceneBuilder::IdOf(a);
        handler[K(v::kDoubleDoorRotorB)] = SceneBuilder::IdOf(b);
        AddComponent(root, controller);
        AddComponent(root, handler);
        Add(root, a);
        Add(root, b);
    } else {
        // Kinds other than "slide" and "double" end here, with one leaf as wide as the doorway.
        Json a = rotor("Rotor", -w / 2, w, 1);
        Json handler = B_.Component(v::kSingleDoor);
        handler[K(v::kSingleDoorRotor)] = SceneBuilder::IdOf(a);
        AddComponent(root, controller);
        AddComponent(root, handler);
        Add(root, a);
    }
    return root;
}

Json SceneGenerator::Elevators() {
    Json g = Group("Elevators");
    for (const Elevator& e : L_.elevators)
        Add(g, ElevatorNode(e));
    return g;
}

Json SceneGenerator::ElevatorNode(const Elevator& e) {
    bool entry = e.type == v::kElevatorEntry;
    // Width is measured along the side with the doors and depth away from it, so the two swap when
    // the cabin opens east or west.
    bool northSouth = e.open == Dir::North || e.open == Dir::South;
    double w = (northSouth ? e.cells.Columns() : e.cells.Rows()) * cs_;
    double depth = (northSouth ? e.cells.Rows() : e.cells.Columns()) * cs_;
    double h = P_.doorHeight - 0.02;
    // The root stands at the middle of the door line, local +z pointing out of the cabin.
    Vec c = RectCentre(e.storey, e.cells, 0);
    double half = depth / 2;
    // Rows grow southward while z grows northward, so the row step is subtracted and the column
    // step added.
    Vec root{c.x + DirCol(e.open) * half, c.y, c.z - DirRow(e.open) * half};
    Json n = B_.Object(entry ? "Elevator ENTRY" : "Elevator EXIT", root, {0, Yaw(e.open), 0});
    Layer(n, v::kLayerDoor);
    // Centred at -0.05 and 0.08 thick, the leaves end at -0.01, just inside the door line.
    Json a = Leaf("FirstHalf", {-w / 4, h / 2, -0.05}, {w / 2, h, 0.08}, kMetal);
    Json b = Leaf("SecondHalf", {w / 4, h / 2, -0.05}, {w / 2, h, 0.08}, kMetal);
    Json controller = B_.Component(v::kElevator);
    controller[K(v::kElevatorType)] = e.type;
    controller[K(v::kElevatorCanOpen)] = false;
    controller[K(v::kElevatorIsOpen)] = false;
    controller[K(v::kElevatorConnectRoom)] = Json::array({e.room});
    Json handler = B_.Component(v::kSlideDoor);
    handler[K(v::kSlideDoorFirst)] = SceneBuilder::IdOf(a);
    handler[K(v::kSlideDoorSecond)] = SceneBuilder::IdOf(b);
    AddComponent(n, controller);
    AddComponent(n, handler);
    Add(n, a);
    Add(n, b);
    // Frame, sign and cabin, in the root's frame.
    Json lintel =
        B_.Primitive("Lintel", v::kMeshCube, {0, h + (sh_ - h) / 2, -0.1}, {w, sh_ - h, 0.2}, kWallCore);
    // The lintel fills the height between the leaves and sh_: with h = 2.18 and sh_ = 3.0 it is
    // 0.82 high, centred at 2.59.
    Layer(lintel, v::kLayerWall);
    B_.AddBoxCollider(lintel);
    Add(n, lintel);
    Json sign = B_.Primitive("Sign", v::kMeshCube, {0, h + 0.25, 0.02}, {w * 0.8, 0.3, 0.04},
                             entry ? kEntryGreen : kExitRed, v::kMaterialEmissive);
    Add(n, sign);
    // Sunk by half its thickness, the slab has its top at the root's height, and it reaches from
    // the door line to the back of the cabin.
    Json floor = B_.Primitive("CabinFloor", v::kMeshCube, {0, -kSlab / 2, -half}, {w, kSlab, depth}, kCabin);
    B_.AddBoxCollider(floor);
    Add(n, floor);
    Json back = B_.Primitive("CabinBack", v::kMeshCube, {0, h / 2, -depth + 0.02}, {w, h, 0.04},
                             entry ? Color{0.7, 0.85, 0.72} : Color{0.88, 0.7, 0.7});
    Add(n, back);
    Json lamp = B_.Object("CabinLight", {0, sh_ - 0.5, -half});
    Json l = B_.Component(v::kLight);
    l[K(v::kLightType)] = v::kLightTypePoint;
    l[K(v::kLightColor)] = SceneBuilder::Rgba(entry ? kEntryGreen : kExitRed);
    l[K(v::kLightIntensity)] = 0.8;
    l[K(v::kLightRange)] = 4;
    AddComponent(lamp, l);
    Add(n, lamp);
    MinimapMarker(n, entry ? kEntryGreen : kExitRed);
    return n;
}

}  // namespace levelgen::detail
