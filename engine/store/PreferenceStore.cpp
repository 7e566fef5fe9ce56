/*
 * Keeps preferences in a sorted in-memory map and mirrors each change to one SQLite table through
 * three statements prepared at opening. Opening checks the file, loads its rows and only then
 * writes to it; an unreadable file is renamed and the connection tried once more. Changes go to
 * memory first and then to the file, and a key whose write failed is remembered until a later
 * write or Flush succeeds. A null connection means memory-only running, where every write answers
 * false. The class takes no lock of its own, so callers must serialise access.
 */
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
bool ReadValue(sqlite3_stmt* row, int type, PrefValue& out) {
    int storage = sqlite3_column_type(row, 2);
    switch (type) {
        case static_cast<int>(PrefType::Int): {
            if (storage != SQLITE_INTEGER) return false;
            sqlite3_int64 v = sqlite3_column_int64(row, 2);
            // SQLite integers are 64-bit. A stored 2147483648 is one above the int maximum and is
            // refused here rather than wrapped to a negative number.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
            out = static_cast<int>(v);
            return true;
        }
        case static_cast<int>(PrefType::Float):
            // SQLite keeps a NaN as NULL.
            if (storage == SQLITE_NULL) return out = std::numeric_limits<float>::quiet_NaN(), true;
            // An integer is accepted too, since a whole number widens to a float reading without
            // ambiguity.
            if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return false;
            out = static_cast<float>(sqlite3_column_double(row, 2));
            return true;
        case static_cast<int>(PrefType::String):
            if (storage != SQLITE_TEXT && storage != SQLITE_BLOB) return false;
            out = std::string(ColumnText(row, 2));
            return true;
        default:
            return false;
    }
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

// Statements are finalized before their connection closes. With one still alive, sqlite3_close_v2
// would postpone the real close and keep the file open. Calling this twice is harmless.
void PreferenceStore::Disconnect() {
    upsert_.reset();
    delete_.reset();
    deleteAll_.reset();
    db_.reset();
}

// Fills values_ and prepares the statements, or answers why it could not. Unreadable leads Open to
// rename the file, so it is kept for bad content; a lock or permission problem must come back as
// Failed. On failure the half-open connection stays in db_ for Open to drop.
PreferenceStore::Connect PreferenceStore::TryConnect(std::string& message) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a connection even when opening fails. Taking ownership before
    // looking at rc lets fail read its error text and prevents a leak; the handle is null only
    // when it could not be allocated.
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
    // Opening alone may not read the file, so content that is no database often shows up first
    // here. A sound file gives a single row "ok"; otherwise the rows describe problems, and the
    // first becomes the message.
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
    // No table is not an error: a newly created file has none, and the set-up below adds it.
    const bool hasTable = rc == SQLITE_ROW;
    statement.reset();

    values_.clear();
    if (hasTable) {
        // A table of another shape under our name is a file that is not ours to read.
        if ((rc = prepare("SELECT key, type, value FROM prefs", statement)) != SQLITE_OK) {
            message = std::string("read: ") + sqlite3_errmsg(db_.get());
            // A missing column gives SQLITE_ERROR at prepare time and marks the file as foreign.
            // Other codes, such as a busy file, stay Failed so that a good store is not renamed.
            return (rc & 0xff) == SQLITE_ERROR || IsUnreadable(rc) ? Connect::Unreadable : Connect::Failed;
        }
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
            std::string key(ColumnText(statement.get(), 0));
            int type = sqlite3_column_int(statement.get(), 1);
            PrefValue value;
            // One bad row costs only that key, which then reads as absent. Its row stays in the
            // file until the key is set or deleted.
            if (!ReadValue(statement.get(), type, value)) {
                Log::Warning("PlayerPrefs: ignoring the stored value of \"", key, "\": type ", type,
                             " does not match what is stored");
                continue;
            }
            values_.insert_or_assign(std::move(key), std::move(value));
        }
        if (rc != SQLITE_DONE) return fail(rc, "read");
        statement.reset();
    }

    // The reading statements are finalized by now; the journal mode cannot change to WAL while one
    // is still in progress.
    if ((rc = prepare("PRAGMA journal_mode=WAL", statement)) != SQLITE_OK) return fail(rc, "journal mode");
    rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return fail(rc, "journal mode");
    if (ColumnText(statement.get(), 0) != "wal")
        Log::Warning("PlayerPrefs: ", file_.string(), " cannot use a WAL journal; using ",
                     ColumnText(statement.get(), 0));
    statement.reset();

    // The synchronous setting belongs to the connection and is not stored in the file, so it is
    // set at each opening, before the first preference is written.
    const char* setup =
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";
    if ((rc = sqlite3_exec(db_.get(), setup, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc, "set-up");

    // These need the table to exist, hence their place after the set-up. The upsert replaces type
    // and value together, so a key that changes from int to text never keeps its old type.
    if ((rc = prepare("INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                      upsert_)) != SQLITE_OK ||
        (rc = prepare("DELETE FROM prefs WHERE key = ?1", delete_)) != SQLITE_OK ||
        (rc = prepare("DELETE FROM prefs", deleteAll_)) != SQLITE_OK)
        return fail(rc, "prepare");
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

// SQLITE_STATIC makes SQLite use the key and text without copying them. That works because both
// outlive the Step call, which also unbinds them.
bool PreferenceStore::WriteValue(std::string_view key, const PrefValue& value) {
    if (!db_) return false;
    sqlite3_stmt* s = upsert_.get();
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
    return Step(s, "save", key);
}

bool PreferenceStore::WriteDelete(std::string_view key) {
    if (!db_) return false;
    sqlite3_bind_text(delete_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Step(delete_.get(), "delete", key);
}

bool PreferenceStore::WriteDeleteAll() {
    if (!db_) return false;
    return Step(deleteAll_.get(), "delete", "every key");
}

bool PreferenceStore::Set(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    // Memory already holds the new value, so a failed write affects only the result and the
    // unsaved mark.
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
