#pragma once
// The social network's SDK as the game sees it: set-up, app activation, log-in with read
// permissions, profile requests, link sharing and the login status.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct SocialAccessToken {
  std::string userId;
  std::vector<std::string> permissions;
};

struct SocialLoginResult {
  bool cancelled = false;
  std::string error;
};

struct SocialShareResult {
  bool cancelled = false;
  std::string error;
  std::string postId;
};

struct SocialGraphResult {
  std::string error;
  std::map<std::string, std::string> result;  // the answer's members
  std::string picture;                        // a picture path, for picture requests
};

struct SocialLoginStatus {
  std::string error;
  bool failed = false;
  std::string userId;
};

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  // `onHide` is told false while the SDK's screens cover the game and true when it shows again.
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHide) = 0;
  virtual void ActivateApp() = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual SocialAccessToken CurrentAccessToken() const = 0;
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const SocialLoginResult&)> callback) = 0;
  virtual void API(const std::string& query, std::function<void(const SocialGraphResult&)> callback) = 0;
  virtual void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                         std::function<void(const SocialShareResult&)> callback) = 0;
  virtual void RetrieveLoginStatus(std::function<void(const SocialLoginStatus&)> callback) = 0;
};

// No social network here: the player has no account, so a log-in is cancelled, a share is
// cancelled and the status has no token; unless a test account is switched on, which logs in,
// has a first name and a picture, and shares successfully.
class LocalSocialSdk : public SocialSdk {
 public:
  struct TestAccount {
    std::string userId;
    std::string firstName;
    std::string picture;
  };
  // Without an account: the answers of a player who is not signed in and cancels.
  explicit LocalSocialSdk(std::optional<TestAccount> account = std::nullopt);

  bool IsInitialized() const override { return initialised_; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHide) override;
  void ActivateApp() override { ++activations_; }
  bool IsLoggedIn() const override { return loggedIn_; }
  SocialAccessToken CurrentAccessToken() const override;
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const SocialLoginResult&)> callback) override;
  void API(const std::string& query, std::function<void(const SocialGraphResult&)> callback) override;
  void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                 std::function<void(const SocialShareResult&)> callback) override;
  void RetrieveLoginStatus(std::function<void(const SocialLoginStatus&)> callback) override;

  int activations() const { return activations_; }
  const std::vector<std::string>& grantedPermissions() const { return granted_; }
  const std::string& lastSharedUrl() const { return sharedUrl_; }

 private:
  std::optional<TestAccount> account_;
  bool initialised_ = false;
  bool loggedIn_ = false;
  int activations_ = 0;
  std::vector<std::string> granted_;
  std::string sharedUrl_;
  std::function<void(bool)> onHide_;
};
