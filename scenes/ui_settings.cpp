#include "scenes/ui_settings.h"

#include <algorithm>

#include "board/board.h"
#include "core/configure.h"
#include "core/settings.h"
#include "engine/log.h"
#include "engine/world.h"
#include "level/level_loader.h"
#include "services/ad_service.h"
#include "services/privacy_policy.h"
#include "ui/transition.h"

namespace {
void OpenAddress(engine::World& world, const std::string& url) {
  if (url.empty()) {
    engine::Log::Warning("No privacy policy address is set");
    return;
  }
  world.application().OpenURL(url);
}
}  // namespace

namespace {
void SwallowBoardInput(bool swallow) {
  if (Configure::instance) Configure::instance->touchIsSwallowed = swallow;
}
}  // namespace

void UISettingsPopup::Awake() {
  privacyUrl = PrivacyPolicyAddress(world());
  SwallowBoardInput(true);
}

void UISettingsPopup::OnDestroy() { SwallowBoardInput(false); }

void UISettingsPopup::GoToMap() {
  if (toMap) toMap->PerformTransition();
}

void UISettingsPopup::Replay() {
  if (Configure::instance && LevelLoader::instance) Configure::instance->autoPopup = LevelLoader::instance->level;
  GoToMap();
}

void UISettingsPopup::QuitGame() {
  if (leaving_) return;
  // Quitting a level costs its life, but not one already won (its closing auto-play still running).
  engine::GameObject* boardObject = world().Find("Board");
  const Board* board = boardObject ? boardObject->GetComponent<Board>() : nullptr;
  if (Configure* c = Configure::instance; c && !(board && board->winRecorded())) {
    c->life = std::max(c->life - 1, 0);
    c->SaveLifeInfo();
  }
  LeaveGame();
}

void UISettingsPopup::CloseButtonClick() {
  SwallowBoardInput(false);
  // Nothing here took the board's state, so nothing is given back but the input: forcing
  // WAITING_USER_SWAP over the closing auto-play let a swipe start a second one, which showed the
  // win twice and paid its star bonus twice.
}

void UISettingsPopup::LeaveGame() {
  if (leaving_) return;
  leaving_ = true;
  ShowInterstitialBeforeLeaving();
  StartRoutine(LeaveLater(), "LeaveGame");
}

engine::Routine UISettingsPopup::LeaveLater() {
  co_await engine::Wait(1.0);
  world().Quit();
}

void UISettingsPopup::PrivacyBtnClick() { OpenAddress(world(), privacyUrl); }

void AreYouSure::QuitApp() {
  if (leaving_) return;
  leaving_ = true;
  if (Configure::instance) Configure::instance->SaveLifeInfo();
  ShowInterstitialBeforeLeaving();
  StartRoutine(QuitLater(), "QuitApp");
}

engine::Routine AreYouSure::QuitLater() {
  co_await engine::Wait(1.0);
  world().Quit();
}

void InfoBtn::Awake() { privacyUrl = PrivacyPolicyAddress(world()); }

void InfoBtn::PrivacyBtnClick() { OpenAddress(world(), privacyUrl); }
