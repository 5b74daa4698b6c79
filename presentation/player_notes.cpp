/*
 * Queues short messages for the player and shows them one at a time on a canvas of its own that
 * survives scene changes. Start reports damaged files that were set aside, and Update reports the
 * first save or storage failure it sees. Both go through Show, which starts the ShowNotes routine
 * unless one is already working through the queue.
 */
#include "presentation/player_notes.h"

#include <algorithm>

#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "presentation/ui_kit.h"
#include "progress/game_data.h"

namespace {
// Above the scenes' canvases and their fades: a note stays readable through a scene change.
constexpr int kNotesSortingOrder = 60;
// Centred in the panel, the text box leaves 20 units free at each side and 10 above and below.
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
  // A duplicate destroyed by Awake must not clear the pointer to the instance that stays.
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

std::string PlayerNotes::ResetText(const std::optional<std::filesystem::path>& progressKept,
                                   const std::optional<std::filesystem::path>& settingsKept) {
  std::string text;
  if (progressKept)
    text = "Your saved progress was damaged, so it was reset. The old file was kept as " + progressKept->string() + ".";
  if (settingsKept) {
    // With both files kept, the two sentences are joined by one space; with neither, the text
    // stays empty and Start shows nothing.
    if (!text.empty()) text += " ";
    text += "Your settings were damaged and reset; the old file was kept as " + settingsKept->string() + ".";
  }
  return text;
}

void PlayerNotes::Start() {
  // The first frame of the run: the saved data and the settings have been read by now.
  const std::optional<std::filesystem::path> progress =
      GameData::instance ? GameData::instance->setAside() : std::nullopt;
  const std::string reset = ResetText(progress, world().prefs().setAside());
  if (!reset.empty()) Show(reset, resetNoteTime);
}

void PlayerNotes::Update() {
  if (saveNoted_) return;
  const bool failed = (GameData::instance && GameData::instance->lastSaveFailed()) || world().prefs().lastSaveFailed();
  const bool storage = engine::StorageFailed();
  if (!failed && !storage) return;
  // Set once and not reset here, so a failure that lasts doesn't queue a note every frame.
  saveNoted_ = true;
  // When both checks fail in the same frame, the save text wins.
  Show(failed ? SaveFailedText() : StorageFailedText(), noteTime);
}

void PlayerNotes::Show(const std::string& text, float seconds) {
  queue_.push_back({text, seconds});
  // A running routine picks up the new note itself, even during the 0.3 s pause after the last
  // one.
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
    // A copy, since pop_front destroys the queued element while the text and time are still
    // needed.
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
    // The canvas may be gone after the wait, so it is looked up again through the handle.
    if (engine::GameObject* c = shown.get()) w.Destroy(c);
    note_.reset();
    co_await engine::Wait(0.3);
  }
  showing_ = false;
}
