#pragma once
// The key-value preference store on one SQLite file: one table (key, type, value, sum) and a
// second copy of it, WAL journal, full sync. Every change is its own
// committed transaction (the row and its copy together) before the call returns,
// so whatever a set acknowledged survives a crash or a kill at any moment. All values are
// also kept in memory, so reads never touch the file.
//
// A file that is not a readable store (not a database, damaged pages, a foreign table) is
// renamed aside with a time stamp, never deleted, and a fresh store starts in its place. A
// file that cannot be opened at all (no permission, full disk) leaves the store running in
// memory only for this run, with a log line. A row that the file still reads but that does
// not match its copy (damage that renamed a key or changed a value) is replaced by the copy's
// last saved value, or dropped when the copy is damaged too; each with a log line.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/store/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
  public:
    using Values = std::map<std::string, PrefValue, std::less<>>;
    // The longest text a value may hold: longer ones are refused when set and ignored when read.
    static constexpr size_t kMaxTextBytes = 1u << 20;

    // Opens or creates the store file. Never fails: see above for what it does instead.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The value under key, or null. Valid until the next change of that key.
    const PrefValue* Find(std::string_view key) const;
    const Values& values() const { return values_; }

    // Each answers true once the change is committed to the file. On a failed write the change
    // still holds in memory for this run and Flush tries it again. A text longer than
    // kMaxTextBytes changes nothing and answers false, with a log line.
    bool Set(std::string_view key, PrefValue value);
    bool Delete(std::string_view key);
    bool DeleteAll();
    // Writes again whatever failed to write before. True when the file holds every change.
    bool Flush();

    // False when the store runs in memory only.
    bool persistent() const { return db_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }
    // Where an unreadable file was moved, when that happened while opening.
    const std::filesystem::path& movedAside() const { return movedAside_; }

  private:
    explicit PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}
    enum class Connect { Ok, Unreadable, Failed };
    Connect TryConnect(std::string& message);
    void Disconnect();
    bool WriteValue(std::string_view key, const PrefValue& value);
    bool WriteDelete(std::string_view key);
    bool WriteDeleteAll();
    bool Step(sqlite3_stmt* statement, std::string_view what, std::string_view key);
    // Runs the statements as one transaction; rolls back and answers false when one fails.
    bool InTransaction(std::string_view what, std::string_view key,
                       std::initializer_list<sqlite3_stmt*> statements);

    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    // The statements go before the connection they belong to (members die in reverse order).
    std::unique_ptr<sqlite3, CloseDatabase> db_;  // null when running in memory only
    Statement upsert_, delete_, deleteAll_, upsertCopy_, deleteCopy_, deleteAllCopy_, begin_, commit_,
        rollback_;
    Values values_;
    // Keys whose last change did not reach the file; Flush writes their current state.
    std::set<std::string, std::less<>> unsaved_;
    bool unsavedDeleteAll_ = false;  // a DeleteAll that did not reach the file
    // While opening: keys to write back (restored from the copy, or not copied yet) and keys
    // whose damaged rows are to be removed from the file.
    std::set<std::string, std::less<>> repairs_, dropped_;
    bool hasSums_ = true;  // false while opening a store from before the sums
};

}  // namespace engine
