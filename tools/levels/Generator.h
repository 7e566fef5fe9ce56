#pragma once
// Turns a level plan into a level scene: merged wall boxes, floors, ceilings and lights coloured
// per room, stairs, doors, elevators, hiding spots, spawn and start points, pick-up and weapon
// spawners, furniture, side-quest objects, the level manager with its world object and rule,
// the fall-back plane, the map camera pose and the radar camera.
#include <filesystem>
#include <string>

#include "tools/levels/Layout.h"
#include "tools/levels/Plan.h"

namespace levelgen {

// Checks the plan (layout and reachability from the player's start) and builds the scene.
// Throws PlanError for a bad plan. The same plan always gives the same scene.
Json GenerateScene(const Plan& plan);

// The scene as it is written to disk: one tab per level of indentation, a final newline.
std::string SceneText(const Json& scene);

// Reads, checks and generates one plan file; writes <outDir>/<plan stem>.json.
// Returns the path written.
std::filesystem::path GenerateFile(const std::filesystem::path& plan, const std::filesystem::path& outDir);

}  // namespace levelgen
