#pragma once
// Checks that the source tree keeps to the one ordered list of libraries the top-level
// CMakeLists.txt declares as BOTCHASE_LAYERS, from the bottom up:
//
//   set(BOTCHASE_LAYERS
//     engine_base=engine/base
//     game_characters=characters,weapons
//     ...)
//
// Each entry is a library and its folders. A file belongs to the library whose folder is the
// longest prefix of its path (core/match/X.cpp is in the library of core/match, not of core).
// A file may include headers of its own library and of libraries listed before it; including
// one listed after it points up the list. Nothing under engine/ includes a project header from
// outside engine/. Includes of paths that are in no listed folder (system and library headers)
// are not checked.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

struct Layer {
    std::string library;
    std::vector<std::string> folders;  // relative to the source root, no trailing slash
};

struct LayerList {
    std::vector<Layer> layers;  // bottom first
    std::string error;          // why the list could not be read; empty when it was
};

// The BOTCHASE_LAYERS list of a CMake text, or of the file at `cmakeLists`.
LayerList ParseLayers(std::string_view cmakeText);
LayerList ReadLayers(const std::filesystem::path& cmakeLists);

// Index in `layers` of the library a root-relative path belongs to; -1 when it is in none.
int LayerOf(const std::vector<Layer>& layers, std::string_view path);

struct Violation {
    std::string file;  // relative to the root
    int line = 0;      // from 1
    std::string message;

    // "file:line: message"
    std::string Text() const;
};

// Walks every .h and .cpp under `root`, except under the root-relative folders in `skipped`
// and hidden folders, and reports every quoted include that points up the list or out of
// engine/. Sorted by file and line. `checked`, when given, receives the number of files read.
std::vector<Violation> CheckIncludes(const std::filesystem::path& root, const std::vector<Layer>& layers,
                                     const std::vector<std::string>& skipped, size_t* checked = nullptr);

// Reports every line of a CMakeLists.txt or .cmake file under `root` (same skipping) that links
// whole archives or sets LINK_INTERFACE_MULTIPLICITY: both only paper over a library cycle or
// self-registering objects. Comments are not read.
std::vector<Violation> CheckCMake(const std::filesystem::path& root, const std::vector<std::string>& skipped);

}  // namespace layers
