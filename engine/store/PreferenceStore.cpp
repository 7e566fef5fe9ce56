#include "engine/store/PreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The three files SQLite keeps for one store in WAL mode.
const char* const kCompanionSuffixes[] = {"", "-wal", "-shm"};

// Extended result codes carry the primary code in their low byte: 779, a corrupt index, masks to
// 11, which is SQLITE_CORRUPT. Comparing the unmasked code would miss such variants.
bool IsUnreadable(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Uses localtime_r because localtime shares one static buffer between threads. The result has 15
// characters, well within the buffer, and sorts by time as plain text.
std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the store file and its journal files to "<file>.corrupt-<time>" (plus the journal
// suffix); answers the new name of the store file, or empty when it could not be moved.
fs::path MoveAside(const fs::path& file) {
    // The stamp resolves to one second, so a second move within that second finds the name taken
    // and gets "-2" appended, then "-3" and so on.
    std::string base = file.string() + ".corrupt-" + TimeStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) && n < 1000; ++n)
        target = base + "-" + std::to_string(n);
    for (const char* suffix : kCompanionSuffixes) {
        // SQLite finds a journal by adding its suffix to the database name. The suffix therefore
        // goes after the new name, so the moved store still matches its "-wal" file, which may
        // hold commits not yet copied into the main file.
        fs::path from = file.string() + suffix;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, target + suffix, ec);
        if (ec) {
            Log::Error("PlayerPrefs: cannot move ", from.string(), " aside: ", ec.message());
            return {};
        }
    }
    return target;
}

// The text is fetched before its size because fetching may convert the value and change its byte
// count. The view points into SQLite's memory and is valid only until the statement is stepped,
// reset or finalized, so copy what must last.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    return text == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(text), size);
}

// Reads one row's value as the type it was stored with; false when the row does not make sense.
bool ReadValue(sqlite3_stmt* row, int type, int column, PrefValue& out) {
    int storage = sqlite3_column_type(row, column);
    switch (type) {
        case static_cast<int>(PrefType::Int): {
            if (storage != SQLITE_INTEGER) return false;
            sqlite3_int64 v = sqlite3_column_int64(row, column);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
            out = static_cast<int>(v);
            return true;
        }
        case static_cast<int>(PrefType::Float):
            // SQLite keeps a NaN as NULL.
            if (storage == SQLITE_NULL) return out = std::numeric_limits<float>::quiet_NaN(), true;
            if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return false;
            out = static_cast<float>(sqlite3_column_double(row, column));
            return true;
        case static_cast<int>(PrefType::String):
            if (storage != SQLITE_TEXT && storage != SQLITE_BLOB) return false;
            out = std::string(ColumnText(row, column));
            return true;
        default:
            return false;
    }
}

// FNV-1a over a row's key, type and value: what the second copy and the row's sum are checked
// with. Damage that renames a key or changes a value then no longer matches its sum.
int64_t RowSum(std::string_view key, const PrefValue& value) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            h = (h ^ bytes[i]) * 1099511628211ull;
    };
    mix(key.data(), key.size());
    const unsigned char type = static_cast<unsigned char>(TypeOf(value));
    mix(&type, 1);
    if (const int* i = std::get_if<int>(&value)) {
        const int64_t v = *i;
        mix(&v, sizeof v);
    } else if (const float* f = std::get_if<float>(&value)) {
        // A NaN comes back from the file as the quiet NaN, whatever its bits were.
        const double v = std::isnan(*f) ? std::numeric_limits<double>::quiet_NaN() : static_cast<double>(*f);
        if (std::isnan(v)) {
            mix("nan", 3);
        } else {
            mix(&v, sizeof v);
        }
    } else {
        const std::string& text = std::get<std::string>(value);
        mix(text.data(), text.size());
    }
    return static_cast<int64_t>(h);
}

}  // namespace

void PreferenceStore::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void PreferenceStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& file) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(file));
    std::string message;
    Connect result = store->TryConnect(message);
    if (result == Connect::Unreadable) {
        // The connection must be closed before the rename, so that SQLite no longer holds the file
        // or its journals. Rows loaded before the damage showed are dropped as well, so the fresh
        // store starts empty.
        store->Disconnect();
        store->values_.clear();
        store->movedAside_ = MoveAside(file);
        if (store->movedAside_.empty()) {
            Log::Error("PlayerPrefs: ", file.string(), " is not a readable store (", message,
                       ") and cannot be moved aside; keeping values in memory only for this run");
            return store;
        }
        Log::Error("PlayerPrefs: ", file.string(), " is not a readable store (", message, "); moved it to ",
                   store->movedAside_.string(), " and started a fresh store");
        // This second attempt normally finds no file and creates one. It is not repeated: if it
        // fails for whatever reason, even as unreadable, the store goes on in memory.
        result = store->TryConnect(message);
    }
    if (result != Connect::Ok) {
        // Dropping the connection is what switches the store to memory only, because the write
        // methods and persistent() test db_. Partly loaded values go too, leaving an empty store.
        store->Disconnect();
        store->values_.clear();
        Log::Error("PlayerPrefs: cannot open ", file.string(), " (", message,
                   "); keeping values in memory only for this run");
    }
    return store;
}

PreferenceStore::~PreferenceStore() {
    Disconnect();
}

void PreferenceStore::Disconnect() {
    upsert_.reset();
    delete_.reset();
    deleteAll_.reset();
    upsertCopy_.reset();
    deleteCopy_.reset();
    deleteAllCopy_.reset();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    db_.reset();
}

PreferenceStore::Connect PreferenceStore::TryConnect(std::string& message) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    auto fail = [&](int code, std::string_view what) {
        message = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code));
        return IsUnreadable(code) ? Connect::Unreadable : Connect::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(db_.get(), 1);
    // Another copy of the program may hold the file for a moment.
    sqlite3_busy_timeout(db_.get(), 5000);

    auto prepare = [&](const char* sql, Statement& out) {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr);
        out.reset(statement);
        return code;
    };

    // Everything is read before anything is written, so that a file which turns out not to be
    // a store is moved aside exactly as it was found.
    Statement statement;
    // Damaged pages often read fine until the one row that lives on them: check them all.
    if ((rc = prepare("PRAGMA quick_check", statement)) != SQLITE_OK) return fail(rc, "check");
    rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return fail(rc, "check");
    if (ColumnText(statement.get(), 0) != "ok") {
        message = "check: " + std::string(ColumnText(statement.get(), 0));
        return Connect::Unreadable;
    }
    statement.reset();

    if ((rc = prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", statement)) !=
        SQLITE_OK)
        return fail(rc, "read");
    rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc, "read");
    const bool hasTable = rc == SQLITE_ROW;
    statement.reset();

    // Every row carries a sum, and a second copy of every row (with its sum) is written in the
    // same transaction. A store made before them has neither: its rows are taken as they are and
    // summed and copied now.
    auto exists = [&](const char* sql, bool& out) {
        if ((rc = prepare(sql, statement)) != SQLITE_OK) return false;
        rc = sqlite3_step(statement.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return false;
        out = rc == SQLITE_ROW;
        statement.reset();
        return true;
    };
    bool hasCopy = false, hasSums = false;
    if (!exists("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs_copy'", hasCopy) ||
        (hasTable && !exists("SELECT 1 FROM pragma_table_info('prefs') WHERE name = 'sum'", hasSums)))
        return fail(rc, "read");
    hasSums_ = hasSums || !hasTable;

    values_.clear();
    repairs_.clear();
    dropped_.clear();
    // Rows that do not match their sum, by key as found in the file.
    std::set<std::string, std::less<>> damaged;
    if (hasTable) {
        // A table of another shape under our name is a file that is not ours to read.
        if ((rc = prepare(
                 hasSums ? "SELECT key, type, value, sum FROM prefs" : "SELECT key, type, value FROM prefs",
                 statement)) != SQLITE_OK) {
            message = std::string("read: ") + sqlite3_errmsg(db_.get());
            return (rc & 0xff) == SQLITE_ERROR || IsUnreadable(rc) ? Connect::Unreadable : Connect::Failed;
        }
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
            std::string key(ColumnText(statement.get(), 0));
            int type = sqlite3_column_int(statement.get(), 1);
            PrefValue value;
            if (const int bytes = sqlite3_column_bytes(statement.get(), 2);
                static_cast<size_t>(bytes) > kMaxTextBytes) {
                Log::Warning("PlayerPrefs: ignoring the stored value of \"", key, "\": ", bytes,
                             " bytes, more than a saved text may hold");
                continue;
            }
            if (!ReadValue(statement.get(), type, 2, value)) {
                // Left in the file as it is: a later version of the game may know the type.
                Log::Warning("PlayerPrefs: ignoring the stored value of \"", key, "\": type ", type,
                             " does not match what is stored");
                continue;
            }
            if (!hasSums) {
                repairs_.insert(key);
            } else if (sqlite3_column_type(statement.get(), 3) == SQLITE_NULL ||
                       sqlite3_column_int64(statement.get(), 3) != RowSum(key, value)) {
                damaged.insert(std::move(key));
                continue;
            }
            values_.insert_or_assign(std::move(key), std::move(value));
        }
        if (rc != SQLITE_DONE) return fail(rc, "read");
        statement.reset();
    }
    if (hasCopy) {
        if ((rc = prepare("SELECT key, type, value, sum FROM prefs_copy", statement)) != SQLITE_OK) {
            message = std::string("read: ") + sqlite3_errmsg(db_.get());
            return (rc & 0xff) == SQLITE_ERROR || IsUnreadable(rc) ? Connect::Unreadable : Connect::Failed;
        }
        std::set<std::string, std::less<>> copied;
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
            std::string key(ColumnText(statement.get(), 0));
            PrefValue copy;
            if (static_cast<size_t>(sqlite3_column_bytes(statement.get(), 2)) > kMaxTextBytes ||
                !ReadValue(statement.get(), sqlite3_column_int(statement.get(), 1), 2, copy) ||
                sqlite3_column_int64(statement.get(), 3) != RowSum(key, copy))
                continue;  // a damaged copy: the table's row, if good, is copied again below
            auto held = values_.find(key);
            if (held != values_.end()) {
                if (RowSum(key, held->second) == RowSum(key, copy)) copied.insert(key);
                continue;
            }
            // The table lost the row or holds it damaged: the copy's last saved value comes back.
            Log::Warning("PlayerPrefs: \"", key, "\" was damaged or lost in ", file_.string(),
                         "; restored its last saved value from the second copy");
            damaged.erase(key);
            repairs_.insert(key);
            copied.insert(key);
            values_.insert_or_assign(std::move(key), std::move(copy));
        }
        if (rc != SQLITE_DONE) return fail(rc, "read");
        statement.reset();
        // Good rows whose copy is missing, damaged or different get a fresh copy.
        for (const auto& [key, value] : values_)
            if (!copied.count(key)) repairs_.insert(key);
    } else if (hasSums) {
        for (const auto& [key, value] : values_)
            repairs_.insert(key);
    }
    for (const std::string& key : damaged)
        if (!values_.count(key)) {
            Log::Warning("PlayerPrefs: dropped the damaged row \"", key, "\" of ", file_.string(),
                         ": it matches neither its sum nor a good copy");
            dropped_.insert(key);
        }

    if ((rc = prepare("PRAGMA journal_mode=WAL", statement)) != SQLITE_OK) return fail(rc, "journal mode");
    rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return fail(rc, "journal mode");
    if (ColumnText(statement.get(), 0) != "wal")
        Log::Warning("PlayerPrefs: ", file_.string(), " cannot use a WAL journal; using ",
                     ColumnText(statement.get(), 0));
    statement.reset();

    const char* setup =
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, "
        "sum INTEGER);"
        "CREATE TABLE IF NOT EXISTS prefs_copy (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, "
        "sum INTEGER NOT NULL);";
    if ((rc = sqlite3_exec(db_.get(), setup, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc, "set-up");
    if (!hasSums_ && (rc = sqlite3_exec(db_.get(), "ALTER TABLE prefs ADD COLUMN sum INTEGER", nullptr,
                                        nullptr, nullptr)) != SQLITE_OK)
        return fail(rc, "set-up");

    if ((rc = prepare("INSERT INTO prefs (key, type, value, sum) VALUES (?1, ?2, ?3, ?4) "
                      "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value, "
                      "sum = excluded.sum",
                      upsert_)) != SQLITE_OK ||
        (rc = prepare("DELETE FROM prefs WHERE key = ?1", delete_)) != SQLITE_OK ||
        (rc = prepare("DELETE FROM prefs", deleteAll_)) != SQLITE_OK ||
        (rc = prepare("INSERT INTO prefs_copy (key, type, value, sum) VALUES (?1, ?2, ?3, ?4) "
                      "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value, "
                      "sum = excluded.sum",
                      upsertCopy_)) != SQLITE_OK ||
        (rc = prepare("DELETE FROM prefs_copy WHERE key = ?1", deleteCopy_)) != SQLITE_OK ||
        (rc = prepare("DELETE FROM prefs_copy", deleteAllCopy_)) != SQLITE_OK ||
        (rc = prepare("BEGIN IMMEDIATE", begin_)) != SQLITE_OK ||
        (rc = prepare("COMMIT", commit_)) != SQLITE_OK || (rc = prepare("ROLLBACK", rollback_)) != SQLITE_OK)
        return fail(rc, "prepare");

    // Rows restored from the copy, a store from before the copy, and damaged rows with no good
    // copy are written back now, so the file agrees with what this run reads.
    for (const std::string& key : dropped_)
        if (!WriteDelete(key)) unsaved_.insert(key);
    dropped_.clear();
    for (const std::string& key : repairs_)
        if (!WriteValue(key, values_.at(key))) unsaved_.insert(key);
    repairs_.clear();
    return Connect::Ok;
}

const PrefValue* PreferenceStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// Runs a bound statement once and readies it for the next use. No transaction is open around it,
// so SQLITE_DONE means the change has been committed. The bindings are cleared because they point
// at the caller's text, which may be gone after the return.
bool PreferenceStore::Step(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    Log::Error("PlayerPrefs: cannot ", what, " \"", key, "\" in ", file_.string(), ": ", sqlite3_errstr(rc),
               "; kept in memory, will retry on Save");
    return false;
}

namespace {

void BindValue(sqlite3_stmt* s, std::string_view key, const PrefValue& value) {
    // Everything is bound as a parameter: keys and texts never become part of the SQL.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, static_cast<int>(TypeOf(value)));
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(s, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(s, 3, *f);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
}

}  // namespace

bool PreferenceStore::InTransaction(std::string_view what, std::string_view key,
                                    std::initializer_list<sqlite3_stmt*> statements) {
    if (!Step(begin_.get(), what, key)) return false;
    for (sqlite3_stmt* statement : statements)
        if (!Step(statement, what, key)) {
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
            return false;
        }
    if (Step(commit_.get(), what, key)) return true;
    sqlite3_step(rollback_.get());
    sqlite3_reset(rollback_.get());
    return false;
}

bool PreferenceStore::WriteValue(std::string_view key, const PrefValue& value) {
    if (!db_) return false;
    const int64_t sum = RowSum(key, value);
    BindValue(upsert_.get(), key, value);
    sqlite3_bind_int64(upsert_.get(), 4, sum);
    BindValue(upsertCopy_.get(), key, value);
    sqlite3_bind_int64(upsertCopy_.get(), 4, sum);
    return InTransaction("save", key, {upsert_.get(), upsertCopy_.get()});
}

bool PreferenceStore::WriteDelete(std::string_view key) {
    if (!db_) return false;
    sqlite3_bind_text(delete_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(deleteCopy_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return InTransaction("delete", key, {delete_.get(), deleteCopy_.get()});
}

bool PreferenceStore::WriteDeleteAll() {
    if (!db_) return false;
    return InTransaction("delete", "every key", {deleteAll_.get(), deleteAllCopy_.get()});
}

bool PreferenceStore::Set(std::string_view key, PrefValue value) {
    if (const std::string* text = std::get_if<std::string>(&value); text && text->size() > kMaxTextBytes) {
        Log::Error("PlayerPrefs: refused to save \"", key, "\": ", text->size(), " bytes, more than ",
                   kMaxTextBytes >> 20, " MiB");
        return false;
    }
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    bool saved = WriteValue(key, it->second);
    if (saved) {
        if (auto u = unsaved_.find(key); u != unsaved_.end()) unsaved_.erase(u);
    } else {
        unsaved_.insert(std::string(key));
    }
    return saved;
}

// Deleting a key that does not exist also answers true, because a DELETE that matches no row still
// completes. A failed delete leaves the key in unsaved_ but not in values_, which is how Flush
// recognises it.
bool PreferenceStore::Delete(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    bool saved = WriteDelete(key);
    if (saved) {
        if (auto u = unsaved_.find(key); u != unsaved_.end()) unsaved_.erase(u);
    } else {
        unsaved_.insert(std::string(key));
    }
    return saved;
}

bool PreferenceStore::DeleteAll() {
    values_.clear();
    // The wipe covers all earlier pending changes, so only the wipe itself needs remembering.
    // Assigning the flag both ways also settles an earlier failed wipe.
    unsaved_.clear();
    unsavedDeleteAll_ = !WriteDeleteAll();
    return !unsavedDeleteAll_;
}

bool PreferenceStore::Flush() {
    if (!db_) return false;
    if (unsavedDeleteAll_) {
        // Values set since the failed DeleteAll may be in the file already; the wipe takes
        // them too, so write every value held now after it.
        if (!WriteDeleteAll()) return false;
        // Example: DeleteAll fails, then GOLD is set to 5 and reaches the file. The repeated wipe
        // removes that row, so GOLD is marked unsaved and the loop below writes 5 again.
        unsavedDeleteAll_ = false;
        for (const auto& [key, value] : values_)
            unsaved_.insert(key);
    }
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        const PrefValue* value = Find(*it);
        // A pending key with no value in memory was deleted, so its row is deleted. One failure
        // does not stop the loop; that key stays for the next Flush.
        bool saved = value ? WriteValue(*it, *value) : WriteDelete(*it);
        it = saved ? unsaved_.erase(it) : std::next(it);
    }
    return unsaved_.empty();
}

}  // namespace engine
