#pragma once
// Sign-in with the platform's own account service. Each request carries a fresh nonce and state
// from the operating system's random source, and an answer counts only when both come back
// unchanged; then the user's id is kept under `UserIdKey`. No token, nonce or secret is logged or
// stored.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace engine {
class Text;
}

struct PlatformSigninRequest {
  bool fullName = true;
  bool email = true;
  std::string nonce;
  std::string state;
};

struct PlatformCredential {
  std::string userId;
  std::string state;         // as the service returned it
  std::string nonce;         // the nonce inside the identity token, as returned
  std::string identityToken;  // held only while the answer is checked
};

struct PlatformSigninAnswer {
  bool success = false;
  std::string error;
  PlatformCredential credential;
};

// The platform sign-in manager: a request now, its answer when Update processes it.
class PlatformAuthService {
 public:
  virtual ~PlatformAuthService() = default;
  virtual void LoginWithAccount(const PlatformSigninRequest& request,
                                std::function<void(const PlatformSigninAnswer&)> answer) = 0;
  // Hands over the answers that have arrived.
  virtual void Update() = 0;
};

// The local account service: no account here, so the player's sign-in is cancelled; with the
// settings file's test account it signs in as that account, echoing the request's nonce and state.
class LocalPlatformAuth : public PlatformAuthService {
 public:
  explicit LocalPlatformAuth(std::string testUserId = {}) : testUserId_(std::move(testUserId)) {}
  void LoginWithAccount(const PlatformSigninRequest& request,
                        std::function<void(const PlatformSigninAnswer&)> answer) override;
  void Update() override;

 private:
  std::string testUserId_;
  std::vector<std::function<void()>> pending_;
};

class PlatformSignin : public engine::Behaviour {
 public:
  // Present only where the platform has the service; made when this first runs otherwise.
  PlatformAuthService* authManager = nullptr;
  std::string UserIdKey = "platform_user_id";
  engine::Text* statusText = nullptr;  // what the last sign-in came to, when given

  PlatformSignin();
  ~PlatformSignin() override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void Signin();

  bool waiting() const { return !nonce_.empty(); }

 private:
  void OnAnswer(const PlatformSigninAnswer& answer);
  std::unique_ptr<PlatformAuthService> own_;
  std::string nonce_, state_;  // of the request waiting for its answer
};
