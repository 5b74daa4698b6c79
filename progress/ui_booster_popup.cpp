/*
 * Sells one booster in two packages for coins and carries the purchase through to the screen
 * behind the shop. BuildBoosterPopup lays out the panel and wires the buttons, Start fills in
 * prices and balance, and BuyButtonClick checks, saves and then updates what is shown. After the
 * save the path splits: a start booster is selected in the open level popup, a bar booster is
 * armed on the board. The save has to come first, because selecting a start booster reads the new
 * stock.
 */
#include "progress/ui_booster_popup.h"

#include "board/board.h"
#include "core/balances.h"
#include "core/configure.h"
#include "core/game_data.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gameplay/booster.h"
#include "progress/coin_balance_view.h"
#include "progress/ui_level_popup.h"
#include "ui/animated_button.h"
#include "ui/audio_manager.h"
#include "ui/not_enough_coins.h"
#include "ui/popup.h"
#include "ui/popup_templates.h"
#include "ui/ui_kit.h"

namespace {

// A range test on the enum: it holds only while the bar boosters stand together there, with no
// other kind between SINGLE_BREAKER and OVEN_BREAKER.
bool IsBarBooster(BOOSTER_TYPE check) {
  return check >= BOOSTER_TYPE::SINGLE_BREAKER && check <= BOOSTER_TYPE::OVEN_BREAKER;
}

Board* PlayBoard(engine::World& world) {
  engine::GameObject* o = world.Find("Board");
  return o ? o->GetComponent<Board>() : nullptr;
}

// Replaces the stock: a package of 3 leaves 3, whatever was there before. A new booster needs a
// case here, in LookOf and in Price, whose defaults save nothing, show nothing and cost 0.
void SaveStock(GameData& data, BOOSTER_TYPE check, int amount) {
  switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER: data.SaveSingleBreaker(amount); break;
    case BOOSTER_TYPE::COLUMN_BREAKER: data.SaveColumnBreaker(amount); break;
    case BOOSTER_TYPE::ROW_BREAKER: data.SaveRowBreaker(amount); break;
    case BOOSTER_TYPE::RAINBOW_BREAKER: data.SaveRainbowBreaker(amount); break;
    case BOOSTER_TYPE::OVEN_BREAKER: data.SaveOvenBreaker(amount); break;
    case BOOSTER_TYPE::BEGIN_FIVE_MOVES: data.SaveBeginFiveMoves(amount); break;
    case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER: data.SaveBeginRainbow(amount); break;
    case BOOSTER_TYPE::BEGIN_BOMB_BREAKER: data.SaveBeginBombBreaker(amount); break;
    default: break;
  }
}

struct Look {
  const char* title;
  const char* text;
  const char* picture;
};

Look LookOf(BOOSTER_TYPE check) {
  switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return {"Single Breaker", "Breaks any one piece.", "UI/booster_single"};
    case BOOSTER_TYPE::COLUMN_BREAKER: return {"Column Breaker", "Clears a whole column.", "UI/booster_column"};
    case BOOSTER_TYPE::ROW_BREAKER: return {"Row Breaker", "Clears a whole row.", "UI/booster_row"};
    case BOOSTER_TYPE::RAINBOW_BREAKER:
      return {"Rainbow Breaker", "Clears every piece of one colour.", "UI/booster_rainbow"};
    case BOOSTER_TYPE::OVEN_BREAKER: return {"Oven", "Swaps any two pieces.", "UI/booster_oven"};
    case BOOSTER_TYPE::BEGIN_FIVE_MOVES:
      return {"Five More Moves", "Starts the level with five extra moves.", "UI/booster_five_moves"};
    case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER:
      return {"Rainbow Start", "Starts the level with a rainbow cookie.", "UI/booster_begin_rainbow"};
    case BOOSTER_TYPE::BEGIN_BOMB_BREAKER:
      return {"Bomb Start", "Starts the level with a bomb cookie.", "UI/booster_begin_bomb"};
    default: return {"", "", ""};
  }
}

}  // namespace

// 0 stands for no price: no Configure, a package other than 1 or 2, or a booster not listed. It
// does not mean that the booster is free.
int UIBoosterPopup::Price(BOOSTER_TYPE check, int package) {
  const Configure* c = Configure::instance;
  if (!c || (package != 1 && package != 2)) return 0;
  const bool small = package == 1;
  switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return small ? c->singleBreakerCost1 : c->singleBreakerCost2;
    case BOOSTER_TYPE::COLUMN_BREAKER: return small ? c->columnBreakerCost1 : c->columnBreakerCost2;
    case BOOSTER_TYPE::ROW_BREAKER: return small ? c->rowBreakerCost1 : c->rowBreakerCost2;
    case BOOSTER_TYPE::RAINBOW_BREAKER: return small ? c->rainbowBreakerCost1 : c->rainbowBreakerCost2;
    case BOOSTER_TYPE::OVEN_BREAKER: return small ? c->ovenBreakerCost1 : c->ovenBreakerCost2;
    case BOOSTER_TYPE::BEGIN_FIVE_MOVES: return small ? c->beginFiveMovesCost1 : c->beginFiveMovesCost2;
    case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER: return small ? c->beginRainbowCost1 : c->beginRainbowCost2;
    case BOOSTER_TYPE::BEGIN_BOMB_BREAKER: return small ? c->beginBombBreakerCost1 : c->beginBombBreakerCost2;
    default: return 0;
  }
}

// Depends on the package alone, so all boosters share the same two sizes. 0 means there is nothing
// to sell, and BuyButtonClick stops on it.
int UIBoosterPopup::Amount(int package) {
  const Configure* c = Configure::instance;
  if (!c) return 0;
  return package == 1 ? c->package1Amount : package == 2 ? c->package2Amount : 0;
}

void UIBoosterPopup::Start() {
  if (cost1) cost1->text = std::to_string(Price(booster, 1));
  if (cost2) cost2->text = std::to_string(Price(booster, 2));
  const int coins = GameData::instance ? GameData::instance->playerCoin : 0;
  if (coinText) coinText->text = std::to_string(coins);
  // The same limit as in BuyButtonClick: with 100 coins a price of 100 can be paid and one of 101
  // cannot.
  if (engine::GameObject* panel = gameObject->FindChild("Panel"))
    for (int package = 1; package <= 2; ++package)
      ui_kit::ShowOffer(panel->FindChild("Buy" + std::to_string(package) + "Button"), coins >= Price(booster, package));
}

void UIBoosterPopup::BuyButtonClick(int package) {
  if (clicking) return;
  // Set before the checks, so a refused tap also holds off both buttons until ClearClicking ends
  // its wait of one second. Without it a quick second tap could pay again for a stock that is
  // replaced, not added to.
  clicking = true;
  StartRoutine(ClearClicking(), "ClearClicking");
  GameData* data = GameData::instance;
  const int amount = Amount(package);
  const int price = Price(booster, package);
  // Without a Configure the amount and the price are both 0, and the coin test below lets a price
  // of 0 pass, so the purchase must stop here.
  if (!data || amount <= 0) return;
  // Too few coins: nothing is bought and nothing changes; the button shakes and says why.
  if (data->playerCoin < price) {
    ShowNotEnoughCoinsOn(*gameObject, "Buy" + std::to_string(package) + "Button");
    return;
  }
  {
    // The price and the boosters in one save.
    GameData::OneSave together(*data);
    data->SavePlayerCoin(TakeFromBalance(data->playerCoin, price));
    SaveStock(*data, booster, amount);
  }
  if (AudioManager::instance) AudioManager::instance->CoinPayAudio();
  if (!IsBarBooster(booster)) {
    // A start booster: its slot in the open level popup shows the stock and is selected.
    const int slot = static_cast<int>(booster) - static_cast<int>(BOOSTER_TYPE::BEGIN_FIVE_MOVES) + 1;
    // The slot is counted from BEGIN_FIVE_MOVES: that value gives slot 1 and index 0, the value
    // after it slot 2 and index 1. The three start boosters must therefore follow one another in
    // the enum, in slot order.
    if (engine::GameObject* open = world().Find("LevelPopup(Clone)"))
      if (auto* levelPopup = open->GetComponent<UILevelPopup>()) {
        if (engine::Text* label = levelPopup->number[slot - 1]) label->text = std::to_string(amount);
        if (engine::Image* add = levelPopup->add[slot - 1]) add->gameObject->SetActive(false);
        // The stock saved above is no longer empty, so this click flips the slot's selection.
        // Before the save it would take the path that offers the shop.
        levelPopup->BeginBoosterClick(slot);
      }
    ClosePopupNamed(world(), "BeginBooster" + std::to_string(slot) + "Popup(Clone)");
    RefreshMapCoinLabel(world());
    return;
  }
  if (Booster* bar = Booster::instance)
    if (engine::Text* label = bar->AmountText(booster)) label->text = std::to_string(amount);
  if (auto* popup = gameObject->GetComponent<Popup>()) popup->Close();
  // The board goes back to waiting for the player before the bar's click, which comes last, once
  // the stock is saved and shown.
  if (Board* board = PlayBoard(world())) board->state = GAME_STATE::WAITING_USER_SWAP;
  if (Booster* bar = Booster::instance) bar->BoosterClick(booster);
}

// Does not close the popup: the listener set in BuildBoosterPopup does that right after this call.
// With no Board in the world, the state step is skipped.
void UIBoosterPopup::CloseButtonClick() {
  if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
  if (Board* board = PlayBoard(world())) board->state = GAME_STATE::WAITING_USER_SWAP;
}

engine::Routine UIBoosterPopup::ClearClicking() {
  co_await engine::Wait(1.0);
  clicking = false;
}

void BuildBoosterPopup(engine::GameObject& root, BOOSTER_TYPE check) {
  using namespace ui_kit;
  const Look look = LookOf(check);
  constexpr float kWidth = 560, kHeight = 740;
  engine::GameObject* panel = MakePopupPanel(root, kWidth, kHeight, look.title);
  auto* shop = root.AddComponent<UIBoosterPopup>();
  shop->booster = check;
  MakeImage(panel, "Booster", look.picture, {0, 155}, {140, 140});
  MakeText(panel, "Text", look.text, {0, 40}, {480, 86}, 34);  // two lines

  // The addresses of the two label fields, so that the loop can store each new label where Start
  // will fill it.
  engine::Text** costs[] = {&shop->cost1, &shop->cost2};
  for (int package = 1; package <= 2; ++package) {
    // The centres lie 125 apart and a button is 104 high, which leaves a gap of 21.
    const float y = package == 1 ? -70.f : -195.f;
    AnimatedButton* buy = MakeButton(panel, "Buy" + std::to_string(package) + "Button", "UI/button_green", {0, y},
                                     {400, 104}, "", [shop, package] { shop->BuyButtonClick(package); });
    MakeText(buy->gameObject, "Amount", "Buy " + std::to_string(UIBoosterPopup::Amount(package)), {-80, 11},
             {200, 56}, 40, kCream);
    MakeImage(buy->gameObject, "Coin", "UI/icon_coin", {50, 11}, {52, 52});
    *costs[package - 1] = MakeText(buy->gameObject, "cost" + std::to_string(package), "", {120, 11}, {100, 56}, 40, kCream);
  }

  // The balance, as on the lose popup: the prices are weighed against it.
  engine::Text* balance = MakeText(panel, "BalanceLabel", "Your coins", {-80, -285}, {240, 44}, 30);
  balance->alignment = engine::Text::Align::Right;
  MakeImage(panel, "BalanceCoin", "UI/icon_coin", {70, -285}, {40, 40});
  shop->coinText = MakeText(panel, "coinText", "", {235, -285}, {280, 44}, 32);
  shop->coinText->alignment = engine::Text::Align::Left;

  // The handler plays the click; the button itself stays silent.
  const engine::Vec2 half = panel->size * 0.5f;
  // For a panel of 560 by 740 the centre is at (250, 340), so the 88 wide picture reaches 14 past
  // the panel's edge.
  engine::Image* close = MakeImage(panel, "CloseButton", "UI/icon_close", {half.x - 30, half.y - 30}, {88, 88});
  close->raycastTarget = true;
  auto* closeButton = close->gameObject->AddComponent<AnimatedButton>();
  AddDefaultButtonAnimation(*close->gameObject);
  engine::Handle<engine::GameObject> rootHandle(&root);
  // The root is asked for through its handle at the click; if it is gone or has no Popup, the
  // closing is skipped.
  closeButton->onClick().AddListener([shop, rootHandle] {
    shop->CloseButtonClick();
    if (engine::GameObject* r = rootHandle.get())
      if (auto* popup = r->GetComponent<Popup>()) popup->Close();
  });
}

// Each template captures its own copy of the booster type, which outlives the loop.
void RegisterBoosterPopupTemplates(engine::World& world) {
  for (BOOSTER_TYPE check : {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::COLUMN_BREAKER, BOOSTER_TYPE::ROW_BREAKER,
                             BOOSTER_TYPE::RAINBOW_BREAKER, BOOSTER_TYPE::OVEN_BREAKER})
    world.resources().RegisterTemplate(BoosterPopupPrefab(check),
                                       [check](engine::GameObject& o) { BuildBoosterPopup(o, check); });
}
