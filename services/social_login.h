#pragma once
// Sign-in with the social network: the player's first name and picture once logged in, and a
// link to the game shared. Nothing here changes the player's progress.
#include <memory>
#include <string>

#include "engine/behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class SocialSdk;

class SocialLogin : public engine::Behaviour {
 public:
  engine::Text* nameText = nullptr;
  engine::Image* pictureImage = nullptr;
  engine::Text* statusText = nullptr;  // what the last log-in or share came to, when given
  // The SDK; when none is set, the first run makes the local one (a test account when the
  // settings file switches it on).
  SocialSdk* sdk = nullptr;
  std::string shareUrl;

  SocialLogin();
  ~SocialLogin() override;
  void Awake() override;
  void Start() override;

  void Login();
  void Share();
  void DealWithMenus(bool isLoggedIn);
  void CheckLoginStatus();

 private:
  SocialSdk& Sdk();
  std::unique_ptr<SocialSdk> own_;
};
