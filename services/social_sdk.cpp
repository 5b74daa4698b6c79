/*
 * Answers the SDK calls locally from an optional test account. Every callback runs before the call
 * that received it returns, so callers must have their state ready beforehand. Logging in needs
 * the account, and profile requests, the token and the login status need that login; sharing needs
 * the account alone.
 */
#include "services/social_sdk.h"

LocalSocialSdk::LocalSocialSdk(std::optional<TestAccount> account) : account_(std::move(account)) {}

void LocalSocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHide) {
  // Set before the callback runs, because SocialLogin asks IsInitialized inside it.
  initialised_ = true;
  onHide_ = std::move(onHide);
  if (onInitComplete) onInitComplete();
}

SocialAccessToken LocalSocialSdk::CurrentAccessToken() const {
  if (!loggedIn_ || !account_) return {};
  return {account_->userId, granted_};
}

void LocalSocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                              std::function<void(const SocialLoginResult&)> callback) {
  // The log-in screen covers the game while it is up.
  if (onHide_) onHide_(false);
  if (account_) {
    loggedIn_ = true;
    granted_ = permissions;
  }
  if (onHide_) onHide_(true);
  // The first member is `cancelled`: true without an account, false with one.
  if (callback) callback({!account_, ""});
}

void LocalSocialSdk::API(const std::string& query, std::function<void(const SocialGraphResult&)> callback) {
  SocialGraphResult r;
  if (!loggedIn_ || !account_) {
    r.error = "no active access token";
  } else if (query.rfind("/me/picture", 0) == 0) {
    r.picture = account_->picture;
  } else if (query.rfind("/me", 0) == 0) {
    if (query.find("first_name") != std::string::npos) r.result["first_name"] = account_->firstName;
    r.result["id"] = account_->userId;
  } else {
    r.error = "unknown request " + query;
  }
  if (callback) callback(r);
}

void LocalSocialSdk::ShareLink(const std::string& url, const std::string& /*title*/,
                               const std::string& /*description*/,
                               std::function<void(const SocialShareResult&)> callback) {
  SocialShareResult r;
  if (account_) {
    sharedUrl_ = url;
  } else {
    r.cancelled = true;
    r.error = "cancelled";
  }
  if (callback) callback(r);
}

void LocalSocialSdk::RetrieveLoginStatus(std::function<void(const SocialLoginStatus&)> callback) {
  SocialLoginStatus s;
  if (loggedIn_ && account_) s.userId = account_->userId;
  else s.failed = true;
  if (callback) callback(s);
}
