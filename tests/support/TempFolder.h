#pragma once
// A fresh folder of the test's own under the system's temporary folder, removed with everything
// in it at the end unless kept. mkdtemp makes the name, so test cases that ctest runs at once
// never share a folder.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace testsupport {

class TempFolder {
  public:
    // `name` starts the folder's name, for people who look into the temporary folder.
    explicit TempFolder(const std::string& name = "botchase-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        if (keep_ || path_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A file or folder inside.
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    std::string string() const { return path_.string(); }
    std::string str() const { return path_.string(); }
    // Leaves the folder in place at the end (pictures for people to look at, output of a run
    // that failed).
    void Keep(bool keep = true) { keep_ = keep; }

  private:
    std::filesystem::path path_;
    bool keep_ = false;
};

// A folder of this name under the system's temporary folder, made when missing and never
// removed: pictures a test writes for people to look at, replaced by the next run.
inline std::filesystem::path KeptFolder(const std::string& name) {
    std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return path;
}

}  // namespace testsupport
