#pragma once
// The one kind of failure a plan can have: a message tied to a file, line and column.
#include <stdexcept>
#include <string>

namespace levelgen {

// Lines and columns count from 1; 0 means the whole file.
struct SourcePos {
    int line = 0;
    int column = 0;
};

class PlanError : public std::runtime_error {
  public:
    PlanError(std::string file, SourcePos pos, std::string message);
    const std::string& file() const { return file_; }
    int line() const { return pos_.line; }
    int column() const { return pos_.column; }
    const std::string& message() const { return message_; }

  private:
    std::string file_;
    SourcePos pos_;
    std::string message_;
};

}  // namespace levelgen
