#include "scenes/player_notes.h"

#include <algorithm>

#include "core/game_data.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "services/score_board.h"
#include "ui/ui_kit.h"

namespace {
// Above the scenes' canvases and their fades: a note stays readable through a scene change.
constexpr int kNotesSortingOrder = 60;
constexpr engine::Vec2 kPanel{680, 150}, kTextBox{640, 130};
}  // namespace

void PlayerNotes::Awake() {
  if (instance && instance != this) {
    gameObject->Destroy();
    return;
  }
  instance = this;
  world().DontDestroyOnLoad(gameObject);
}

void PlayerNotes::OnDestroy() {
  if (instance == this) instance = nullptr;
}

std::string PlayerNotes::SaveFailedText() {
  return "Your progress can't be saved: the game's data folder is full or can't be written. You can "
         "keep playing.";
}

std::string PlayerNotes::StorageFailedText() {
  return "Your progress can't be saved: the browser's storage for this game was cleared or is full. You can "
         "keep playing.";
}

std::string PlayerNotes::WinNotSavedText() {
  return "This win could not be saved: the game's data folder is full or can't be written. It counts "
         "while you play, but will be lost when the game closes.";
}

std::string PlayerNotes::ResetText(const std::optional<std::filesystem::path>& progressKept,
                                   const std::optional<std::filesystem::path>& settingsKept,
                                   const std::optional<std::filesystem::path>& scoresKept) {
  std::string text;
  const auto add = [&text](const std::string& sentence) { text += (text.empty() ? "" : " ") + sentence; };
  if (progressKept)
    add("Your saved progress was damaged, so it was reset. The old file was kept as " + progressKept->string() + ".");
  if (settingsKept) add("Your settings were damaged and reset; the old file was kept as " + settingsKept->string() + ".");
  if (scoresKept)
    add("Your best scores were damaged, so a new board was started; the old file was kept as " +
        scoresKept->string() + ".");
  return text;
}

void PlayerNotes::Start() {
  // The first frame of the run: the saved data and the settings have been read by now.
  const std::optional<std::filesystem::path> progress =
      GameData::instance ? GameData::instance->setAside() : std::nullopt;
  const auto scores = Quillmark::ScoreBoards::CheckScoreBoard(world().dataDir());
  const std::string reset = ResetText(progress, world().prefs().setAside(), scores);
  if (!reset.empty()) Show(reset, resetNoteTime);
  // A start may write nothing, so a read-only or full folder would only be told at the first
  // save, after a level was played for nothing: it is tried now.
  if (!saveNoted_ && !engine::FolderTakesWrites(world().dataDir())) {
    saveNoted_ = true;
    Show(SaveFailedText(), noteTime);
  }
}

void PlayerNotes::Update() {
  // Each win that cannot be saved is told when it happens, however often saving failed before.
  if (GameData::instance && GameData::instance->winSavesFailed() > winFailuresNoted_) {
    winFailuresNoted_ = GameData::instance->winSavesFailed();
    saveNoted_ = true;
    Show(WinNotSavedText(), noteTime);
  }
  if (saveNoted_) return;
  const bool failed = (GameData::instance && GameData::instance->lastSaveFailed()) || world().prefs().lastSaveFailed();
  const bool storage = engine::StorageFailed();
  if (!failed && !storage) return;
  saveNoted_ = true;
  Show(failed ? SaveFailedText() : StorageFailedText(), noteTime);
}

void PlayerNotes::Show(const std::string& text, float seconds) {
  queue_.push_back({text, seconds});
  if (!showing_) StartRoutine(ShowNotes(), "ShowNotes");
}

std::string PlayerNotes::Shown() const {
  engine::GameObject* note = note_.get();
  if (!note) return "";
  for (engine::GameObject* c : note->children())
    if (auto* t = c->GetComponent<engine::Text>()) return t->text;
  return "";
}

engine::Routine PlayerNotes::ShowNotes() {
  showing_ = true;
  while (!queue_.empty()) {
    const Note n = queue_.front();
    queue_.pop_front();
    engine::World& w = world();
    engine::GameObject* canvas = ui_kit::MakeCanvas(w, "NotesCanvas", kNotesSortingOrder);
    w.DontDestroyOnLoad(canvas);
    // Near the top, where no screen keeps a button.
    engine::Image* panel = ui_kit::MakeImage(canvas, "Note", "", {0, 555}, kPanel, {0.2f, 0.11f, 0.05f, 0.94f});
    ui_kit::MakeText(panel->gameObject, "Text", n.text, {0, 0}, kTextBox,
                     ui_kit::FittingFontSize(n.text, kTextBox, 30, 18), ui_kit::kCream);
    note_ = panel->gameObject;
    engine::Handle<engine::GameObject> shown(canvas);
    co_await engine::Wait(n.seconds);
    if (engine::GameObject* c = shown.get()) w.Destroy(c);
    note_.reset();
    co_await engine::Wait(0.3);
  }
  showing_ = false;
}
