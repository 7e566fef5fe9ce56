/*
 * Keeps channels and scheduled notifications as one JSON text in PlayerPrefs, so they outlast the
 * run. Methods get the state from Load, change it in place and write it back with Save. Delivery
 * means setting a flag on the item and logging it; Deliver does this from a frame hook and also
 * inside the calls that schedule or report, so their answers are current. Delivered items stay in
 * the list until they are cancelled or replaced. The state has no lock, so the calls must stay on
 * one thread.
 */
#include "engine/device/DesktopNotifications.h"

#include "engine/base/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/WallClock.h"

namespace engine::device {
namespace {

// Numbering starts at 1 because 0 is taken: Schedule returns it for a refusal and reads it as a
// request for a new id.
Json Empty() {
    Json j = Json::object();
    j["nextId"] = 1;
    j["channels"] = Json::object();
    j["items"] = Json::array();
    return j;
}

// A stored state is used only when every part has the expected shape.
bool WellFormed(const Json& j) {
    // Each key is tested before it is read, since reading a missing key of a const object is
    // undefined in the JSON library.
    if (!j.is_object() || !j.contains("nextId") || !j["nextId"].is_number_integer() ||
        !j.contains("channels") || !j["channels"].is_object() || !j.contains("items") ||
        !j["items"].is_array())
        return false;
    // The rest of the code reads these fields without further checks, so a field added to the
    // items must be added here as well. Channel entries are not examined because only their keys
    // are used.
    for (const Json& item : j["items"]) {
        if (!item.is_object() || !item.contains("id") || !item["id"].is_number_integer() ||
            !item.contains("fireTime") || !item["fireTime"].is_number_integer() ||
            !item.contains("delivered") || !item["delivered"].is_boolean())
            return false;
        for (const char* text : {"channel", "title", "text", "smallIcon", "largeIcon"})
            if (!item.contains(text) || !item[text].is_string()) return false;
    }
    return true;
}

Json ToJson(const Notification& n) {
    Json j = Json::object();
    j["id"] = n.id;
    j["channel"] = n.channel;
    j["title"] = n.title;
    j["text"] = n.text;
    j["smallIcon"] = n.smallIcon;
    j["largeIcon"] = n.largeIcon;
    j["fireTime"] = n.fireTime;
    // Writing a notification over an existing item arms it again, even if the old one was already
    // delivered.
    j["delivered"] = false;
    return j;
}

Notification FromJson(const Json& j) {
    Notification n;
    n.id = j["id"].get<int>();
    n.channel = j["channel"].get<std::string>();
    n.title = j["title"].get<std::string>();
    n.text = j["text"].get<std::string>();
    n.smallIcon = j["smallIcon"].get<std::string>();
    n.largeIcon = j["largeIcon"].get<std::string>();
    n.fireTime = j["fireTime"].get<int64_t>();
    return n;
}

}  // namespace

const char* NotificationStatusName(NotificationStatus status) {
    switch (status) {
        case NotificationStatus::Unknown:
            return "unknown";
        case NotificationStatus::Scheduled:
            return "scheduled";
        case NotificationStatus::Delivered:
            return "delivered";
        case NotificationStatus::Unavailable:
            return "unavailable";
    }
    return "?";
}

std::unique_ptr<INotifications> INotifications::CreateDefault() {
    return std::make_unique<DesktopNotifications>();
}

DesktopNotifications::DesktopNotifications() {
    hook_ = std::make_unique<FrameHook>("desktop notifications", [this] { Deliver(); });
}

DesktopNotifications::~DesktopNotifications() = default;

// Parses again only when the stored text differs from the last one seen, which also picks up a
// change made to the preference elsewhere. The reference is to the one shared state, and a reload
// replaces its contents.
Json& DesktopNotifications::Load() {
    std::string text = PlayerPrefs::GetString(kPrefsKey);
    // The loaded flag matters on the first call: with nothing stored both texts are empty and
    // would match before any state was set up.
    if (loaded_ && text == loadedText_) return state_;
    loaded_ = true;
    loadedText_ = text;
    if (text.empty()) {
        state_ = Empty();
        return state_;
    }
    // The last argument turns exceptions off; broken text gives a discarded value instead.
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !WellFormed(parsed)) {
        Log::Warning("DesktopNotifications: the stored notifications do not parse; kept under ", kPrefsKey,
                     ".bad, starting with none");
        std::string badKey = std::string(kPrefsKey) + ".bad";
        // The unreadable text is copied aside before Save replaces it. Saving the empty state also
        // keeps the next frame from finding the same bad text and warning again.
        PlayerPrefs::SetString(badKey, text);
        state_ = Empty();
        Save();
        return state_;
    }
    state_ = std::move(parsed);
    return state_;
}

void DesktopNotifications::Save() {
    // Bytes that are not UTF-8 are replaced, where the default handling would throw. Remembering
    // the text lets the next Load recognise it and keep the state without parsing.
    loadedText_ = state_.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (!PlayerPrefs::SetString(kPrefsKey, loadedText_))
        Log::Warning("DesktopNotifications: notifications kept for this run only (the store cannot write)");
}

// The pointer leads into the items array, so use it at once: adding or erasing an item, or a
// reload, can leave it dangling.
Json* DesktopNotifications::FindItem(int id) {
    for (Json& item : Load()["items"])
        if (item["id"].get<int>() == id) return &item;
    return nullptr;
}

void DesktopNotifications::Deliver() {
    Json& state = Load();
    int64_t now = WallClock::NowLocalSeconds();
    bool changed = false;
    for (Json& item : state["items"]) {
        // An item is due from its exact second on: with a fire time of 100 it waits at 99 and is
        // delivered at 100. Items that came due while the program was not running are delivered on
        // the next pass.
        if (item["delivered"].get<bool>() || item["fireTime"].get<int64_t>() > now) continue;
        item["delivered"] = true;
        changed = true;
        Log::Info("DesktopNotifications: delivered #", item["id"].get<int>(), " on ",
                  item["channel"].get<std::string>(), ": \"", item["title"].get<std::string>(), "\" - ",
                  item["text"].get<std::string>());
    }
    // Runs every frame, so the store is written only when something was delivered, and once for
    // the whole pass.
    if (changed) Save();
}

bool DesktopNotifications::CreateChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) return false;
    Json& state = Load();
    Json c = Json::object();
    c["name"] = channel.name;
    c["description"] = channel.description;
    c["importance"] = channel.importance;
    // An existing channel with the same id is overwritten; its notifications refer to it by id and
    // are not touched.
    state["channels"][channel.id] = std::move(c);
    Save();
    return true;
}

// Returns the id used, or 0 if the channel does not exist. An id given by the caller replaces the
// item that has it, in the same place in the list; id 0 asks for a new one.
int DesktopNotifications::Schedule(const Notification& notification) {
    Json& state = Load();
    if (!state["channels"].contains(notification.channel)) {
        Log::Warning("DesktopNotifications: no channel \"", notification.channel, "\"; \"",
                     notification.title, "\" not scheduled");
        return 0;
    }
    Notification n = notification;
    if (n.id == 0) {
        // With a next id of 1 and the game already using 1 and 2, the search stops at 3 and stores
        // 4. The counter does not go back, so cancelling an item does not free its number for
        // automatic use.
        int next = state["nextId"].get<int>();
        // Skip ids the game chose itself.
        while (FindItem(next) != nullptr)
            ++next;
        n.id = next;
        state["nextId"] = next + 1;
    }
    if (Json* existing = FindItem(n.id))
        *existing = ToJson(n);
    else
        state["items"].push_back(ToJson(n));
    Save();
    Log::Debug("DesktopNotifications: scheduled #", n.id, " for ",
               DateTime::FromLocalSeconds(n.fireTime).ToString());
    Deliver();  // a time already past delivers at once
    return n.id;
}

NotificationStatus DesktopNotifications::Status(int id) {
    // Delivering first means an item that came due since the last frame is not reported as still
    // scheduled.
    Deliver();
    const Json* item = FindItem(id);
    if (item == nullptr) return NotificationStatus::Unknown;
    return (*item)["delivered"].get<bool>() ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

// Removes delivered items as well as waiting ones, and returns false if the id is not in the list.
bool DesktopNotifications::Cancel(int id) {
    Json& items = Load()["items"];
    for (auto it = items.begin(); it != items.end(); ++it) {
        if ((*it)["id"].get<int>() != id) continue;
        items.erase(it);
        Save();
        // Returns right away because erasing invalidates the iterator.
        return true;
    }
    return false;
}

bool DesktopNotifications::Reschedule(const Notification& notification) {
    // Status delivers what is due first, so a notification whose time has come can no longer be
    // moved. It also proves that the item exists, which the unchecked FindItem below relies on.
    if (Status(notification.id) != NotificationStatus::Scheduled) return false;
    if (!Load()["channels"].contains(notification.channel)) {
        Log::Warning("DesktopNotifications: no channel \"", notification.channel, "\"; #", notification.id,
                     " left as it was");
        return false;
    }
    *FindItem(notification.id) = ToJson(notification);
    Save();
    // A new time that is already past is delivered before the call returns.
    Deliver();
    return true;
}

// Holds delivered and waiting notifications alike; the result does not tell them apart, so ask
// Status for that.
std::vector<Notification> DesktopNotifications::List() {
    Deliver();
    std::vector<Notification> out;
    for (const Json& item : Load()["items"])
        out.push_back(FromJson(item));
    return out;
}

}  // namespace engine::device
