#pragma once
// Finds where each value of a JSON text starts, by JSON pointer, so that a check on a parsed
// value can name the line and column of the text it came from. The text must be valid JSON.
#include <map>
#include <string>
#include <string_view>

#include "tools/levels/PlanError.h"

namespace levelgen {

// Maps "/a/0/b" (and "" for the whole text) to the position of that value's first character.
// `firstLine` is the file line on which `text` begins.
std::map<std::string, SourcePos> LocateJsonValues(std::string_view text, int firstLine);

// The index one past the end of the JSON object that starts at `begin` (skipping over strings and
// their escapes), or npos when the object never closes.
size_t FindObjectEnd(std::string_view text, size_t begin);

// The line and column of a byte offset of `text`, whose first byte is at `firstLine`, column 1.
SourcePos PositionOfOffset(std::string_view text, size_t offset, int firstLine);

}  // namespace levelgen
