/*
 * Runs the bar of boosters a player can use during a level. A press goes through BoosterClick,
 * which arms the booster, cancels the armed one, or opens its shop popup when the stock is zero.
 * The armed type is kept in board->booster and the stock in GameData, so the bar itself holds only
 * its widgets and popup openers. BoosterComplete disarms the booster and takes one from the stock.
 * BuildBoosterBar creates the widgets and fills the fields that the lookup methods return; Start
 * then hides the buttons whose level has not come yet.
 */
#include "gameplay/booster.h"

#include <cstdint>

#include "board/board.h"
#include "core/game_data.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "level/level_loader.h"
#include "ui/animated_button.h"
#include "ui/audio_manager.h"
#include "ui/popup_opener.h"
#include "ui/ui_kit.h"

namespace {

constexpr BOOSTER_TYPE kBarBoosters[] = {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::COLUMN_BREAKER,
                                         BOOSTER_TYPE::ROW_BREAKER, BOOSTER_TYPE::RAINBOW_BREAKER,
                                         BOOSTER_TYPE::OVEN_BREAKER};

// Points straight at the count in GameData, so reading and spending work on the same number. Null
// means that there is no GameData or that the type is not one of the bar's.
int32_t* StockField(BOOSTER_TYPE check) {
  GameData* data = GameData::instance;
  if (!data) return nullptr;
  switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return &data->singleBreaker;
    case BOOSTER_TYPE::COLUMN_BREAKER: return &data->columnBreaker;
    case BOOSTER_TYPE::ROW_BREAKER: return &data->rowBreaker;
    case BOOSTER_TYPE::RAINBOW_BREAKER: return &data->rainbowBreaker;
    case BOOSTER_TYPE::OVEN_BREAKER: return &data->ovenBreaker;
    default: return nullptr;
  }
}

}  // namespace

// Also covers the three BEGIN_ types, which have a popup but no button on the bar. SINGLE_BREAKER
// gives "Prefabs/Popups/SingleBoosterPopup"; a type without a popup gives an empty path rather
// than the bare folder.
std::string BoosterPopupPrefab(BOOSTER_TYPE check) {
  const char* name = "";
  switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER: name = "SingleBoosterPopup"; break;
    case BOOSTER_TYPE::COLUMN_BREAKER: name = "ColumnBoosterPopup"; break;
    case BOOSTER_TYPE::ROW_BREAKER: name = "RowBoosterPopup"; break;
    case BOOSTER_TYPE::RAINBOW_BREAKER: name = "RainbowBoosterPopup"; break;
    case BOOSTER_TYPE::OVEN_BREAKER: name = "OvenBoosterPopup"; break;
    case BOOSTER_TYPE::BEGIN_FIVE_MOVES: name = "BeginBooster1Popup"; break;
    case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER: name = "BeginBooster2Popup"; break;
    case BOOSTER_TYPE::BEGIN_BOMB_BREAKER: name = "BeginBooster3Popup"; break;
    default: break;
  }
  return *name ? std::string("Prefabs/Popups/") + name : std::string();
}

// The first level on which the button appears. Types outside the bar give 0, which would pass the
// level test in Start, but Start asks only about kBarBoosters.
int Booster::FirstLevel(BOOSTER_TYPE check) {
  switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return 7;
    case BOOSTER_TYPE::COLUMN_BREAKER: return 15;
    case BOOSTER_TYPE::ROW_BREAKER: return 12;
    case BOOSTER_TYPE::RAINBOW_BREAKER: return 18;
    case BOOSTER_TYPE::OVEN_BREAKER: return 25;
    default: return 0;
  }
}

// The first Booster to wake stays the shared one; a later one destroys its own object and leaves
// both pointers as they are.
void Booster::Awake() {
  if (instance && instance != this) {
    gameObject->Destroy();
    return;
  }
  instance = this;
  current = this;
}

// A rejected duplicate also ends up here, and must not clear the pointers that belong to the live
// bar.
void Booster::OnDestroy() {
  if (instance != this) return;
  instance = nullptr;
  current = nullptr;
}

// The search by name is needed only when the board was not set beforehand, as BuildBoosterBar
// does.
void Booster::Start() {
  if (!board)
    if (engine::GameObject* o = world().Find("Board")) board = o->GetComponent<Board>();
  // Without a level loader the level counts as 0 and every button stays hidden, as the earliest
  // one appears at 7. On level 12 the single and row breakers show and the other three do not.
  const int level = LevelLoader::instance ? LevelLoader::instance->level : 0;
  for (BOOSTER_TYPE check : kBarBoosters) {
    engine::GameObject* button = Button(check);
    if (!button) continue;
    button->SetActive(false);
    if (FirstLevel(check) > level) continue;
    button->SetActive(true);
    if (engine::Text* amount = AmountText(check)) amount->text = std::to_string(Stock(check));
  }
}

void Booster::SingleBoosterClick() { BoosterClick(BOOSTER_TYPE::SINGLE_BREAKER); }
void Booster::RowBoosterClick() { BoosterClick(BOOSTER_TYPE::ROW_BREAKER); }
void Booster::ColumnBoosterClick() { BoosterClick(BOOSTER_TYPE::COLUMN_BREAKER); }
void Booster::RainbowBoosterClick() { BoosterClick(BOOSTER_TYPE::RAINBOW_BREAKER); }
void Booster::OvenBoosterClick() { BoosterClick(BOOSTER_TYPE::OVEN_BREAKER); }

// Ignores the press, without a sound, unless the board is waiting for a swap and is not locked.
// BoardGuide calls this directly as well as the buttons, so the check has to be here and not in
// the button.
void Booster::BoosterClick(BOOSTER_TYPE check) {
  if (!board || board->state != GAME_STATE::WAITING_USER_SWAP || board->lockSwap) return;
  if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
  board->dropTime = 1;
  if (Stock(check) > 0) {
    // The other buttons do not react while one is armed, so this is the armed booster's own button.
    if (board->booster != BOOSTER_TYPE::NONE) CancelBooster(board->booster);
    else ActiveBooster(check);
  } else {
    ShowPopup(check);
  }
}

// Arming spends nothing; the stock goes down only in BoosterComplete. The booster's own button
// stays live, so that a second press can cancel it.
void Booster::ActiveBooster(BOOSTER_TYPE check) {
  if (!board) return;
  board->booster = check;
  if (engine::GameObject* highlight = Highlight(check)) highlight->SetActive(true);
  for (BOOSTER_TYPE other : kBarBoosters)
    if (other != check) SetInteractable(Button(other), false);
}

// Undoes ActiveBooster and leaves the stock alone. It serves both a cancelled booster and, through
// BoosterComplete, a used one.
void Booster::CancelBooster(BOOSTER_TYPE check) {
  if (!board) return;
  board->booster = BOOSTER_TYPE::NONE;
  // A pick the oven was holding would otherwise be taken for the first tap of its next use.
  if (check == BOOSTER_TYPE::OVEN_BREAKER) board->CancelOvenPick();
  if (engine::GameObject* highlight = Highlight(check)) highlight->SetActive(false);
  for (BOOSTER_TYPE other : kBarBoosters)
    if (other != check) SetInteractable(Button(other), true);
}

void Booster::ShowPopup(BOOSTER_TYPE check) {
  if (!board) return;
  // Over a running move the popup would make it skip its end (the win or lose popup, the closing
  // auto-play) and the level would stand still; the shop opens once the board has settled.
  if (board->matching > 0) return;
  PopupOpener* opener = PurchasePopup(check);
  if (!opener) return;
  // Kept so that a failed opening can put back the exact state. While the state is OPENING_POPUP,
  // BoosterClick refuses further presses.
  const GAME_STATE before = board->state;
  board->state = GAME_STATE::OPENING_POPUP;
  // Nothing opened: nothing would ever give the board back its input.
  if (!opener->OpenPopup()) board->state = before;
}

void Booster::BoosterComplete() {
  if (!board || board->booster == BOOSTER_TYPE::NONE) return;
  // Copied first, because CancelBooster resets board->booster to NONE and the type is still needed
  // to find the stock and the label.
  const BOOSTER_TYPE check = board->booster;
  CancelBooster(check);
  int32_t* stock = StockField(check);
  // With no stock to take from, the booster is still disarmed, but nothing is counted down or
  // saved.
  if (!stock || *stock < 1) return;
  // The count changes before the save data is prepared: a stock of 3 becomes 2 in memory, and the
  // label then shows 2. A non-null stock also means that GameData::instance exists, so the next
  // line needs no check of its own.
  --*stock;
  GameData::instance->SaveGameData(GameData::instance->PrepareGameData());
  if (engine::Text* amount = AmountText(check)) amount->text = std::to_string(*stock);
}

// Missing game data reads as an empty stock, so a press then leads to the popup instead of arming.
int Booster::Stock(BOOSTER_TYPE check) {
  const int32_t* stock = StockField(check);
  return stock ? *stock : 0;
}

// This lookup and the three below give null for a type without a place on the bar, and callers
// test for it. A new bar booster needs a case in each of them, in StockField and FirstLevel, and
// an entry in kBarBoosters and in the slots of BuildBoosterBar.
engine::Text* Booster::AmountText(BOOSTER_TYPE check) const {
  switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return singleAmount;
    case BOOSTER_TYPE::COLUMN_BREAKER: return columnAmount;
    case BOOSTER_TYPE::ROW_BREAKER: return rowAmount;
    case BOOSTER_TYPE::RAINBOW_BREAKER: return rainbowAmount;
    case BOOSTER_TYPE::OVEN_BREAKER: return ovenAmount;
    default: return nullptr;
  }
}

engine::GameObject* Booster::Button(BOOSTER_TYPE check) const {
  switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return singleBooster;
    case BOOSTER_TYPE::COLUMN_BREAKER: return columnBooster;
    case BOOSTER_TYPE::ROW_BREAKER: return rowBooster;
    case BOOSTER_TYPE::RAINBOW_BREAKER: return rainbowBooster;
    case BOOSTER_TYPE::OVEN_BREAKER: return ovenBooster;
    default: return nullptr;
  }
}

engine::GameObject* Booster::Highlight(BOOSTER_TYPE check) const {
  switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return singleActive;
    case BOOSTER_TYPE::COLUMN_BREAKER: return columnActive;
    case BOOSTER_TYPE::ROW_BREAKER: return rowActive;
    case BOOSTER_TYPE::RAINBOW_BREAKER: return rainbowActive;
    case BOOSTER_TYPE::OVEN_BREAKER: return ovenActive;
    default: return nullptr;
  }
}

// The opener is only found here; ShowPopup decides whether it may open and sets the board's state
// around it.
PopupOpener* Booster::PurchasePopup(BOOSTER_TYPE check) const {
  switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return singleBoosterPopup;
    case BOOSTER_TYPE::COLUMN_BREAKER: return columnBoosterPopup;
    case BOOSTER_TYPE::ROW_BREAKER: return rowBoosterPopup;
    case BOOSTER_TYPE::RAINBOW_BREAKER: return rainbowBoosterPopup;
    case BOOSTER_TYPE::OVEN_BREAKER: return ovenBoosterPopup;
    default: return nullptr;
  }
}

// Accepts null, as Button returns it for a slot that was never filled. The press behaviour and the
// tint are set separately, so a button lacking either component still gets the other change.
void Booster::SetInteractable(engine::GameObject* button, bool interactable) {
  if (!button) return;
  if (auto* animated = button->GetComponent<AnimatedButton>()) animated->interactable = interactable;
  // Greyed while another booster is armed, so the player sees why a press does nothing.
  if (auto* face = button->GetComponent<engine::Image>())
    face->color = interactable ? engine::Color::White() : engine::Color{0.62f, 0.6f, 0.58f, 1};
}

// ---------------------------------------------------------------------------------------------
// The bar: a row of round buttons under the board, left of them the settings button. They stand
// in the order the levels bring them, each with its stock in a badge and a ring when armed.

Booster* BuildBoosterBar(engine::GameObject* canvas, Board& board) {
  using namespace ui_kit;
  engine::World& world = canvas->world();
  // Five buttons stand at x = -180, -65, 50, 165 and 280. A step of 115 with a side of 104 leaves
  // a gap of 11 between them.
  constexpr float kBarY = -570, kFirstX = -180, kStep = 115, kSide = 104;

  engine::GameObject* bar = world.CreateObject("BoosterBar", canvas);
  bar->transform.localPosition = {0, kBarY, 0};
  auto* booster = bar->AddComponent<Booster>();
  // Set here so that Start need not look for the board by name.
  booster->board = &board;

  // The pointers to pointers let one loop write each new widget into the matching field of
  // Booster.
  struct Slot {
    BOOSTER_TYPE type;
    const char* name;
    const char* picture;
    engine::GameObject** button;
    engine::GameObject** active;
    engine::Text** amount;
    PopupOpener** popup;
    void (Booster::*click)();
  };
  // Ordered by FirstLevel (7, 12, 15, 18, 25), so row comes before column, unlike in kBarBoosters.
  // Positions are fixed and Start only hides buttons, so this order keeps the visible ones
  // together from the left: on level 12 the places at -180 and -65 are filled.
  const Slot slots[] = {
      {BOOSTER_TYPE::SINGLE_BREAKER, "SingleBooster", "UI/booster_single", &booster->singleBooster,
       &booster->singleActive, &booster->singleAmount, &booster->singleBoosterPopup, &Booster::SingleBoosterClick},
      {BOOSTER_TYPE::ROW_BREAKER, "RowBooster", "UI/booster_row", &booster->rowBooster, &booster->rowActive,
       &booster->rowAmount, &booster->rowBoosterPopup, &Booster::RowBoosterClick},
      {BOOSTER_TYPE::COLUMN_BREAKER, "ColumnBooster", "UI/booster_column", &booster->columnBooster,
       &booster->columnActive, &booster->columnAmount, &booster->columnBoosterPopup, &Booster::ColumnBoosterClick},
      {BOOSTER_TYPE::RAINBOW_BREAKER, "RainbowBooster", "UI/booster_rainbow", &booster->rainbowBooster,
       &booster->rainbowActive, &booster->rainbowAmount, &booster->rainbowBoosterPopup,
       &Booster::RainbowBoosterClick},
      {BOOSTER_TYPE::OVEN_BREAKER, "OvenBooster", "UI/booster_oven", &booster->ovenBooster, &booster->ovenActive,
       &booster->ovenAmount, &booster->ovenBoosterPopup, &Booster::OvenBoosterClick},
  };
  float x = kFirstX;
  for (const Slot& slot : slots) {
    // Not MakeButton: the handler plays the click itself, and only when the board takes input.
    engine::Image* face = MakeImage(bar, slot.name, slot.picture, {x, 0}, {kSide, kSide});
    // The face has to be a raycast target for the pointer search to find the button.
    face->raycastTarget = true;
    engine::GameObject* button = face->gameObject;
    auto* animated = button->AddComponent<AnimatedButton>();
    AddDefaultButtonAnimation(*button);
    // Copied out of the slot because the listener outlives the local `slots` array; capturing the
    // slot by reference would leave it dangling.
    const auto click = slot.click;
    animated->onClick().AddListener([booster, click] { (booster->*click)(); });
    // The ring is 128 across, 12 more than the button on each side, and stays hidden until
    // ActiveBooster switches it on.
    engine::Image* ring = MakeImage(button, "Active", "UI/booster_active", {0, 0}, {kSide + 24, kSide + 24});
    ring->gameObject->SetActive(false);
    // Sits towards the lower right: 0.34 of 104 is about 35 from the centre, so the 44-wide badge
    // reaches about 57 and overhangs the button's edge at 52. Its "0" stands until Start writes
    // the stock of an available booster.
    engine::Image* badge = MakeImage(button, "Badge", "UI/booster_badge", {kSide * 0.34f, -kSide * 0.34f}, {44, 44});
    *slot.amount = MakeText(badge->gameObject, "Amount", "0", {0, 1}, {44, 36}, 26, kCream);
    *slot.button = button;
    *slot.active = ring->gameObject;
    *slot.popup = AddPopupOpener(*bar, BoosterPopupPrefab(slot.type));
    x += kStep;
  }
  return booster;
}
