/*
 * Maps names to paths inside the data folder and reads, writes, copies, lists and deletes there.
 * Every public call passes its names through Resolve, directly or by way of another call, and
 * stops when one is refused; only the source of Import is taken as given. Plain writes go straight
 * to the target, while WriteAtomic, Copy and Import share ReplaceAtomically. The folder is asked
 * from DataFolder on each call, so a later DataFolder::Set takes effect at once.
 */
#include "engine/store/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/store/DataFolder.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Is `path` the folder itself or somewhere below it? Both must be normalised the same way.
bool IsWithin(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    // Compares whole path parts, so "/database" is not within "/data" although its text begins the
    // same.
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // a trailing separator of the folder
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

std::optional<fs::path> Refuse(std::string_view name, std::string_view reason) {
    Log::Error("Files: refused \"", name, "\": ", reason);
    return std::nullopt;
}

std::string ErrnoText(int error) {
    return std::string(std::strerror(error));
}

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and answers whether the close succeeded (it can report a failed write).
    bool Close() {
        // Forgets the descriptor before closing it, so a second Close or the destructor does
        // nothing; a number closed twice could by then belong to another open file. With nothing
        // to close the answer is true.
        int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked: when it accepts 60 of 100, data moves on by 60
        // and the next round offers the remaining 40.
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool MakeParent(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) {
        Log::Error("Files: cannot create the folder ", path.parent_path().string(), ": ", ec.message());
        return false;
    }
    return true;
}

// A name beside the target that no other writer of this process or another picks.
fs::path TemporaryBeside(const fs::path& target) {
    // The process id separates processes and the counter separates calls within one: for "a.txt"
    // in process 42 the first name is ".a.txt.tmp-42-0". Staying in the target's folder keeps the
    // later rename inside one file system, which rename requires.
    static std::atomic<unsigned> counter{0};
    std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter.fetch_add(1));
    return target.parent_path() / name;
}

// Makes a finished rename survive a power cut. Best effort: some file systems refuse.
void SyncFolder(const fs::path& folder) {
    // A rename changes the entries of the folder, so it is the folder that gets flushed here, not
    // the file.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
}

// Fills a fresh temporary beside `target` through `fill`, flushes it and renames it over the
// target. `fill` answers false (with errno set) when it failed.
template <class Fill>
bool ReplaceAtomically(const fs::path& target, Fill&& fill) {
    if (!MakeParent(target)) return false;
    fs::path temp = TemporaryBeside(target);
    FileDescriptor out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!out.valid()) {
        Log::Error("Files: cannot create ", temp.string(), ": ", ErrnoText(errno));
        return false;
    }
    std::string failure;
    // The order matters: the content must reach the disk before the rename, or a power cut could
    // leave the target's name on incomplete data. The chain stops at the first failure, so errno
    // still belongs to that step when its text is taken.
    if (!fill(out.get()))
        failure = "writing failed: " + ErrnoText(errno);
    else if (::fsync(out.get()) != 0)
        failure = "flushing failed: " + ErrnoText(errno);
    else if (!out.Close())
        failure = "closing failed: " + ErrnoText(errno);
    else if (::rename(temp.c_str(), target.c_str()) != 0)
        failure = "renaming failed: " + ErrnoText(errno);
    if (!failure.empty()) {
        // Does nothing when the chain has already closed the file.
        out.Close();
        ::unlink(temp.c_str());
        Log::Error("Files: cannot write ", target.string(), ", old content kept: ", failure);
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

bool CopyAtomically(const fs::path& source, const fs::path& target) {
    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!in.valid() || ::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        Log::Error("Files: cannot copy ", source.string(), ": ",
                   in.valid() ? "not a file" : ErrnoText(errno));
        return false;
    }
    // The source is held open and the target changes only at the rename, so copying a file onto
    // itself works as well.
    return ReplaceAtomically(target, [&](int fd) {
        uint8_t buffer[64 * 1024];
        for (;;) {
            ssize_t n = ::read(in.get(), buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) return true;
            if (!WriteAll(fd, buffer, static_cast<size_t>(n))) return false;
        }
    });
}

std::optional<std::vector<uint8_t>> ReadPath(const fs::path& path) {
    FileDescriptor in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.valid()) {
        if (errno != ENOENT) Log::Warning("Files: cannot read ", path.string(), ": ", ErrnoText(errno));
        return std::nullopt;
    }
    struct stat info {};
    // Opening a folder read-only succeeds on POSIX systems, so the type has to be checked
    // separately.
    if (::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        Log::Warning("Files: cannot read ", path.string(), ": not a file");
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    // The size only guides the allocation; the loop below reads until end of file. With full
    // buffers, 150 KiB arrive as 64, 64 and 22 KiB, and a last read of 0 ends it.
    bytes.reserve(static_cast<size_t>(info.st_size));
    uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Log::Warning("Files: cannot read ", path.string(), ": ", ErrnoText(errno));
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::optional<fs::path> Files::Resolve(std::string_view name) {
    // POSIX calls end a path at the first NUL, so the file opened would differ from the name that
    // was checked.
    if (name.find('\0') != std::string_view::npos) return Refuse(name, "the name holds a NUL byte");
    const fs::path folder = DataFolder::Path();
    fs::path given{std::string(name)};
    fs::path relative;
    // With the folder at /data, "/data/pics/a.png" and "/pics/a.png" both become "pics/a.png"; an
    // outside path such as "/etc/x" only loses its leading slashes and ends up as /data/etc/x.
    if (given.is_absolute() && IsWithin(given.lexically_normal(), folder)) {
        relative = given.lexically_normal().lexically_relative(folder);
    } else {
        size_t start = name.find_first_not_of('/');
        relative = start == std::string_view::npos ? fs::path() : fs::path(std::string(name.substr(start)));
    }
    relative = relative.lexically_normal();
    if (relative == ".") relative.clear();
    // Normalising has folded the inner ".." parts, so one that climbs out stands first: "a/../b"
    // is now "b", while "a/../../b" is "../b" and is refused.
    if (!relative.empty() && *relative.begin() == "..") return Refuse(name, "it leaves the data folder");
    fs::path full = relative.empty() ? folder : (folder / relative).lexically_normal();

    // Symbolic links inside the folder may point out of it: compare where both really are.
    std::error_code ec;
    // weakly_canonical resolves the part of a path that exists and keeps the rest as text, so
    // files yet to be created pass too. The folder is resolved the same way because it may itself
    // lie behind a link.
    fs::path realFolder = fs::weakly_canonical(folder, ec);
    if (ec) return Refuse(name, "the data folder cannot be resolved: " + ec.message());
    fs::path realFull = fs::weakly_canonical(full, ec);
    if (ec) return Refuse(name, "the path cannot be resolved: " + ec.message());
    if (!IsWithin(realFull, realFolder)) return Refuse(name, "a symbolic link leads out of the data folder");
    return full;
}

bool Files::Exists(std::string_view name) {
    auto path = Resolve(name);
    std::error_code ec;
    return path && fs::exists(*path, ec);
}

std::optional<std::vector<uint8_t>> Files::ReadBytes(std::string_view name) {
    auto path = Resolve(name);
    if (!path) return std::nullopt;
    return ReadPath(*path);
}

std::optional<std::string> Files::ReadText(std::string_view name) {
    auto bytes = ReadBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Files::WriteBytes(std::string_view name, std::span<const uint8_t> bytes) {
    auto path = Resolve(name);
    if (!path || !MakeParent(*path)) return false;
    // O_TRUNC empties the target before the first byte is written, so a failure after this point
    // has already lost the old content.
    FileDescriptor out(::open(path->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!out.valid() || !WriteAll(out.get(), bytes.data(), bytes.size()) || !out.Close()) {
        Log::Error("Files: cannot write ", path->string(), ": ", ErrnoText(errno));
        return false;
    }
    return true;
}

bool Files::WriteText(std::string_view name, std::string_view text) {
    return WriteBytes(name, AsBytes(text));
}

bool Files::WriteAtomic(std::string_view name, std::span<const uint8_t> bytes) {
    auto path = Resolve(name);
    if (!path) return false;
    return ReplaceAtomically(*path, [&](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
}

bool Files::WriteAtomic(std::string_view name, std::string_view text) {
    return WriteAtomic(name, AsBytes(text));
}

bool Files::Copy(std::string_view fromName, std::string_view toName) {
    auto from = Resolve(fromName);
    auto to = Resolve(toName);
    return from && to && CopyAtomically(*from, *to);
}

bool Files::Import(const fs::path& source, std::string_view toName) {
    auto to = Resolve(toName);
    return to && CopyAtomically(source, *to);
}

bool Files::Delete(std::string_view name) {
    auto path = Resolve(name);
    if (!path) return false;
    // Resolve turns "", "/" and "a/.." into the folder itself, so one comparison covers them.
    if (*path == DataFolder::Path()) {
        Refuse(name, "the data folder itself is not deleted");
        return false;
    }
    std::error_code ec;
    // remove_all counts a missing path as zero removals and not as an error, hence true for a name
    // that did not exist.
    fs::remove_all(*path, ec);
    if (ec) {
        Log::Error("Files: cannot delete ", path->string(), ": ", ec.message());
        return false;
    }
    return true;
}

bool Files::CreateFolder(std::string_view name) {
    auto path = Resolve(name);
    if (!path) return false;
    std::error_code ec;
    fs::create_directories(*path, ec);
    if (ec || !fs::is_directory(*path, ec)) {
        Log::Error("Files: cannot create the folder ", path->string(), ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

std::optional<std::vector<std::string>> Files::ListFolder(std::string_view name) {
    auto path = Resolve(name);
    if (!path) return std::nullopt;
    std::error_code ec;
    fs::directory_iterator it(*path, ec);
    if (ec) return std::nullopt;
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return std::nullopt;
        names.push_back(it->path().filename().string());
    }
    // directory_iterator gives the entries in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
