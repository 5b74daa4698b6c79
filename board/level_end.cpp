// Board: the end of a level. Praise after long cascades, the closing auto-play that spends the
// moves left once the goals are met, and the recording of a won level.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "board/board.h"
#include "board/board_display.h"
#include "board/goals.h"
#include "board/item.h"
#include "board/node.h"
#include "core/balances.h"
#include "core/configure.h"
#include "core/game_data.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "level/level_loader.h"
#include "ui/audio_manager.h"
#include "ui/popup.h"
#include "ui/popup_opener.h"

namespace {

const char* const kPraiseNames[3] = {"AmazingPopup(Clone)", "ExcellentPopup(Clone)", "GreatPopup(Clone)"};
constexpr double kStarFlightTime = 0.2;

AudioManager* Audio() { return AudioManager::instance; }

// The gold star's arc from the moves counter to a cookie: straight from p0 to p1, bulging one unit
// to the upper right halfway.
engine::Vec3 StarFlightPosition(engine::Vec3 p0, engine::Vec3 p1, float t) {
  const float bulge = std::sin(std::numbers::pi_v<float> * t);
  return p0 + (p1 - p0) * t + engine::Vec3{1, 1, 0} * bulge;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Praise

void Board::ShowInspiringPopup() {
  const int r = world().random().Range(0, 3);
  PopupOpener* openers[3] = {amazingPopup, excellentPopup, greatPopup};
  StartRoutine(InspiringPopup(openers[r], r), "InspiringPopup");
  if (AudioManager* audio = Audio()) {
    if (r == 0) audio->AmazingAudio();
    else if (r == 1) audio->ExcellentAudio();
    else audio->GreatAudio();
  }
}

engine::Routine Board::InspiringPopup(PopupOpener* popupOpener, int encouraging) {
  // One praise at a time: a second one waits until the first has gone.
  while (showingInspiringPopup) co_await engine::NextFrame();
  showingInspiringPopup = true;
  OpenPopup(popupOpener);
  co_await engine::Wait(1.0);
  const std::string name = kPraiseNames[std::clamp(encouraging, 0, 2)];
  if (world().Find(name)) ClosePopupNamed(world(), name);
  co_await engine::Wait(1.0);
  showingInspiringPopup = false;
}

// ---------------------------------------------------------------------------------------------
// Closing auto-play

std::vector<Item*> Board::GetRandomItems(int number) {
  std::vector<Item*> candidates;
  for (Item* p : GetListItems())
    if (p && p->node && p->IsCookie() && !p->destroying) candidates.push_back(p);
  std::vector<Item*> chosen;
  engine::Random& random = world().random();
  while (static_cast<int>(chosen.size()) < number && !candidates.empty()) {
    const int k = random.Range(0, static_cast<int>(candidates.size()));
    chosen.push_back(candidates[static_cast<size_t>(k)]);
    candidates.erase(candidates.begin() + k);
  }
  return chosen;
}

std::vector<Item*> Board::GetAllSpecialItems() const {
  std::vector<Item*> specials;
  for (Item* p : GetListItems())
    if (p && (p->type == ITEM_TYPE::COOKIE_RAINBOW || Item::IsBreaker(p->type))) specials.push_back(p);
  return specials;
}

engine::Routine Board::PreWinAutoPlay() {
  engine::World& w = world();
  autoPlaying_ = true;
  HideHint();
  dropTime = 1;
  state = GAME_STATE::OPENING_POPUP;
  co_await engine::Wait(0.5);
  OpenPopup(completedPopup);
  if (Audio()) Audio()->PopupCompletedAudio();
  co_await engine::Wait(1.0);
  if (w.Find("CompletedPopup(Clone)")) ClosePopupNamed(w, "CompletedPopup(Clone)");
  co_await engine::Wait(0.5);

  // Each move left turns one plain cookie into a breaker of its colour.
  state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
  std::vector<engine::Handle<Item>> cookies;
  for (Item* p : GetRandomItems(moveLeft)) cookies.emplace_back(p);
  for (const engine::Handle<Item>& cookie : cookies) {
    // A cookie taken by something else meanwhile leaves its move on the counter.
    if (!cookie || cookie->destroying || !cookie->IsCookie()) continue;
    cookie->SetRandomNextType();
    cookie->nextSound = false;
    --moveLeft;
    if (UITop) UITop->DecreaseMoves(true);

    const engine::Vec3 p1 = cookie->gameObject->position();
    const engine::Vec3 p0 = UITop ? UITop->MovesPosition().value_or(p1) : p1;
    engine::Handle<engine::GameObject> star = w.Instantiate(Configure::StarGold());
    if (star)
      if (auto* sprite = star->GetComponent<engine::SpriteRenderer>()) sprite->sortingLayer = "On Top UI";
    const double start = w.time();
    for (;;) {
      const double elapsed = w.time() - start;
      const float t = static_cast<float>(std::clamp(elapsed / kStarFlightTime, 0.0, 1.0));
      if (star) star->SetPosition(StarFlightPosition(p0, p1, t));
      if (elapsed >= kStarFlightTime) break;
      co_await engine::NextFrame();
    }
    if (star) w.Destroy(star.get());
    if (cookie) cookie->Destroy(false);
    co_await engine::Wait(0.1);
  }
  co_await engine::Wait(0.5);

  // Fire the special pieces one at a time, let the falls make their lines, and go again while the
  // cascades leave new special pieces.
  for (;;) {
    for (std::vector<Item*> specials = GetAllSpecialItems(); !specials.empty(); specials = GetAllSpecialItems()) {
      Item* piece = specials[static_cast<size_t>(w.random().Range(0, static_cast<int>(specials.size())))];
      if (piece->type == ITEM_TYPE::COOKIE_RAINBOW) piece->DestroyItemsSameColor(level().RandomColor());
      piece->Destroy(false);
      // A rainbow's colour goes one piece at a time and hands over to a clearing routine of its
      // own: the next piece fires only when all of that has ended.
      while (destroyingItems > 0 || destroyingRoutines > 0 || matching > 0) co_await engine::Wait(0.1);
      co_await engine::EndOfFrame();
      Drop();
      while (droppingItems > 0) co_await engine::Wait(0.1);
      co_await engine::EndOfFrame();
    }
    co_await DestroyMatches();
    if (GetAllSpecialItems().empty()) break;
  }

  while (destroyingItems > 0 || destroyingRoutines > 0) co_await engine::Wait(0.1);
  co_await engine::EndOfFrame();
  while (droppingItems > 0 || matching > 0) co_await engine::Wait(0.1);
  co_await engine::EndOfFrame();
  co_await engine::Wait(2.0);

  autoPlaying_ = false;
  w.hurry = false;
  state = GAME_STATE::OPENING_POPUP;
  AddAutoPlayToRecord();
  if (Audio()) Audio()->PopupWinAudio();
  OpenPopup(winPopup);
}

// ---------------------------------------------------------------------------------------------
// The result

void Board::SaveLevelInfo(bool announce, int starsPaid) {
  const LevelLoader& lv = level();
  star = goals::StarsForScore(score, lv.score1Star, lv.score2Star, lv.score3Star);
  GameData* data = GameData::instance;
  if (!data) {
    engine::Log::Warning("No game data: the result of level " + std::to_string(lv.level) + " is not recorded");
    return;
  }
  // The result, the level it opens and the bonus are one save, so no kill can keep half of them.
  GameData::OneSave together(*data);
  data->SaveLevelStatistics(lv.level, score, star, announce);
  const int maxLevel = Configure::instance ? Configure::instance->maxLevel : 0;
  if (lv.level == data->openedLevel && data->openedLevel < maxLevel) data->SaveOpendedLevel(data->openedLevel + 1);
  // The bonus of the stars not paid for yet.
  if (const int more = goals::StarBonus(star) - goals::StarBonus(starsPaid); more > 0)
    data->SavePlayerCoin(AddToBalance(data->playerCoin, more));
}

void Board::RecordWin(bool autoPlayFollows) {
  // The result, the next level, the bonus and the life are one change, saved across both files.
  auto together = GameData::Together();
  SaveLevelInfo(!autoPlayFollows);
  winRecorded_ = true;
  recordedStar_ = star;
  recordedScore_ = score;
  resultAnnounced_ = !autoPlayFollows;
  if (Configure* cfg = Configure::instance) {
    // The life spent to start the level comes back.
    engine::Log::Info("Win popup add 1 life");
    cfg->life = std::min(cfg->life + 1, cfg->maxLife);
    cfg->SaveLifeInfo();
  }
}

void Board::AddAutoPlayToRecord() {
  // The higher score, and the bonus of any star it earned on top of those paid: one save.
  SaveLevelInfo(!resultAnnounced_, recordedStar_);
  resultAnnounced_ = true;
  recordedStar_ = std::max(recordedStar_, star);
}

void Board::OnDestroy() {
  // Left during the closing auto-play: the win is on record; the hurry, if any, ends here, and
  // the scoreboard hears of the result as it was recorded.
  if (autoPlaying_) world().hurry = false;
  autoPlaying_ = false;
  if (!resultAnnounced_ && GameData::onLevelResult && LevelLoader::instance)
    GameData::onLevelResult(LevelLoader::instance->level, recordedScore_, recordedStar_);
  resultAnnounced_ = true;
}
