/*
 * Runs a sign-in as a request and a later answer. Signin stores a fresh nonce and state and passes
 * them to the auth service; Update pumps that service, which calls back into OnAnswer. The stored
 * pair marks a request as waiting, and OnAnswer compares the answer with it before the user id
 * reaches the prefs.
 */
#include "services/platform_signin.h"

#include "core/settings.h"
#include "engine/handle.h"
#include "engine/log.h"
#include "engine/secure_random.h"
#include "engine/world.h"
#include "engine/ui.h"
#include "services/account_status.h"
#include "services/test_account.h"

namespace {

// Wipes a secret before its memory goes back.
void Wipe(std::string& s) {
  // clear() alone would leave the characters in the buffer. The emptied string also tells
  // waiting() and OnAnswer that no request is open.
  for (char& c : s) c = 0;
  s.clear();
}

}  // namespace

void LocalPlatformAuth::LoginWithAccount(const PlatformSigninRequest& request,
                                         std::function<void(const PlatformSigninAnswer&)> answer) {
  PlatformSigninAnswer a;
  if (testUserId_.empty()) {
    a.error = "The user canceled the sign-in";
  } else {
    a.success = true;
    a.credential = {testUserId_, request.state, request.nonce, "local-identity-token"};
  }
  // Queued, so the callback runs from Update and not inside the caller's own Signin.
  pending_.push_back([a, answer] { answer(a); });
}

void LocalPlatformAuth::Update() {
  // The list is moved out first: a callback that signs in again adds to pending_, which must not
  // grow while it is walked. That answer waits for the next Update.
  auto due = std::move(pending_);
  pending_.clear();
  for (auto& f : due) f();
}

PlatformSignin::PlatformSignin() = default;
PlatformSignin::~PlatformSignin() {
  Wipe(nonce_);
  Wipe(state_);
}

void PlatformSignin::Awake() { UserIdKey = Settings::Of(world()).String("PlatformSignin", "UserIdKey", UserIdKey); }

void PlatformSignin::Start() {
  if (authManager) return;
  const auto account = ReadTestAccount(world());
  own_ = std::make_unique<LocalPlatformAuth>(account ? account->userId : "");
  authManager = own_.get();
}

void PlatformSignin::Update() {
  if (authManager) authManager->Update();
}

void PlatformSignin::Signin() {
  if (!authManager) return;
  // Both values are made before the stored ones are touched, so a failure here leaves a waiting
  // request intact.
  auto nonce = engine::SecureRandomHex(32);
  auto state = engine::SecureRandomHex(32);
  if (!nonce || !state) {
    engine::Log::Warning("Sign-in not started: no random source");
    return;
  }
  // A newer request replaces one still waiting: only its own answer can match.
  Wipe(nonce_);
  Wipe(state_);
  nonce_ = *nonce;
  state_ = *state;
  Wipe(*nonce);
  Wipe(*state);
  engine::Handle<PlatformSignin> alive(this);
  authManager->LoginWithAccount({true, true, nonce_, state_}, [this, alive](const PlatformSigninAnswer& a) {
    if (alive) OnAnswer(a);
  });
}

void PlatformSignin::OnAnswer(const PlatformSigninAnswer& answer) {
  if (!answer.success) {  // errors are dropped, but the player hears that nothing came of it
    if (statusText) statusText->text = kSignInNotAvailableText;
    return;
  }
  // Without the empty test, an answer with blank nonce and state would match when no request is
  // waiting.
  if (nonce_.empty() || answer.credential.state != state_ || answer.credential.nonce != nonce_) {
    engine::Log::Warning("Sign-in answer refused: it does not belong to the request sent");
    return;
  }
  // Wiped before the user id is looked at, so a matching answer is used up even if it names no
  // user.
  Wipe(nonce_);
  Wipe(state_);
  if (answer.credential.userId.empty()) return;
  world().prefs().SetString(UserIdKey, answer.credential.userId);
  world().prefs().Save();
  if (statusText) statusText->text = kSignedInText;
}
