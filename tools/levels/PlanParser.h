#pragma once
// Reads a level plan: a JSON header, then "storey N" sections of grid rows.
// Every fault is thrown as a PlanError naming the file, line and column.
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/levels/Plan.h"

namespace levelgen {

// `file` is used for messages and, by its stem, as the scene name.
Plan ParsePlan(std::string_view text, const std::string& file);
Plan LoadPlan(const std::filesystem::path& path);

}  // namespace levelgen
