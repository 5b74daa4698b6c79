// Desktop notifications on a private session bus: a dbus-daemon of the test's own and a small
// notification server on it that records what it is asked to show. The game's side is the real
// one: the local notification service delivering through libnotify.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/world.h"
#include "services/desktop/libnotify_notifier.h"
#include "services/local_notification_service.h"
#include "services/privacy_policy.h"
#include "tests/support/test_world.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawnp so that the daemon
// inherits the test's environment, PATH included.
extern char** environ;

using testing_support::TempDir;

namespace {

// A dbus-daemon on a socket of its own, with no services to start.
class PrivateBus {
 public:
  // Writes the configuration, starts the daemon with its standard output on a pipe and reads its
  // address from there. A failed pipe or spawn leaves the address empty, which the tests assert on
  // before they go on.
  explicit PrivateBus(const std::filesystem::path& dir) {
    const auto config = dir / "bus.conf";
    std::ofstream(config) << R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=)" << dir.string() << R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
)";
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, descriptor 1 becomes the pipe's write end; that is the descriptor
    // --print-address=1 names.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string configArg = "--config-file=" + config.string();
    // With --nofork the daemon stays the direct child, so pid_ is the process to signal and wait
    // for.
    char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>(configArg.c_str()),
                    const_cast<char*>("--nofork"), const_cast<char*>("--print-address=1"), nullptr};
    const int spawned = posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end before reading: while it held one, a daemon that died
    // without printing would leave the read below waiting for good.
    close(out[1]);
    if (spawned != 0) {
      // After a failed spawn the value of pid_ is unspecified, so it is set back to the mark for
      // "no child".
      pid_ = 0;
      close(out[0]);
      return;
    }
    // Blocks until the daemon has printed its line, so a constructed bus has an address clients
    // can use. The newline ends the loop and is not stored.
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') address_ += c;
    close(out[0]);
  }
  ~PrivateBus() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Waiting reaps the child and makes sure the daemon has ended before the destructor returns.
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& address() const { return address_; }

 private:
  // Zero means no child. The destructor's test for a positive value matters, as kill with pid 0
  // would signal the test's whole process group.
  pid_t pid_ = 0;
  std::string address_;
};

// GDBus checks incoming calls against this description, so the "in" arguments of Notify must stay
// in step with the format string that unpacks them in OnCall.
const char* kServerXml = R"(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
  </interface>
</node>)";

// One recorded Notify call. An urgency of -1 means that the call carried no such hint.
struct Shown {
  std::string app, summary, body, icon;
  int urgency = -1;
};

// The notification server: owns org.freedesktop.Notifications on the bus, on a thread of its own.
class NotificationServer {
 public:
  // Returns once Serve has reported success or failure, or after 10 seconds. The thread starts in
  // the body, not in the initialiser list, because it uses the mutex and flags declared after
  // thread_.
  explicit NotificationServer(const std::string& address) {
    thread_ = std::thread([this, address] { Serve(address); });
    std::unique_lock lock(m_);
    cv_.wait_for(lock, std::chrono::seconds(10), [this] { return ready_ || failed_; });
  }
  ~NotificationServer() {
    {
      std::lock_guard lock(m_);
      // Serve clears loop_ under this same mutex before releasing the loop, so a non-null pointer
      // here still refers to a live one. If the loop is not published yet, stop_ makes Serve skip
      // running it.
      if (loop_) g_main_loop_quit(loop_);
      stop_ = true;
    }
    // The join stays outside the lock: Serve takes the mutex again on its way out, and holding it
    // here would deadlock.
    if (thread_.joinable()) thread_.join();
  }
  bool ready() {
    std::lock_guard lock(m_);
    return ready_;
  }
  // Returns a copy, since the server's thread may add to the list while the test reads.
  std::vector<Shown> shown() {
    std::lock_guard lock(m_);
    return shown_;
  }

 private:
  // Runs on the server's thread, inside the main loop. Each branch sends a reply, because a caller
  // that waits for one would otherwise sit until its timeout.
  static void OnCall(GDBusConnection*, const char*, const char*, const char*, const char* method,
                     GVariant* params, GDBusMethodInvocation* invocation, gpointer self) {
    auto* server = static_cast<NotificationServer*>(self);
    const std::string m = method;
    if (m == "Notify") {
      const char *app, *icon, *summary, *body;
      guint32 replaces;
      GVariant *actions, *hints;
      gint32 timeout;
      // The "&s" strings are borrowed from params and must not be freed; the "@" values come with
      // references of their own, released below.
      g_variant_get(params, "(&su&s&s&s@as@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints,
                    &timeout);
      Shown s{app, summary, body, icon, -1};
      guchar urgency;
      // The hint is looked up as a byte, type "y". If it is missing or of another type, the -1
      // stays.
      if (g_variant_lookup(hints, "urgency", "y", &urgency)) s.urgency = urgency;
      g_variant_unref(actions);
      g_variant_unref(hints);
      guint32 id;
      {
        // The record is stored before the reply goes out, so a caller that has its answer will
        // find the notification in shown(). The id is the new count: 1 for the first.
        std::lock_guard lock(server->m_);
        server->shown_.push_back(s);
        id = static_cast<guint32>(server->shown_.size());
      }
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
    } else if (m == "GetCapabilities") {
      const char* caps[] = {"body", nullptr};
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else if (m == "GetServerInformation") {
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "test-server", "cookie", "1", "1.2"));
    } else {
      // CloseNotification, the method left in the interface, has no result, so it gets an empty
      // reply.
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
  }

  // Wakes the constructor at once, so that a failed start does not cost its full 10 seconds.
  void Fail() {
    std::lock_guard lock(m_);
    failed_ = true;
    cv_.notify_all();
  }

  // The thread's whole life: connect, export the object, claim the name, run the loop, tear down.
  // Each set-up step runs only if the one before it worked, and the clean-up releases just what
  // was made.
  void Serve(const std::string& address) {
    GMainContext* context = g_main_context_new();
    // GDBus delivers method calls to the context that is the thread's default when the object is
    // registered. Without this push they would go to the global context, which this thread's loop
    // does not run.
    g_main_context_push_thread_default(context);
    GError* error = nullptr;
    // A connection of the server's own to the given address, so it does not depend on the
    // environment. The message-bus flag makes GDBus perform the greeting a bus daemon expects.
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    GDBusNodeInfo* node = bus ? g_dbus_node_info_new_for_xml(kServerXml, &error) : nullptr;
    static const GDBusInterfaceVTable vtable = {OnCall, nullptr, nullptr, {}};
    // The object is exported before the name is requested, so a client that finds the name also
    // finds the object behind it. An id of 0 means failure.
    guint object = node ? g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications",
                                                            node->interfaces[0], &vtable, this, nullptr, &error)
                        : 0;
    GVariant* reply = object ? g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                           "org.freedesktop.DBus", "RequestName",
                                                           g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                                                           G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000,
                                                           nullptr, &error)
                             : nullptr;
    // A failure in any earlier step also ends here, since each leaves the next value null or 0;
    // error then holds the message of the step that broke.
    if (!reply) {
      if (error) ADD_FAILURE() << "notification server: " << error->message;
      Fail();
    } else {
      g_variant_unref(reply);
      GMainLoop* loop = g_main_loop_new(context, false);
      {
        std::lock_guard lock(m_);
        loop_ = loop;
        // If the destructor has already set stop_, the server does not count as ready and the loop
        // below is not entered.
        ready_ = !stop_;
        cv_.notify_all();
      }
      if (ready()) g_main_loop_run(loop);
      {
        std::lock_guard lock(m_);
        loop_ = nullptr;
      }
      g_main_loop_unref(loop);
    }
    if (error) g_error_free(error);
    if (object) g_dbus_connection_unregister_object(bus, object);
    if (node) g_dbus_node_info_unref(node);
    if (bus) {
      g_dbus_connection_close_sync(bus, nullptr, nullptr);
      g_object_unref(bus);
    }
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
  }

  std::thread thread_;
  std::mutex m_;
  std::condition_variable cv_;
  GMainLoop* loop_ = nullptr;
  bool ready_ = false, failed_ = false, stop_ = false;
  std::vector<Shown> shown_;
};

// A private bus with a notification server on it, the session's bus for as long as it lives.
struct DesktopSession {
  explicit DesktopSession(const std::filesystem::path& dir)
      : bus(dir), environment({{"DBUS_SESSION_BUS_ADDRESS", bus.address().c_str()}}), server(bus.address()) {}
  // Members are built in this order: the daemon must have printed its address before the
  // environment and the server use it. They go in reverse, so the server disconnects while its bus
  // still runs.
  PrivateBus bus;
  testing_support::ScopedEnvironment environment;
  NotificationServer server;
};

// The shell exits with 0 only when it finds the program; without it the bus tests are skipped
// instead of failing.
bool HaveDbusDaemon() { return std::system("command -v dbus-daemon >/dev/null 2>&1") == 0; }

const engine::Ticks kNow = engine::ToTicks({2026, 7, 1, 12, 0, 0});

TEST(DesktopNotifications, ADueNotificationArrivesAtTheServerWithItsTitleTextAndIcon) {
  if (!HaveDbusDaemon()) GTEST_SKIP() << "dbus-daemon is not installed";
  // Declared before the session, so the folder outlives the daemon whose socket and configuration
  // lie in it.
  TempDir dir;
  DesktopSession session(dir.path());
  ASSERT_FALSE(session.bus.address().empty());
  ASSERT_TRUE(session.server.ready());
  NotificationServer& server = session.server;

  engine::Ticks now = kNow;
  LibnotifyNotifier desktop;
  // The service's clock reads now by reference, so the test moves time by adding to the variable,
  // without sleeping.
  LocalNotificationService service(dir.path() / "notifications.json", [&] { return now; });
  service.SetNotifier(&desktop);
  service.SetIconFolder(testing_support::ContentDir() / "Notifications");
  service.RegisterNotificationChannel({"1", "DailyReward", "Generic notifications", NotificationImportance::High});
  GameNotification n;
  n.title = "Daily Reward";
  n.text = "Your Daily Reward Is Ready To Claim!";
  n.largeIcon = "gift_icon";
  n.fireTime = kNow + 60 * engine::kTicksPerSecond;
  const int id = service.SendNotification(n, "1");

  service.DeliverDue();
  EXPECT_TRUE(server.shown().empty());  // not yet due
  // 61 seconds on from kNow, one second past the fire time of kNow + 60.
  now += 61 * engine::kTicksPerSecond;
  // Started after the first delivery, so the last check concerns only the second.
  engine::LogCapture log;
  service.DeliverDue();
  const auto shown = server.shown();
  // Must be an ASSERT: with an empty list the indexing below would be out of range.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].summary, "Daily Reward");
  EXPECT_EQ(shown[0].body, "Your Daily Reward Is Ready To Claim!");
  EXPECT_EQ(shown[0].app, "Cookie Cascade");
  EXPECT_NE(shown[0].icon.find("Notifications/gift_icon.svg"), std::string::npos);
  EXPECT_EQ(shown[0].urgency, 1);  // normal, for a high-importance channel
  EXPECT_EQ(service.CheckScheduledNotificationStatus(id), NotificationStatus::Delivered);
  EXPECT_FALSE(log.Contains("no desktop notification service"));
}

// The store is a file anyone can edit: what it says reaches the server as text, kept short, and
// its icon only when it names a picture of the game's own set.
TEST(DesktopNotifications, AnEditedStoreReachesTheServerAsShortPlainTextWithTheGamesOwnIconsOnly) {
  if (!HaveDbusDaemon()) GTEST_SKIP() << "dbus-daemon is not installed";
  TempDir dir;
  DesktopSession session(dir.path());
  ASSERT_FALSE(session.bus.address().empty());
  ASSERT_TRUE(session.server.ready());
  NotificationServer& server = session.server;

  struct Case {
    std::string title, text, icon;
    std::string summary, body;  // as the server receives them
    bool hasIcon;
  };
  // 3 << 20 is 3,145,728 bytes, meant to be far over the service's limit.
  const std::string huge(3 << 20, 'x');
  // The three bytes are an ellipsis in UTF-8. They come on top of kMaxTextBytes, so the limit
  // counts the kept text and not the mark.
  const std::string cut = std::string(LocalNotificationService::kMaxTextBytes, 'x') + "\xe2\x80\xa6";
  // In turn: markup arrives escaped; a line break becomes a space in the title but stays in the
  // body; an overlong body is cut; accented text passes unchanged. The last three icons, a path
  // upwards, an absolute path and an unknown name, arrive as an empty string.
  const Case cases[] = {
      {"<b>Daily</b> & more", "<a href=\"file:///etc/passwd\">claim</a><img src=\"/etc/passwd\"/>", "gift_icon",
       "&lt;b&gt;Daily&lt;/b&gt; &amp; more",
       "&lt;a href=&quot;file:///etc/passwd&quot;&gt;claim&lt;/a&gt;&lt;img src=&quot;/etc/passwd&quot;/&gt;", true},
      {"Hi\n[error] forged line", "a body\nof two lines", "../Prefabs/Cookies/blue", "Hi [error] forged line",
       "a body\nof two lines", false},
      {"Long", huge, "/etc/passwd", "Long", cut, false},
      {"Caf\xc3\xa9 \xe2\x98\x95", "cr\xc3\xa8me", "no_such_icon", "Caf\xc3\xa9 \xe2\x98\x95", "cr\xc3\xa8me", false},
  };
  nlohmann::json notifications = nlohmann::json::array();
  int id = 0;
  for (const Case& c : cases)
    notifications.push_back({{"id", ++id}, {"channel", "1"}, {"title", c.title}, {"text", c.text},
                             {"icon", c.icon}, {"fireTime", kNow}, {"status", "scheduled"}});
  // The four cases take ids 1 to 4, so nextId is 5.
  const nlohmann::json store = {
      {"nextId", id + 1},
      {"channels", {{{"id", "1"}, {"name", "DailyReward"}, {"description", "d"}, {"importance", 4}}}},
      {"notifications", notifications}};
  std::ofstream(dir.path() / "notifications.json", std::ios::binary) << store.dump(2);
  LibnotifyNotifier desktop;
  // One tick past the shared fire time, so a single DeliverDue has all four to send. The store
  // must be on disk by now, as the next check expects it loaded before any delivery.
  LocalNotificationService service(dir.path() / "notifications.json", [] { return kNow + 1; });
  ASSERT_EQ(service.notifications().size(), std::size(cases)) << "the store reads as it is";
  service.SetNotifier(&desktop);
  service.SetIconFolder(testing_support::ContentDir() / "Notifications");
  service.DeliverDue();
  const auto shown = server.shown();
  ASSERT_EQ(shown.size(), std::size(cases));
  // Entry i is compared with case i, so this also relies on the notifications being sent in the
  // order of the store.
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(cases[i].title);
    EXPECT_EQ(shown[i].summary, cases[i].summary);
    // (A body of 3 MB is not printed whole when it fails.)
    EXPECT_TRUE(shown[i].body == cases[i].body) << shown[i].body.size() << " bytes: " << shown[i].body.substr(0, 200);
    if (cases[i].hasIcon) {
      EXPECT_EQ(shown[i].icon, (testing_support::ContentDir() / "Notifications" / (cases[i].icon + ".svg")).string());
    } else {
      EXPECT_EQ(shown[i].icon, "");
    }
  }
}

// The game's own pages open from a content folder wherever it is, also one named with characters
// that a web address gives meaning to.
TEST(PrivacyPage, ItsAddressNamesThePageInAContentFolderOfAnyName) {
  TempDir dir;
  int worlds = 0;
  // Unescaped, "hash#and?query" would end the path at "hash", and the percent sign would be read
  // as the start of an escape.
  for (const std::string name : {"plain", "with space", "hash#and?query", "100% caf\xc3\xa9"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path content = dir.path() / name;
    std::filesystem::create_directories(content);
    std::ofstream(content / "settings.json") << R"({"PrivacyAds": {"privacyPolicyUrl": "policy#1.html"}})";
    // The page's own name holds a "#" too, so the setting's value needs the same escaping as the
    // folder.
    std::ofstream(content / "policy#1.html") << "<p>policy</p>";
    engine::WorldConfig config;
    config.contentDir = content;
    // Each world gets a data folder of its own, data-1 to data-4, so nothing saved by one can
    // affect the next.
    config.dataDir = dir.path() / ("data-" + std::to_string(++worlds));
    engine::World world(std::move(config));
    const std::string address = PrivacyPolicyAddress(world);
    // GLib's own reading of a file address as the opener of the page reads it.
    gchar* path = g_filename_from_uri(address.c_str(), nullptr, nullptr);
    // GLib gives null when the address is no valid file address, for instance after a bad escape.
    // Stopping here leaks nothing, as there is no string to free yet.
    ASSERT_NE(path, nullptr) << address;
    EXPECT_EQ(std::filesystem::path(path), std::filesystem::absolute(content / "policy#1.html")) << address;
    g_free(path);
  }
}

TEST(DesktopNotifications, ABusWithNoServerOrNoBusAtAllLeavesTheDeliveryToTheLog) {
  if (!HaveDbusDaemon()) GTEST_SKIP() << "dbus-daemon is not installed";
  TempDir dir;
  PrivateBus bus(dir.path());
  ASSERT_FALSE(bus.address().empty());
  {
    // First half: a bus that answers but has no owner for the notification name. Show has to
    // return false and log a line, which lets its caller fall back.
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
    LibnotifyNotifier desktop;
    engine::LogCapture log;
    EXPECT_FALSE(desktop.Show({"Hi there", "Tap to bake delicious cakes !", "", false}));
    EXPECT_TRUE(log.Contains("Desktop notifications: "));
  }
  // Second half: the environment names no bus. The notifier is made after this change, and the
  // whole service runs on top of it to show that the text still reaches the log.
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  LibnotifyNotifier desktop;
  engine::Ticks now = kNow;
  LocalNotificationService service(dir.path() / "n.json", [&] { return now; });
  service.SetNotifier(&desktop);
  GameNotification n;
  // No fire time is set; the test expects such a notification to be due at the first DeliverDue.
  n.title = "Hi there";
  service.SendNotification(n, "default_channel");
  engine::LogCapture log;
  service.DeliverDue();
  EXPECT_TRUE(log.Contains("Desktop notifications: no session bus"));
  // The store is new, so the first id is 1.
  EXPECT_TRUE(log.Contains("\"Hi there\" (id 1, channel default_channel)"));
}

}  // namespace
