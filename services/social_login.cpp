/*
 * Passes log-in, profile and share requests to a SocialSdk and applies the answers in callbacks.
 * Start sets the SDK up; its completion and that of a log-in both lead to DealWithMenus, which
 * requests the name and the picture separately. The text and image members may be null, and the
 * callbacks test them before use.
 */
#include "services/social_login.h"

#include "core/settings.h"
#include "engine/handle.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "services/account_status.h"
#include "services/social_sdk.h"
#include "services/test_account.h"

// Defined here and not in the header, where SocialSdk is only declared: destroying the unique_ptr
// needs the complete type.
SocialLogin::SocialLogin() = default;
SocialLogin::~SocialLogin() = default;

void SocialLogin::Awake() {
  shareUrl = Settings::Of(world()).String("SocialLogin", "shareUrl", shareUrl);
}

SocialSdk& SocialLogin::Sdk() {
  if (sdk) return *sdk;
  // An SDK set from outside wins and is not owned. The local one is made once and kept, because
  // its logged-in state has to last between calls.
  if (!own_) {
    std::optional<LocalSocialSdk::TestAccount> account;
    if (auto t = ReadTestAccount(world())) account = LocalSocialSdk::TestAccount{t->userId, t->firstName, t->picture};
    own_ = std::make_unique<LocalSocialSdk>(account);
  }
  return *own_;
}

void SocialLogin::Start() {
  SocialSdk& s = Sdk();
  if (s.IsInitialized()) {
    s.ActivateApp();
    return;
  }
  // Callbacks may come after this behaviour is gone: they check it is still there.
  engine::Handle<SocialLogin> alive(this);
  // The pause callback holds the world instead of this object, so game time can start again even
  // if the behaviour went away while the SDK's screen was up.
  engine::World* w = &world();
  s.Init(
      [this, alive] {
        if (!alive) return;
        if (Sdk().IsInitialized()) Sdk().ActivateApp();
        else engine::Log::Info("Failed to Initialize the social SDK");
        DealWithMenus(Sdk().IsLoggedIn());
      },
      [w](bool isGameShown) { w->timeScale = isGameShown ? 1.f : 0.f; });
}

void SocialLogin::Login() {
  engine::Handle<SocialLogin> alive(this);
  Sdk().LogInWithReadPermissions({"public_profile", "email"}, [this, alive](const SocialLoginResult&) {
    if (!alive) return;
    // The SDK's own state decides here, not the callback's result, so an error and a cancel take
    // the same branch.
    if (Sdk().IsLoggedIn()) {
      const SocialAccessToken token = Sdk().CurrentAccessToken();
      engine::Log::Info(token.userId);
      for (const std::string& p : token.permissions) engine::Log::Info(p);
    } else {
      engine::Log::Info("User cancelled login");
    }
    if (statusText) statusText->text = Sdk().IsLoggedIn() ? "" : kSignInNotAvailableText;
    DealWithMenus(Sdk().IsLoggedIn());
  });
}

void SocialLogin::DealWithMenus(bool isLoggedIn) {
  if (!isLoggedIn) {
    engine::Log::Info("User is not logged in");
    return;
  }
  engine::Handle<SocialLogin> alive(this);
  Sdk().API("/me?fields=first_name", [this, alive](const SocialGraphResult& r) {
    if (!alive || !r.error.empty()) return;
    if (!nameText) return;
    // An answer without the member clears the name, while a failed request leaves the old text.
    auto it = r.result.find("first_name");
    nameText->text = it == r.result.end() ? "" : it->second;
  });
  Sdk().API("/me/picture?type=square&height=128&width=128", [this, alive](const SocialGraphResult& r) {
    if (!alive || r.picture.empty() || !pictureImage) return;
    // A 128 x 128 picture from its corner: the whole of a square profile picture.
    pictureImage->sprite = r.picture;
    pictureImage->gameObject->size = {128, 128};
  });
}

void SocialLogin::Share() {
  engine::Handle<SocialLogin> alive(this);
  Sdk().ShareLink(shareUrl, "", "", [this, alive](const SocialShareResult& r) {
    const bool failed = r.cancelled || !r.error.empty();
    if (failed) engine::Log::Info("ShareLink Error: " + r.error);
    else if (r.postId.empty()) engine::Log::Info("ShareLink success!");
    else engine::Log::Info(r.postId);
    // The handle is tested this late because the logging above uses nothing of this object, so the
    // outcome is logged even after it has gone.
    if (alive && statusText) statusText->text = failed ? kSignInNotAvailableText : kSharedText;
  });
}

void SocialLogin::CheckLoginStatus() {
  Sdk().RetrieveLoginStatus([](const SocialLoginStatus& s) {
    if (!s.error.empty()) engine::Log::Info("Error: " + s.error);
    else if (s.failed) engine::Log::Info("Failure: Access Token could not be retrieved");
    else engine::Log::Info("Success: " + s.userId);
  });
}
