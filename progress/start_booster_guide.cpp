#include "progress/start_booster_guide.h"

#include <cmath>

#include "core/game_data.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gameplay/guide_overlay.h"
#include "level/level_loader.h"
#include "progress/ui_level_popup.h"

namespace {

// The level popup's slot of a start booster: 1 five moves, 2 rainbow, 3 bomb.
int SlotOf(BOOSTER_TYPE type) {
  switch (type) {
    case BOOSTER_TYPE::BEGIN_FIVE_MOVES: return 1;
    case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER: return 2;
    case BOOSTER_TYPE::BEGIN_BOMB_BREAKER: return 3;
    default: return 0;
  }
}

void GrantOne(int slot) {
  GameData* data = GameData::instance;
  if (!data) return;
  if (slot == 1) data->SaveBeginFiveMoves(data->beginFiveMoves + 1);
  if (slot == 2) data->SaveBeginRainbow(data->beginRainbow + 1);
  if (slot == 3) data->SaveBeginBombBreaker(data->beginBombBreaker + 1);
}

engine::GameObject* SlotButton(const UILevelPopup& popup, int slot) {
  engine::Image* face = popup.booster[static_cast<size_t>(slot - 1)];
  return face ? face->gameObject->parent() : nullptr;
}

}  // namespace

void StartBoosterGuide::Start() {
  const LevelLoader* level = LevelLoader::instance;
  if (!popup || !level || !guide_record::enabled) return;
  const int opened = GameData::instance ? GameData::instance->GetOpendedLevel() : 1;
  const GuideBook shipped = book ? GuideBook{} : GuideBook::Load(world());
  for (const Guide* g : (book ? *book : shipped).ForLevel(level->level, Guide::Kind::StartBooster)) {
    const int slot = SlotOf(g->booster);
    if (slot == 0 || !popup->available[static_cast<size_t>(slot - 1)]) continue;
    if (!guide_record::ShowOn(world().prefs(), *g, opened)) continue;
    guide_ = *g;
    slot_ = slot;
    break;
  }
  if (slot_ == 0) return;
  const size_t i = static_cast<size_t>(slot_ - 1);
  if (UILevelPopup::Stock(slot_) == 0) {
    GrantOne(slot_);
    if (popup->number[i]) popup->number[i]->text = std::to_string(UILevelPopup::Stock(slot_));
    if (popup->add[i]) popup->add[i]->gameObject->SetActive(false);
  }
  StartRoutine(Show(), "Show");
}

engine::Routine StartBoosterGuide::Show() {
  // Once the popup has grown to its size, so the frame sits round the slot.
  co_await engine::Wait(0.35);
  engine::GameObject* button = SlotButton(*popup, slot_);
  if (!button) co_return;
  overlay_ = GuideOverlay::Create(world(), guide_.caption);
  // The back key skips the guide as a tap outside does, and leaves the popup open.
  overlay_->OnBack([this] { End(); });
  const engine::Vec3 scale = button->lossyScale();
  const engine::Vec2 size{button->size.x * scale.x, button->size.y * scale.y};
  overlay_->DimAround(button->position(), size);
  overlay_->HandTap(button->position());
  overlay_->PlaceCaption(button->position().y - size.y / 2, false);
}

void StartBoosterGuide::Update() {
  if (!overlay_) return;
  engine::World& w = world();
  if (!w.input().GetMouseButtonDown()) return;
  engine::GameObject* button = SlotButton(*popup, slot_);
  const engine::Vec3 at = w.camera().ScreenToWorld(w.input().mousePosition());
  bool onSlot = false;
  if (button) {
    const engine::Vec3 c = button->position(), scale = button->lossyScale();
    onSlot = std::abs(at.x - c.x) <= button->size.x * scale.x / 2 && std::abs(at.y - c.y) <= button->size.y * scale.y / 2;
  }
  // The guide's unseen surface took the press: on the slot it is the slot's own tap.
  if (onSlot) popup->BeginBoosterClick(slot_);
  End();
}

void StartBoosterGuide::End() {
  guide_record::MarkDone(world().prefs(), guide_.id);
  if (overlay_) overlay_->Close();
  overlay_ = nullptr;
}

void StartBoosterGuide::OnDestroy() {
  // The popup closed under it (the back key): the guide goes with it, to show another time.
  if (overlay_) overlay_->Close();
  overlay_ = nullptr;
}
