/*
 * Takes a plan to a finished scene file. GenerateFile loads the plan, GenerateScene lays it out
 * and refuses it if something in it cannot be reached, and SceneText gives the text to write.
 */
#include "tools/levels/Generator.h"

#include <fstream>

#include "tools/levels/PlanParser.h"
#include "tools/levels/Reachability.h"
#include "tools/levels/SceneGenerator.h"

namespace levelgen {

Json GenerateScene(const Plan& plan) {
    Layout layout = Analyse(plan);
    std::vector<Unreached> missing = FindUnreachable(layout);
    if (!missing.empty())
        throw PlanError(plan.file, plan.PositionOf(missing.front().cell),
                        "this " + missing.front().what + " cannot be reached from the player start");
    return detail::SceneGenerator(plan, layout).Run();
}

std::string SceneText(const Json& scene) {
    return scene.dump(1, '\t') + "\n";
}

std::filesystem::path GenerateFile(const std::filesystem::path& planPath,
                                   const std::filesystem::path& outDir) {
    Plan plan = LoadPlan(planPath);
    Json scene = GenerateScene(plan);
    std::filesystem::create_directories(outDir);
    std::filesystem::path out = outDir / (plan.sceneName + ".json");
    // Binary mode keeps each line end a single newline on every platform.
    std::ofstream f(out, std::ios::binary);
    f << SceneText(scene);
    // A failed open shows up here too.
    if (!f) throw PlanError(out.string(), {0, 0}, "cannot write the scene");
    return out;
}

}  // namespace levelgen
