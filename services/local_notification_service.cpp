/*
 * Keeps the game's notifications in a JSON file and shows them when their time comes. The
 * constructor loads the store, and each call that changes channels or entries writes the whole
 * file back, so the list survives between runs. Nothing fires by itself: the owner must call
 * DeliverMissed or DeliverDue, which compare fire times with the supplied clock, mark entries
 * delivered, show them and drop old ones. Texts and icon names from the file are checked or cut
 * before they reach the desktop notifier.
 */
#include "services/local_notification_service.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/json_read.h"
#include "engine/log.h"

using nlohmann::json;

namespace {

const char* StatusName(NotificationStatus s) {
  return s == NotificationStatus::Delivered ? "delivered" : "scheduled";
}

// Throws on any other word, which makes Load treat the whole store as damaged instead of guessing
// a status.
NotificationStatus StatusFromName(const std::string& s) {
  if (s == "delivered") return NotificationStatus::Delivered;
  if (s == "scheduled") return NotificationStatus::Scheduled;
  throw std::runtime_error("unknown status " + s);
}

}  // namespace

// Only loads; nothing is delivered yet, so the owner can still set the icon folder, notifier and
// on/off switch before the first delivery.
LocalNotificationService::LocalNotificationService(std::filesystem::path storeFile, Clock now)
    : file_(std::move(storeFile)), now_(std::move(now)) {
  Load();
}

void LocalNotificationService::Load() {
  std::string unreadable;
  const auto text = engine::ReadFile(file_, &unreadable, engine::kMaxSavedFileBytes);
  // No text and no reason means the file does not exist, as on a first run. With a reason, the
  // throw below sends it down the same path as a file that fails to parse.
  if (!text && unreadable.empty()) return;  // none yet
  try {
    if (!text) throw engine::JsonReadError(unreadable);
    const json j = engine::ParseJson(*text);
    // Filled aside and moved into the members only after the whole file has been read, so an error
    // halfway leaves no partial list behind.
    std::vector<Entry> entries;
    std::map<std::string, NotificationChannel> channels;
    for (const json& c : j.at("channels")) {
      NotificationChannel ch{engine::JsonString(c.at("id"), "channel id"),
                             engine::JsonString(c.at("name"), "channel name"),
                             engine::JsonString(c.at("description"), "channel description"),
                             static_cast<NotificationImportance>(engine::JsonInt(c.at("importance"), "importance", 3, 4))};
      channels[ch.id] = ch;
    }
    int highest = 0;
    for (const json& n : j.at("notifications")) {
      Entry e;
      e.id = engine::JsonInt(n.at("id"), "id", 0, 1 << 30);
      e.channel = engine::JsonString(n.at("channel"), "channel");
      e.notification.title = engine::JsonString(n.at("title"), "title");
      e.notification.text = engine::JsonString(n.at("text"), "text");
      e.notification.largeIcon = engine::JsonString(n.at("icon"), "icon");
      e.notification.fireTime = engine::JsonInt64(n.at("fireTime"), "fireTime");
      e.status = StatusFromName(engine::JsonString(n.at("status"), "status"));
      highest = std::max(highest, e.id);
      entries.push_back(std::move(e));
    }
    // Ids are never given twice, also after the ones that had them are gone.
    nextId_ = std::max(engine::JsonInt(j.at("nextId"), "nextId", 0, 1 << 30), highest + 1);
    entries_ = std::move(entries);
    channels_ = std::move(channels);
  } catch (const std::exception& e) {
    const auto aside = engine::SetAside(file_);
    // Saving over a store that could be neither read nor moved away would lose it for good.
    saveBlocked_ = !aside;
    engine::Log::Error("Damaged notification store " + file_.string() + " (" + e.what() + "); " +
                       (aside ? "set aside as " + aside->string() + ", starting with no notifications"
                              : std::string("it could not be set aside, so nothing is saved over it this run")));
  }
}

// Writes the full state each time, not a change. fireDate is the readable form of fireTime; Load
// takes only fireTime, so editing the date in the file has no effect.
void LocalNotificationService::Save() const {
  if (saveBlocked_) return;
  json channels = json::array();
  for (const auto& [id, c] : channels_)
    channels.push_back({{"id", c.id},
                        {"name", c.name},
                        {"description", c.description},
                        {"importance", static_cast<int>(c.importance)}});
  json notifications = json::array();
  for (const Entry& e : entries_)
    notifications.push_back({{"id", e.id},
                             {"channel", e.channel},
                             {"title", e.notification.title},
                             {"text", e.notification.text},
                             {"icon", e.notification.largeIcon},
                             {"fireTime", e.notification.fireTime},
                             {"fireDate", engine::DateTimeToText(e.notification.fireTime)},
                             {"status", StatusName(e.status)}});
  const json j = {{"nextId", nextId_}, {"channels", channels}, {"notifications", notifications}};
  engine::WriteFileAtomic(file_, j.dump(2));
}

void LocalNotificationService::RegisterNotificationChannel(const NotificationChannel& channel) {
  auto it = channels_.find(channel.id);
  // Callers register their channels again on every start, so an unchanged one returns without
  // rewriting the file.
  if (it != channels_.end() && it->second.name == channel.name && it->second.description == channel.description &&
      it->second.importance == channel.importance)
    return;
  channels_[channel.id] = channel;
  Save();
}

int LocalNotificationService::SendNotification(const GameNotification& notification, const std::string& channel) {
  // An unknown channel only earns a warning; the entry is queued all the same, and Show later
  // treats it as not urgent.
  if (!channels_.count(channel)) engine::Log::Warning("Notification sent on unregistered channel " + channel);
  Entry e{nextId_++, channel, notification, NotificationStatus::Scheduled};
  entries_.push_back(e);
  Save();
  return e.id;
}

void LocalNotificationService::SendNotificationWithExplicitID(const GameNotification& notification,
                                                              const std::string& channel, int id) {
  if (!channels_.count(channel)) engine::Log::Warning("Notification sent on unregistered channel " + channel);
  // Drops the earlier entry with this id whatever its status, so a delivered reminder becomes
  // scheduled again with the new time.
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  entries_.push_back({id, channel, notification, NotificationStatus::Scheduled});
  // Ids handed out later never meet this one.
  nextId_ = std::max(nextId_, id + 1);
  Save();
}

// The pointer leads into entries_ and is good only until an entry is added or removed.
const LocalNotificationService::Entry* LocalNotificationService::Get(int id) const {
  for (const Entry& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

// Unknown covers an id that was never sent, was cancelled, or was delivered and has since been
// forgotten by Deliver.
NotificationStatus LocalNotificationService::CheckScheduledNotificationStatus(int id) const {
  const Entry* e = Get(id);
  return e ? e->status : NotificationStatus::Unknown;
}

// Replaces text, time and channel in place, keeping the id and the scheduled status. An id that is
// not in the list changes nothing and writes nothing.
void LocalNotificationService::UpdateScheduledNotification(int id, const GameNotification& notification,
                                                           const std::string& channel) {
  for (Entry& e : entries_) {
    if (e.id != id) continue;
    // A delivered one is not brought back: the phone's service only replaces what it still holds.
    if (e.status != NotificationStatus::Scheduled) return;
    e.channel = channel;
    e.notification = notification;
    Save();
    return;
  }
}

// Removes the entry whether it is scheduled or delivered. The notifier is not told, so a notice
// already on the desktop is not withdrawn from here.
void LocalNotificationService::CancelNotification(int id) {
  const auto before = entries_.size();
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  if (entries_.size() != before) Save();
}

void LocalNotificationService::OnNotificationReceived(std::function<void(const ReceivedNotification&)> handler) {
  handlers_.push_back(std::move(handler));
}

std::optional<ReceivedNotification> LocalNotificationService::GetLastNotificationIntent() const {
  // A desktop notification cannot start the game here: it was always opened by the player.
  return std::nullopt;
}

// For time that passed while the game was not running its frames: entries are shown and marked,
// but handlers do not hear of them.
void LocalNotificationService::DeliverMissed() { Deliver(false); }

void LocalNotificationService::DeliverDue() { Deliver(true); }

// One pass over the list: mark and show what is due, forget old delivered entries, save, then call
// the handlers. The clock is read once, so the whole pass judges by the same moment.
void LocalNotificationService::Deliver(bool running) {
  const engine::Ticks now = now_();
  std::vector<ReceivedNotification> received;
  bool changed = false;
  for (Entry& e : entries_) {
    // A fire time equal to now counts as due.
    if (e.status != NotificationStatus::Scheduled || e.notification.fireTime > now) continue;
    // Marked whatever Show does, so a notification that is switched off or finds no notifier is
    // logged once and not tried again on the next frame.
    e.status = NotificationStatus::Delivered;
    changed = true;
    Show(e);
    // Copies, because the erase below and the handlers may change entries_ before these are used.
    if (running) received.push_back({e.id, e.channel, e.notification});
  }
  const auto before = entries_.size();
  // Compared, not subtracted: the store is a file anyone can edit, and its fire times any number.
  std::erase_if(entries_, [now](const Entry& e) {
    // Runs after the marking, so an entry overdue by more than kForgetDeliveredAfter is shown and
    // removed in the same pass, and its status is Unknown afterwards. Subtracting from now keeps
    // an extreme fireTime out of the arithmetic, where it could overflow.
    return e.status == NotificationStatus::Delivered && e.notification.fireTime < now - kForgetDeliveredAfter;
  });
  if (changed || entries_.size() != before) Save();
  // Handlers last: one may send or cancel notifications, which changes the list.
  for (const ReceivedNotification& r : received)
    for (const auto& h : handlers_) h(r);
}

// Cuts UTF-8 text to at most maxBytes and then adds a three-byte ellipsis, so the result can be up
// to three bytes longer than the limit. For bytes 61 c3 a9 62 and a limit of 2, the byte at 2 is
// a9, inside a character; the cut steps back to 1 and leaves 61 plus the ellipsis.
std::string LocalNotificationService::Shortened(const std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  size_t cut = maxBytes;
  // Not inside a character: back to the first byte of the one that would be cut.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
  return text.substr(0, cut) + "\xe2\x80\xa6";  // an ellipsis
}

// An empty path means no picture, and the notification is still shown. A name such as cake_icon
// becomes cake_icon.svg in the icon folder; dots and slashes are refused, so the name cannot leave
// that folder.
std::filesystem::path LocalNotificationService::IconFile(const std::string& name) const {
  if (iconDir_.empty() || name.empty() || name.size() > 64) return {};
  // A plain name of a picture in the game's own icon folder: the store is a file anyone can edit,
  // and its icon must not name any other file on the disk ("../../..", "/home/...").
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return {};
  const auto icon = iconDir_ / (name + ".svg");
  // The error_code forms report a file system failure without throwing, so a bad icon cannot
  // interrupt a delivery pass.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(icon, ec)) return {};
  return std::filesystem::absolute(icon, ec);
}

void LocalNotificationService::Show(const Entry& e) {
  // The store may have been edited: the texts are kept to what a notification can show.
  const std::string title = Shortened(e.notification.title, kMaxTitleBytes);
  const std::string text = Shortened(e.notification.text, kMaxTextBytes);
  const std::string what = "\"" + title + "\" (id " + std::to_string(e.id) + ", channel " + e.channel + ")";
  // Tested here and not in Deliver, so entries that fall due while notifications are off are used
  // up and do not all appear when they are switched on again.
  if (!deliveryEnabled_) {
    engine::Log::Info("Notification " + what + " due; notifications are switched off, not shown");
    return;
  }
  DesktopNotice notice{title, text, IconFile(e.notification.largeIcon).string(), false};
  // Looked up with find because the channel may be unregistered; operator[] would add an empty
  // channel that the next Save writes out.
  auto ch = channels_.find(e.channel);
  notice.urgent = ch != channels_.end() && ch->second.importance == NotificationImportance::High;
  // With no notifier, or one that returns false, the log line below is the only trace of the
  // notification.
  if (notifier_ && notifier_->Show(notice)) return;
  engine::Log::Info("Notification " + what + ": " + text + " (no desktop notification service)");
}
