// Sign-in and sharing: the social log-in as a player with no account meets it, the test account's
// success paths through the account popup, the platform sign-in's nonce and state, and rate-us.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "services/account_popup.h"
#include "services/platform_signin.h"
#include "services/rate_us.h"
#include "services/social_login.h"
#include "services/social_sdk.h"
#include "tests/game/ui_tap.h"
#include "tests/support/test_world.h"
#include "ui/popup_opener.h"

using engine::GameObject;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace {

// Tries sign-in, sharing and rate-us against three kinds of service: a local one with no account,
// which cancels; a test account switched on by a settings file; and a scripted one that holds its
// answer until the test releases it. Requests start from a component's method or a popup button,
// and the results are read from the log, the popup's texts, the store and the list of opened
// addresses. A test's own service is assigned before the component's first frame, because setup
// happens in that frame. Answers from the scripted service also need a frame to arrive.
TEST(SocialLogin, APlayerWithNoAccountIsNotLoggedInAndCancels) {
  TestWorld w;
  LocalSocialSdk sdk;
  engine::LogCapture log;
  GameObject* o = w->CreateObject("Social");
  auto* social = o->AddComponent<SocialLogin>();
  social->sdk = &sdk;
  social->nameText = w->CreateObject("Name", o)->AddComponent<engine::Text>();
  // A known text in the label shows whether a failed log-in touches it.
  social->nameText->text = "before";
  w.Run(1.0 / 60);
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_EQ(sdk.activations(), 1);
  EXPECT_TRUE(log.Contains("User is not logged in"));
  // No frame runs before the log is checked: the local SDK answers within the call.
  social->Login();
  EXPECT_TRUE(log.Contains("User cancelled login"));
  social->Share();
  EXPECT_TRUE(log.Contains("ShareLink Error: cancelled"));
  social->CheckLoginStatus();
  EXPECT_TRUE(log.Contains("Failure: Access Token could not be retrieved"));
  EXPECT_EQ(social->nameText->text, "before");
  EXPECT_FLOAT_EQ(w->timeScale, 1.f) << "the game runs again once the log-in screen is gone";

  // A second behaviour on an SDK already set up only reports the activation.
  auto* again = w->CreateObject("Social2")->AddComponent<SocialLogin>();
  // Shares the SDK the first behaviour set up, so the activation count goes from 1 to 2.
  again->sdk = &sdk;
  w.Run(1.0 / 60);
  EXPECT_EQ(sdk.activations(), 2);
}

// A content folder whose settings file switches the test account on.
struct TestAccountWorld {
  // Declared before the world so that the folders are destroyed after it and exist for as long as
  // it does.
  TempDir content, data;
  std::unique_ptr<engine::World> world;
  TestAccountWorld() {
    // The settings must be on disk before the world is made from this folder. The unnamed stream
    // closes at the end of the statement, which completes the file.
    std::ofstream(content.path() / "settings.json")
        << R"({"TestAccount": {"signedIn": true, "userId": "tp-7", "firstName": "Tess", "picture": "UI/test_account_picture"},
               "SocialLogin": {"shareUrl": "https://www.example.com/cc"},
               "RateUs": {"storeAddress": "https://store.example.com/app?id={0}", "applicationId": "cc.app"}})";
    world = std::make_unique<engine::World>(engine::WorldConfig{content.path(), data.path(), 1, nullptr});
    world->CreateObject("Canvas")->AddComponent<engine::Canvas>();
    RegisterAccountPopupTemplate(*world);
  }
  // Adding a half rounds to the nearest frame, so 0.2 s gives 12 steps even if the product falls a
  // hair under 12; a bare cast would then give 11.
  void Run(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world->Step(1.0 / 60);
  }
  // The 0.2 s after the tap lets the press and the service's answer go through before the caller
  // checks the popup.
  void Tap(GameObject* popup, const std::string& name) {
    ui_tap::Tap(*world, ui_tap::FindUnder(popup, name));
    Run(0.2);
  }
};

TEST(SocialLogin, TheTestAccountLogsInSharesAndSignsInThroughThePopup) {
  TestAccountWorld t;
  engine::LogCapture log;
  GameObject* popup = AddPopupOpener(*t.world->CreateObject("Opener"), kAccountPopup)->OpenPopup();
  t.Run(0.5);
  auto* name = ui_tap::FindUnder(popup, "nameText")->GetComponent<engine::Text>();
  auto* picture = ui_tap::FindUnder(popup, "pictureImage")->GetComponent<engine::Image>();
  // Empty before the log-in, so the name found later can only have come from it.
  EXPECT_EQ(name->text, "");

  t.Tap(popup, "LoginButton");
  EXPECT_TRUE(log.Contains("tp-7"));
  EXPECT_TRUE(log.Contains("public_profile"));
  EXPECT_TRUE(log.Contains("email"));
  EXPECT_EQ(name->text, "Tess");
  EXPECT_EQ(picture->sprite, "UI/test_account_picture");
  EXPECT_EQ(picture->gameObject->size, (engine::Vec2{128, 128}));

  auto* status = ui_tap::FindUnder(popup, "statusText")->GetComponent<engine::Text>();
  // A successful log-in shows in the name and the picture and leaves the status line empty.
  EXPECT_EQ(status->text, "");
  t.Tap(popup, "ShareButton");
  EXPECT_TRUE(log.Contains("ShareLink success!"));
  EXPECT_EQ(status->text, "Link shared, thank you!");

  // The social log-in above stores no platform id, so the value read next comes from the sign-in
  // button.
  EXPECT_FALSE(t.world->prefs().HasKey("platform_user_id"));
  t.Tap(popup, "SigninButton");
  EXPECT_EQ(t.world->prefs().GetString("platform_user_id"), "tp-7");
  EXPECT_EQ(status->text, "Signed in");

  t.Tap(popup, "RateUsButton");
  ASSERT_EQ(t.world->application().openedUrls().size(), 1u);
  // The {0} in the settings' storeAddress has been replaced by the applicationId, cc.app.
  EXPECT_EQ(t.world->application().openedUrls()[0], "https://store.example.com/app?id=cc.app");
}

// With no account (the shipped settings), each of the three buttons says so on the popup, and
// with no store page there is no rate-us button.
TEST(SocialLogin, ThePopupSaysSignInIsNotAvailableWhenTheServiceCancels) {
  TestWorld w;
  w->CreateObject("Canvas")->AddComponent<engine::Canvas>();
  RegisterAccountPopupTemplate(*w);
  GameObject* popup = AddPopupOpener(*w->CreateObject("Opener"), kAccountPopup)->OpenPopup();
  w.Run(0.5);
  auto* status = ui_tap::FindUnder(popup, "statusText")->GetComponent<engine::Text>();
  for (const char* button : {"LoginButton", "SigninButton", "ShareButton"}) {
    SCOPED_TRACE(button);
    // Cleared for each button; otherwise the first one's message would satisfy the check for the
    // other two.
    status->text.clear();
    ui_tap::Tap(*w, ui_tap::FindUnder(popup, button));
    w.Run(0.2);
    EXPECT_EQ(status->text, "Sign-in is not available on this device");
  }
  // The button is still part of the popup and can be found, but it is not active.
  EXPECT_FALSE(ui_tap::FindUnder(popup, "RateUsButton")->activeInHierarchy());
  EXPECT_TRUE(w->application().openedUrls().empty());
}

// A platform service that keeps the request and lets the test write the answer.
struct ScriptedAuth : PlatformAuthService {
  // Keeps every request in order, so a test can compare an earlier one with a later one.
  std::vector<PlatformSigninRequest> requests;
  // Holds the latest callback only: a second request replaces the first one's, and whatever is
  // queued afterwards goes to the new one.
  std::function<void(const PlatformSigninAnswer&)> answer;
  // Answers wait here until the next Update, so they arrive a frame later and not inside the
  // request.
  std::vector<PlatformSigninAnswer> queued;
  void LoginWithAccount(const PlatformSigninRequest& r, std::function<void(const PlatformSigninAnswer&)> a) override {
    requests.push_back(r);
    answer = std::move(a);
  }
  // The queue is moved out before the callbacks run, so an answer queued by a callback waits for
  // the next Update and does not alter the list being walked. Nothing may be queued before the
  // first request, as calling an empty function throws.
  void Update() override {
    auto q = std::move(queued);
    queued.clear();
    for (auto& a : q) answer(a);
  }
  // Builds a successful answer with the state and nonce of the newest request, which makes it
  // valid until a test alters it. At least one request must have been made.
  PlatformSigninAnswer Echo(const std::string& userId) const {
    const auto& r = requests.back();
    return {true, "", {userId, r.state, r.nonce, "secret-identity-token"}};
  }
};

TEST(PlatformSignin, AnAnswerCountsOnlyWithItsOwnNonceAndState) {
  // Each case starts from a valid answer and changes one thing. Flipping the lowest bit of the
  // state's first character keeps its length, so the content has to be compared; adding "0" makes
  // the nonce 65 characters long; clearing it shows that a missing nonce is no match either.
  struct Case {
    const char* name;
    std::function<void(PlatformSigninAnswer&)> change;
    bool stored;
  } cases[] = {
      {"unchanged", [](PlatformSigninAnswer&) {}, true},
      {"other state", [](PlatformSigninAnswer& a) { a.credential.state[0] ^= 1; }, false},
      {"other nonce", [](PlatformSigninAnswer& a) { a.credential.nonce += "0"; }, false},
      {"no nonce", [](PlatformSigninAnswer& a) { a.credential.nonce.clear(); }, false},
      {"an error", [](PlatformSigninAnswer& a) { a = {false, "cancelled", {}}; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    ScriptedAuth auth;
    auto* signin = w->CreateObject("Signin")->AddComponent<PlatformSignin>();
    // Set before the first frame, in which a component without a service is given the local one.
    signin->authManager = &auth;
    signin->UserIdKey = "uid";
    w.Run(1.0 / 60);
    // Capturing starts before the request, so the search for secrets below covers the lines logged
    // while sending as well as those about the answer.
    engine::LogCapture log;
    signin->Signin();
    ASSERT_EQ(auth.requests.size(), 1u);
    const PlatformSigninRequest sent = auth.requests[0];
    EXPECT_TRUE(sent.fullName);
    EXPECT_TRUE(sent.email);
    EXPECT_EQ(sent.nonce.size(), 64u);
    EXPECT_EQ(sent.state.size(), 64u);
    // The two values must differ from each other, not only have the right length.
    EXPECT_NE(sent.nonce, sent.state);
    PlatformSigninAnswer a = auth.Echo("u-42");
    c.change(a);
    auth.queued.push_back(a);
    // One frame is enough for the component to have the service deliver the queued answer.
    w.Run(1.0 / 60);
    // The store is the measure of acceptance: a refused answer must not leave even an empty key
    // behind.
    EXPECT_EQ(w->prefs().HasKey("uid"), c.stored);
    if (c.stored) {
      EXPECT_EQ(w->prefs().GetString("uid"), "u-42");
    }
    // Neither the request's secrets nor the token reach the log or the store's file.
    w->prefs().Save();
    // The store was saved just above, so the file holds what would stay on the disk after this
    // sign-in.
    const std::string file = engine::ReadFile(w->prefs().file()).value_or("");
    for (const std::string& secret : {sent.nonce, sent.state, std::string("secret-identity-token")}) {
      for (const auto& line : log.lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
      EXPECT_EQ(file.find(secret), std::string::npos);
    }
  }
}

TEST(PlatformSignin, EachRequestHasFreshValuesAndAnOldAnswerIsRefused) {
  TestWorld w;
  ScriptedAuth auth;
  auto* signin = w->CreateObject("Signin")->AddComponent<PlatformSignin>();
  signin->authManager = &auth;
  w.Run(1.0 / 60);
  signin->Signin();
  // Taken between the two requests, so it carries the first one's nonce and state; after the
  // second Signin, Echo would copy the newer pair.
  const PlatformSigninAnswer first = auth.Echo("first");
  signin->Signin();
  EXPECT_NE(auth.requests[0].nonce, auth.requests[1].nonce);
  EXPECT_NE(auth.requests[0].state, auth.requests[1].state);
  engine::LogCapture log;
  auth.queued.push_back(first);  // the answer to the request replaced since
  w.Run(1.0 / 60);
  EXPECT_FALSE(w->prefs().HasKey(signin->UserIdKey));
  EXPECT_TRUE(log.Contains("Sign-in answer refused"));
  // The refusal has not used up the open request: its own answer is still accepted one frame
  // later.
  auth.queued.push_back(auth.Echo("second"));
  w.Run(1.0 / 60);
  EXPECT_EQ(w->prefs().GetString(signin->UserIdKey), "second");
  // Answered once: the same answer again is refused.
  auth.queued.push_back(auth.Echo("again"));
  w.Run(1.0 / 60);
  // The third answer had the right nonce and state and differed only in its user id, so it was
  // refused purely because the request had already been answered.
  EXPECT_EQ(w->prefs().GetString(signin->UserIdKey), "second");
}

TEST(PlatformSignin, TheLocalServiceCancelsForAPlayerWithNoAccount) {
  TestWorld w;
  auto* signin = w->CreateObject("Signin")->AddComponent<PlatformSignin>();
  w.Run(1.0 / 60);
  // The test assigned no service, so the first frame must have supplied one.
  ASSERT_NE(signin->authManager, nullptr);
  signin->Signin();
  w.Run(0.1);
  EXPECT_FALSE(w->prefs().HasKey(signin->UserIdKey));
}

TEST(RateUs, TheStoreAddressTakesTheIdentifierAndAnEmptyOneIsLogged) {
  TestWorld w;
  auto* rate = w->CreateObject("Rate")->AddComponent<RateUs>();
  // Set before the first frame, so that the address opened later is built from it.
  rate->storeAddress = "https://store.example.com/details?id={0}";
  w.Run(1.0 / 60);
  rate->OpenUrl();
  ASSERT_EQ(w->application().openedUrls().size(), 1u);
  EXPECT_EQ(w->application().openedUrls()[0].find("{0}"), std::string::npos);
  // Compared with the component's own field, so the check holds whatever identifier is the
  // default.
  EXPECT_NE(w->application().openedUrls()[0].find(rate->applicationId), std::string::npos);
  // OpenUrl works from the finished url, not from storeAddress, so emptying this field alone
  // brings out the error.
  rate->url.clear();
  engine::LogCapture log;
  rate->OpenUrl();
  EXPECT_TRUE(log.Contains("Unable to open URL, invalid OS"));
  // Still the one address from the first call: the empty one was logged and not opened.
  EXPECT_EQ(w->application().openedUrls().size(), 1u);
}

}  // namespace
