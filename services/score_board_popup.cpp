/*
 * Registers two templates, the score popup and one row of it, whose builders assemble the objects
 * in code. The popup's builder hands the ScoreBoard a holder object and the row template's name,
 * and puts a ScoreRowsLayout on that holder. The layout places whatever children the holder has at
 * each Update, so the code that adds rows need not position them.
 */
#include "services/score_board_popup.h"

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "services/score_board.h"
#include "ui/popup_templates.h"
#include "ui/ui_kit.h"

using engine::GameObject;
using namespace ui_kit;
using Quillmark::ScoreBoards::ScoreBoard;
using Quillmark::ScoreBoards::ScoreBoardEntryUI;

void ScoreRowsLayout::Update() {
  const auto& rows = gameObject->children();
  // Row 0 sits at the holder's origin and the rest go down: at the default pitch of 96 the third
  // row is at y = -192. A row is 84 high, which leaves a gap of 12.
  for (size_t i = 0; i < rows.size(); ++i) rows[i]->transform.localPosition = {0, -pitch * static_cast<float>(i), 0};
  if (emptyText) emptyText->SetActive(rows.empty());
}

namespace {

void BuildEntryRow(GameObject& row) {
  row.size = {500, 84};
  auto* back = row.AddComponent<engine::Image>();
  back->color = {1.f, 0.91f, 0.76f, 1.f};  // a light plate: dark text reads on it
  back->raycastTarget = false;
  auto* ui = row.AddComponent<ScoreBoardEntryUI>();
  ui->entryNameText = MakeText(&row, "entryNameText", "", {-70, 0}, {320, 60}, 36);
  ui->entryNameText->alignment = engine::Text::Align::Left;
  ui->entryScoreText = MakeText(&row, "entryScoreText", "", {170, 0}, {150, 60}, 36, kTitle);
  ui->entryScoreText->alignment = engine::Text::Align::Right;
}

void BuildScoreBoardPopup(GameObject& root) {
  GameObject* panel = MakePopupPanel(root, 600, 760, "Best scores");
  MakeImage(panel, "Trophy", "UI/icon_trophy", {0, 230}, {110, 110});
  GameObject* holder = root.world().CreateObject("HighScoreHolder", panel);
  holder->transform.localPosition = {0, 120, 0};
  auto* layout = holder->AddComponent<ScoreRowsLayout>();
  layout->emptyText = MakeText(panel, "EmptyText", "No scores yet. Win a level to get on the board!", {0, -20},
                               {480, 160}, 34)->gameObject;
  auto* board = root.AddComponent<ScoreBoard>();
  board->highScoreHolderTransform = holder;
  // This is a name, not an object, so it must stay the key under which BuildEntryRow is
  // registered.
  board->scoreBoardEntryObject = kScoreBoardEntry;
  AddCloseButton(root, panel);
}

}  // namespace

void RegisterScoreBoardTemplates(engine::World& world) {
  world.resources().RegisterTemplate(kScoreBoardEntry, BuildEntryRow);
  world.resources().RegisterTemplate(kScoreBoardPopup, BuildScoreBoardPopup);
}
