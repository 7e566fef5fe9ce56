/*
 * Maps JSON text to line and column positions. LocateJsonValues walks the text once with a Scanner
 * and keeps each value's position under its JSON Pointer, while FindObjectEnd and PositionOfOffset
 * work on byte offsets. Nothing here validates: malformed text is walked without an error being
 * raised.
 */
#include "tools/levels/JsonLocator.h"

namespace levelgen {
namespace {

// Only Advance moves i_, which keeps the line and column in step with it. The text is a view and
// must outlive the scanner.
class Scanner {
  public:
    Scanner(std::string_view text, int firstLine) : text_(text), line_(firstLine) {}

    // Records the value at the cursor, then recurses into its members. On {"a":[5,7]} it notes the
    // root at column 1, /a at 6, /a/0 at 7 and /a/1 at 9. A repeated key keeps the last position.
    void Value(const std::string& pointer) {
        SkipSpace();
        if (i_ >= text_.size()) return;
        out[pointer] = {line_, column_};
        char c = text_[i_];
        if (c == '{') {
            Advance();
            SkipSpace();
            // Without this check the loop would record a value under an empty key.
            if (Peek() == '}') {
                Advance();
                return;
            }
            while (i_ < text_.size()) {
                SkipSpace();
                std::string key = String();
                SkipSpace();
                if (Peek() == ':') Advance();
                Value(pointer + "/" + Escape(key));
                SkipSpace();
                char n = Peek();
                Advance();
                if (n != ',') break;
            }
        } else if (c == '[') {
            Advance();
            SkipSpace();
            if (Peek() == ']') {
                Advance();
                return;
            }
            for (int index = 0; i_ < text_.size(); ++index) {
                Value(pointer + "/" + std::to_string(index));
                SkipSpace();
                char n = Peek();
                Advance();
                if (n != ',') break;
            }
        } else if (c == '"') {
            String();
        } else {
            while (i_ < text_.size() &&
                   std::string_view(",]} \t\r\n").find(text_[i_]) == std::string_view::npos)
                Advance();
        }
    }

    std::map<std::string, SourcePos> out;

  private:
    char Peek() const { return i_ < text_.size() ? text_[i_] : '\0'; }
    void Advance() {
        if (i_ >= text_.size()) return;
        // Columns count characters, not bytes: continuation bytes of UTF-8 do not move on.
        unsigned char c = static_cast<unsigned char>(text_[i_++]);
        if (c == '\n') {
            ++line_;
            column_ = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column_;
        }
    }
    void SkipSpace() {
        while (i_ < text_.size() &&
               (text_[i_] == ' ' || text_[i_] == '\t' || text_[i_] == '\r' || text_[i_] == '\n'))
            Advance();
    }
    std::string String() {
        std::string s;
        if (Peek() != '"') return s;
        Advance();
        while (i_ < text_.size() && text_[i_] != '"') {
            // The character after a backslash is taken as it is, so an escaped quote does not end
            // the string.
            if (text_[i_] == '\\') {
                Advance();
                if (i_ < text_.size()) s += text_[i_];
                Advance();
                continue;
            }
            s += text_[i_];
            Advance();
        }
        Advance();
        return s;
    }
    // JSON Pointer splits on slashes, so the key a/b must become a~1b to stay one step.
    static std::string Escape(const std::string& key) {
        std::string e;
        for (char c : key) {
            if (c == '~')
                e += "~0";
            else if (c == '/')
                e += "~1";
            else
                e += c;
        }
        return e;
    }

    std::string_view text_;
    size_t i_ = 0;
    int line_;
    int column_ = 1;
};

}  // namespace

std::map<std::string, SourcePos> LocateJsonValues(std::string_view text, int firstLine) {
    Scanner s(text, firstLine);
    s.Value("");
    return std::move(s.out);
}

// begin must be at the opening bracket. Returns the offset just past its match, skipping brackets
// inside strings: {"a":"}"} gives 9.
size_t FindObjectEnd(std::string_view text, size_t begin) {
    int depth = 0;
    bool inString = false;
    for (size_t i = begin; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            ++depth;
        else if (c == '}' || c == ']') {
            if (--depth == 0) return i + 1;
        }
    }
    return std::string_view::npos;
}

// Follows the column rule of Advance, so both give the same position for a character. An offset
// past the end gives the end of the text.
SourcePos PositionOfOffset(std::string_view text, size_t offset, int firstLine) {
    SourcePos p{firstLine, 1};
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++p.line;
            p.column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++p.column;
        }
    }
    return p;
}

}  // namespace levelgen
