// Random, particles, animator, resources and sound.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "tests/support/test_world.h"

using engine::GameObject;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace {

// Generators a and b share a seed and must agree draw by draw, while c has another seed and must
// differ at least once. An integer range leaves out its upper bound, and a float range may reach
// it.
TEST(Random, OneSeedOneSequenceAndRangesHold) {
  engine::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 6);
    EXPECT_EQ(x, b.Range(0, 6));
    differs |= x != c.Range(0, 6);
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 6);
    const float f = a.Range(-2.f, 2.f);
    // The float draws of b and c are thrown away to keep the three generators at the same place in
    // their sequences. Without them, a would be one draw ahead and the next integer comparison
    // would match different positions.
    b.Range(-2.f, 2.f);
    c.Range(-2.f, 2.f);
    EXPECT_GE(f, -2.f);
    EXPECT_LE(f, 2.f);
  }
  EXPECT_TRUE(differs);
  // An empty range gives back its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
  // Every value of a small range comes up, about equally often.
  std::map<int, int> counts;
  // With three equally likely values, 30000 draws give about 10000 apiece. The standard deviation
  // is about 82, so the margin of 400 is nearly five of them, and a fixed seed repeats the same
  // counts from run to run.
  for (int i = 0; i < 30000; ++i) ++counts[a.Range(0, 3)];
  ASSERT_EQ(counts.size(), 3u);
  for (auto& [v, n] : counts) EXPECT_NEAR(n, 10000, 400) << v;
}

// Writes a content folder with one effect description.
struct EffectContent {
  TempDir dir;
  EffectContent() {
    std::filesystem::create_directories(dir.path() / "Effects");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a world reads the file.
    std::ofstream(dir.path() / "Effects/Burst.json") << R"({"count": 5, "lifetime": [0.2, 0.3], "pool": 2})";
  }
};

// The effect file allows two instances. A third request while both play gets null; the pool does
// not grow or cut a playing one short.
TEST(Particles, ThePoolHandsOutFreeInstancesAndNothingWhenAllAreBusy) {
  EffectContent content;
  TempDir data;
  engine::World world({content.dir.path(), data.path(), 1, nullptr});
  engine::LogCapture log;
  auto* first = world.particles().Spawn("Effects/Burst", {1, 2, 0});
  auto* second = world.particles().Spawn("Effects/Burst", {0, 0, 0});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(world.particles().Spawn("Effects/Burst", {0, 0, 0}), nullptr);  // pool of two, both busy
  EXPECT_EQ(first->gameObject->position(), (engine::Vec3{1, 2, 0}));
  // 25 frames of 1/60 s make about 0.417 s, past the upper lifetime of 0.3 s, so both instances
  // are free again whatever lifetimes were drawn.
  for (int i = 0; i < 25; ++i) world.Step(1 / 60.0);  // longer than the longest lifetime
  EXPECT_FALSE(first->isPlaying());
  EXPECT_EQ(world.particles().Spawn("Effects/Burst", {0, 0, 0}), first);  // reused
  // An unknown effect also gives null, but it leaves a log line, so the two failures can be told
  // apart.
  EXPECT_EQ(world.particles().Spawn("Effects/Unknown", {0, 0, 0}), nullptr);
  EXPECT_TRUE(log.Contains("Missing effect resource: Effects/Unknown"));
}

TEST(Animator, StatesFollowTriggersAndReportTheirEnd) {
  TestWorld w;
  GameObject* popup = w->CreateObject("Popup");
  auto* anim = popup->AddComponent<engine::Animator>();
  std::vector<std::string> ended;
  anim->onStateEnd = [&](const std::string& s) { ended.push_back(s); };
  // A state takes its name, length in seconds, whether it loops, the state that follows, and a
  // pose function. The pose function receives the fraction of the state played, not seconds.
  anim->AddState({"Open", 0.3f, false, "Idle", [](GameObject& o, float t) { o.transform.localScale = engine::Vec3(t, t, 1); }});
  anim->AddState({"Idle", 1.f, true, "", nullptr});
  anim->AddState({"Close", 0.2f, false, "", nullptr});
  // The first state added is entered at once, without a trigger.
  EXPECT_TRUE(anim->IsInState("Open"));
  // 0.01 s of a 0.3 s state is a fraction of 0.0333, which the pose function writes as the scale.
  anim->Advance(0.01f);
  EXPECT_NEAR(popup->transform.localScale.x, 0.0333f, 1e-3);
  w.Run(0.35);
  EXPECT_TRUE(anim->IsInState("Idle"));
  // The exact 1 shows that the pose function is called with a full fraction before Idle takes
  // over, even when a frame steps over the end.
  EXPECT_EQ(popup->transform.localScale.x, 1.f);
  anim->SetTrigger("Close");
  w.Run(0.25);
  // Idle is absent because the trigger cuts it off about 0.06 s into its one second. Close names
  // no following state, yet it still reports its end, and once only.
  EXPECT_EQ(ended, (std::vector<std::string>{"Open", "Close"}));
}

TEST(Resources, TemplatesTextsAndMissesByPath) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "Prefabs/Cookies");
  std::filesystem::create_directories(dir.path() / "Levels");
  std::ofstream(dir.path() / "Prefabs/Cookies/blue.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96"></svg>)";
  std::ofstream(dir.path() / "Prefabs/Node.json") << R"({"children": [{"name": "Marker", "sprite": "Prefabs/Cookies/blue", "layer": "Item", "order": 3}]})";
  std::ofstream(dir.path() / "Levels/12.json") << "{\"width\": 9}";
  TempDir data;
  engine::World world({dir.path(), data.path(), 1, nullptr});
  engine::LogCapture log;

  // Paths are given without an extension: this one finds Levels/12.json, and the picture below
  // finds blue.svg.
  EXPECT_EQ(world.resources().LoadText("Levels/12").value(), "{\"width\": 9}");
  EXPECT_FALSE(world.resources().LoadText("Levels/13").has_value());
  EXPECT_TRUE(log.Contains("Missing text resource: Levels/13"));

  GameObject* cookie = world.Instantiate("Prefabs/Cookies/blue");
  ASSERT_NE(cookie, nullptr);
  // The instance is named after the last part of the path, with the folders dropped.
  EXPECT_EQ(cookie->name, "blue(Clone)");
  EXPECT_EQ(cookie->GetComponent<engine::SpriteRenderer>()->sprite, "Prefabs/Cookies/blue");
  // The size comes from the viewBox of the SVG, 96 by 96.
  EXPECT_EQ(world.resources().PictureSize("Prefabs/Cookies/blue"), (engine::Vec2{96, 96}));

  GameObject* node = world.Instantiate("Prefabs/Node");
  ASSERT_NE(node, nullptr);
  // This must be an ASSERT: with no child, the index on the next line would read past the end.
  ASSERT_EQ(node->children().size(), 1u);
  auto* sr = node->children()[0]->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(sr->sortingLayer, "Item");
  EXPECT_EQ(sr->sortingOrder, 3);

  EXPECT_EQ(world.Instantiate("Prefabs/Missing"), nullptr);
  EXPECT_TRUE(log.Contains("Missing template resource: Prefabs/Missing"));

  // A template can also be built by code. It is instantiated by path like a file, and its function
  // fills in the new root object.
  world.resources().RegisterTemplate("Popups/TargetPopup", [](GameObject& root) { root.size = {600, 700}; });
  GameObject* popup = world.Instantiate("Popups/TargetPopup");
  EXPECT_EQ(popup->name, "TargetPopup(Clone)");
  EXPECT_EQ(popup->size, (engine::Vec2{600, 700}));
}

TEST(Sound, ListenerVolumeReachesVoicesAlreadyPlayingExceptThoseThatIgnoreIt) {
  TestWorld w;
  engine::AudioClip clip{"music", {}, 30.f};
  auto* music = w->CreateObject("BackgroundMusic")->AddComponent<engine::AudioSource>();
  music->clip = clip;
  music->loop = true;
  music->ignoreListenerVolume = true;
  music->Play();
  auto* effect = w->CreateObject("Loop")->AddComponent<engine::AudioSource>();
  effect->clip = engine::AudioClip{"fireworks", {}, 1.f};
  effect->loop = true;
  effect->Play();
  // Zero volume silences a voice but does not stop it, so a loop can be heard again once the
  // volume comes back.
  w->audio().SetListenerVolume(0);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(effect->isPlaying());
  auto& device = *w.audio;
  EXPECT_EQ(device.CountPlayed("music"), 1);
  music->SetVolume(0.5f);
  w->audio().SetListenerVolume(1);
  // Voices are numbered in the order they were played, so music must start before effect for 1 and
  // 2 to fit. Music keeps its own 0.5 at either listener volume; effect follows it from 1 to 0.
  EXPECT_FLOAT_EQ(device.VolumeOf(1), 0.5f);  // the music's voice
  EXPECT_FLOAT_EQ(device.VolumeOf(2), 1.f);
  w->audio().SetListenerVolume(0);
  EXPECT_FLOAT_EQ(device.VolumeOf(2), 0.f);
  EXPECT_FLOAT_EQ(device.VolumeOf(1), 0.5f);
}

TEST(Application, PauseAndQuitReachEveryBehaviourAndQuitFlushesTheStore) {
  struct Listener : engine::Behaviour {
    std::vector<std::string> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override {
      seen.push_back("quit");
      // This write happens during the quit itself, so it reaches the disk only if the store is
      // flushed after the behaviours have been told.
      world().prefs().SetInt("string_life", 3);
    }
  };
  TestWorld w;
  auto* l = w->CreateObject("L")->AddComponent<Listener>();
  w->SetApplicationPaused(true);
  w->SetApplicationPaused(false);
  w->Quit();
  EXPECT_EQ(l->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
  EXPECT_TRUE(w->application().quitRequested());
  // A second store reads the file afresh, so the value must have been written out and not just
  // held in the memory of the first store.
  EXPECT_EQ(engine::KeyValueStore(w->dataDir() / "prefs.json").GetInt("string_life"), 3);
  w->application().OpenURL("https://example.invalid/privacy");
  EXPECT_EQ(w->application().openedUrls().size(), 1u);
}

}  // namespace
