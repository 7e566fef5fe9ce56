/*
 * Reads the ordered library list out of CMake text and checks a source tree against it, collecting
 * each breach as a file, line and message instead of stopping at the first. ReadLayers loads the
 * file and hands its text to ParseLayers, whose order becomes the ranking: a larger index is
 * higher. CheckIncludes takes those layers, so a caller parses first and looks at the list's error
 * before going on; CheckCMake needs no list. Both checks get their files from one sorted walk and
 * split them into lines, so their reports come out in a stable order.
 */
#include "tests/tools/layers/LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace layers {

namespace {

// Binary mode leaves carriage returns in the text for Lines to remove. An empty file still gives
// true, with an empty text.
bool ReadText(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// A final newline adds no extra line, but blank lines inside are kept, because the checks turn an
// index into this list into a line number.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A CMake line without its comment: '#' outside a quoted argument starts one.
std::string WithoutCMakeComment(const std::string& line) {
    // In set(A "x#y") # note the first # is inside quotes and stays; the second cuts the line.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && quoted) {
            ++i;
        } else if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == '#' && !quoted) {
            return line.substr(0, i);
        }
    }
    return line;
}

// `folder` is `path` or one of its parent folders.
bool UnderFolder(std::string_view path, std::string_view folder) {
    if (folder.empty()) return false;
    if (path.size() < folder.size() || path.compare(0, folder.size(), folder) != 0) return false;
    // The next character must be a slash, otherwise corelib/X.h would count as being under core.
    return path.size() == folder.size() || path[folder.size()] == '/';
}

bool IsSkipped(const std::string& relative, const std::vector<std::string>& skipped) {
    for (const std::string& s : skipped)
        if (UnderFolder(relative, s)) return true;
    return false;
}

// Every regular file under root whose name passes `wanted`, as sorted root-relative paths.
template <class Wanted>
std::vector<std::string> Files(const fs::path& root, const std::vector<std::string>& skipped, Wanted wanted) {
    std::vector<std::string> found;
    // Errors go to ec instead of being thrown: a root that cannot be opened gives an empty result,
    // and a failed step ends the walk with what was found so far.
    std::error_code ec;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& path = it->path();
        const std::string relative = path.lexically_relative(root).generic_string();
        if (it->is_directory(ec)) {
            // The dot rule is for folders; a file whose own name begins with a dot can still be
            // taken.
            if (path.filename().string().starts_with(".") || IsSkipped(relative, skipped))
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec) && wanted(path)) found.push_back(relative);
    }
    // Directory order is unspecified, so the sort is what makes two runs report alike.
    std::sort(found.begin(), found.end());
    return found;
}

const std::string& LibraryName(const std::vector<Layer>& layers, int index) {
    return layers[static_cast<size_t>(index)].library;
}

}  // namespace

std::string Violation::Text() const {
    return file + ":" + std::to_string(line) + ": " + message;
}

LayerList ParseLayers(std::string_view cmakeText) {
    LayerList list;
    std::string text;
    // Comments go before the search, so a ')' inside one cannot end the list early. The newline
    // put back keeps the last word of a line apart from the first word of the next.
    for (const std::string& line : Lines(std::string(cmakeText)))
        text += WithoutCMakeComment(line) + "\n";
    static const std::regex start(R"(\bset\s*\(\s*BOTCHASE_LAYERS(\s|\)))");
    std::smatch match;
    if (!std::regex_search(text, match, start)) {
        list.error = "no set(BOTCHASE_LAYERS ...) list";
        return list;
    }
    // Steps back onto the last matched character. For set(BOTCHASE_LAYERS) that is the ')', so end
    // equals begin, no entry is read and the list is reported as empty.
    const size_t begin = static_cast<size_t>(match.position(0) + match.length(0)) - 1;
    const size_t end = text.find(')', begin);
    if (end == std::string::npos) {
        list.error = "the BOTCHASE_LAYERS list is not closed";
        return list;
    }
    std::istringstream entries(text.substr(begin, end - begin));
    std::set<std::string> libraries, folders;
    for (std::string entry; entries >> entry;) {
        if (entry.size() >= 2 && entry.front() == '"' && entry.back() == '"')
            entry = entry.substr(1, entry.size() - 2);
        const size_t equals = entry.find('=');
        // Turns away "=core", "core" and "core=". Layers parsed before a bad entry stay in the
        // list, so error, not layers, tells whether the parse succeeded.
        if (equals == 0 || equals == std::string::npos || equals + 1 == entry.size()) {
            list.error = "BOTCHASE_LAYERS entry \"" + entry + "\" is not library=folder[,folder...]";
            return list;
        }
        Layer layer{entry.substr(0, equals), {}};
        if (!libraries.insert(layer.library).second) {
            list.error = "library " + layer.library + " is listed twice in BOTCHASE_LAYERS";
            return list;
        }
        std::istringstream parts(entry.substr(equals + 1));
        for (std::string folder; std::getline(parts, folder, ',');) {
            // Trimming comes before the duplicate test, so core/ and core count as the same
            // folder, and a lone / becomes empty and is refused.
            while (!folder.empty() && folder.back() == '/')
                folder.pop_back();
            if (folder.empty()) {
                list.error = "library " + layer.library + " has an empty folder in BOTCHASE_LAYERS";
                return list;
            }
            // One set serves the whole list, so no two libraries can claim the same folder and
            // LayerOf cannot meet a tie.
            if (!folders.insert(folder).second) {
                list.error = "folder " + folder + " is listed twice in BOTCHASE_LAYERS";
                return list;
            }
            layer.folders.push_back(folder);
        }
        list.layers.push_back(std::move(layer));
    }
    if (list.layers.empty()) list.error = "the BOTCHASE_LAYERS list is empty";
    return list;
}

LayerList ReadLayers(const fs::path& cmakeLists) {
    std::string text;
    if (!ReadText(cmakeLists, text)) {
        LayerList list;
        list.error = "cannot read " + cmakeLists.string();
        return list;
    }
    LayerList list = ParseLayers(text);
    if (!list.error.empty()) list.error = cmakeLists.string() + ": " + list.error;
    return list;
}

int LayerOf(const std::vector<Layer>& layers, std::string_view path) {
    // Only a strictly longer match replaces the best one, so list order does not matter: with
    // core/match at index 0 and core at index 2, core/match/X.cpp gives 0.
    int best = -1;
    size_t bestLength = 0;
    for (size_t i = 0; i < layers.size(); ++i)
        for (const std::string& folder : layers[i].folders)
            if (folder.size() > bestLength && UnderFolder(path, folder)) {
                best = static_cast<int>(i);
                bestLength = folder.size();
            }
    return best;
}

std::vector<Violation> CheckIncludes(const fs::path& root, const std::vector<Layer>& layers,
                                     const std::vector<std::string>& skipped, size_t* checked) {
    // The match is tied to the start of the line, so an include behind // or one in angle brackets
    // is passed over.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    const auto sources = Files(
        root, skipped, [](const fs::path& p) { return p.extension() == ".h" || p.extension() == ".cpp"; });
    if (checked) *checked = sources.size();
    std::vector<Violation> violations;
    for (const std::string& file : sources) {
        std::string text;
        if (!ReadText(root / file, text)) {
            violations.push_back({file, 0, "cannot be read"});
            continue;
        }
        const bool inEngine = UnderFolder(file, "engine");
        const int own = LayerOf(layers, file);
        const std::vector<std::string> lines = Lines(text);
        // Carries over from line to line, as a block comment does, and starts false for each file.
        bool inBlockComment = false;
        for (size_t n = 0; n < lines.size(); ++n) {
            std::string line = lines[n];
            // Drop what lies inside /* */ so that a commented-out include is not read.
            std::string code;
            for (size_t i = 0; i < line.size(); ++i) {
                if (inBlockComment) {
                    if (line.compare(i, 2, "*/") == 0) {
                        inBlockComment = false;
                        ++i;
                    }
                } else if (line.compare(i, 2, "/*") == 0) {
                    inBlockComment = true;
                    ++i;
                } else {
                    code += line[i];
                }
            }
            std::smatch match;
            if (!std::regex_search(code, match, include)) continue;
            // Normalising turns engine/../core/X.h into core/X.h, so the folder tests see where
            // the path really leads.
            const std::string target = fs::path(match[1].str()).lexically_normal().generic_string();
            const int layer = LayerOf(layers, target);
            const int lineNumber = static_cast<int>(n) + 1;
            // A header that exists under the root counts as the project's even when no layer lists
            // its folder. Only the engine rule needs this; the other compares layer indexes.
            const bool projectHeader = layer >= 0 || fs::exists(root / target);
            // The engine rule comes first and the two are exclusive, so one include gives at most
            // one violation. The second needs own >= 0, because against -1 every layer would look
            // higher.
            if (inEngine && projectHeader && !UnderFolder(target, "engine")) {
                violations.push_back(
                    {file, lineNumber, "engine code includes \"" + target + "\" from outside engine/"});
            } else if (own >= 0 && layer > own) {
                violations.push_back({file, lineNumber,
                                      "includes \"" + target + "\" of " + LibraryName(layers, layer) +
                                          ", which is above its own library " + LibraryName(layers, own)});
            }
        }
    }
    return violations;
}

std::vector<Violation> CheckCMake(const fs::path& root, const std::vector<std::string>& skipped) {
    // These are matched as case-sensitive substrings, so -Wl,--whole-archive is found as well. The
    // first one found on a line is the one reported.
    static const char* const kForbidden[] = {"LINK_INTERFACE_MULTIPLICITY", "--whole-archive",
                                             "WHOLE_ARCHIVE"};
    const auto files = Files(root, skipped, [](const fs::path& p) {
        return p.filename() == "CMakeLists.txt" || p.extension() == ".cmake";
    });
    std::vector<Violation> violations;
    for (const std::string& file : files) {
        std::string text;
        if (!ReadText(root / file, text)) {
            violations.push_back({file, 0, "cannot be read"});
            continue;
        }
        const std::vector<std::string> lines = Lines(text);
        for (size_t n = 0; n < lines.size(); ++n) {
            const std::string code = WithoutCMakeComment(lines[n]);
            for (const char* word : kForbidden)
                if (code.find(word) != std::string::npos) {
                    violations.push_back({file, static_cast<int>(n) + 1, std::string("uses ") + word});
                    break;
                }
        }
    }
    return violations;
}

}  // namespace layers
