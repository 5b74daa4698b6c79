#pragma once
// Short notes to the player about their saved progress, shown over whatever screen is up. They
// take no input and go by themselves: the game goes on underneath.
// - Once per run, when progress or settings cannot be written (a full or read-only data folder,
//   or the browser's storage refusing them), a note says that progress is not being saved: on
//   the first screen when the folder takes no write then, else at the first save that fails.
// - Again after each win whose save failed: that win is not kept.
// - On the first screen, when a damaged saved file (progress, settings, best scores) was set
//   aside at start-up, a note says what was reset and where the old file was kept.
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
}

class PlayerNotes : public engine::Behaviour {
 public:
  static inline PlayerNotes* instance = nullptr;
  float noteTime = 6.f;       // a note about saving stays this long
  float resetNoteTime = 10.f;  // the reset note, which carries a path to read

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

  // The texts, for the notes and their tests.
  static std::string SaveFailedText();
  // The same in the browser, whose storage for the site was cleared or is full.
  static std::string StorageFailedText();
  static std::string WinNotSavedText();
  static std::string ResetText(const std::optional<std::filesystem::path>& progressKept,
                               const std::optional<std::filesystem::path>& settingsKept,
                               const std::optional<std::filesystem::path>& scoresKept = std::nullopt);

  // Queues a note; notes show one after another.
  void Show(const std::string& text, float seconds);
  // The note on screen now ("" when none).
  std::string Shown() const;

 private:
  engine::Routine ShowNotes();
  struct Note {
    std::string text;
    float seconds;
  };
  std::deque<Note> queue_;
  bool showing_ = false;
  bool saveNoted_ = false;
  int winFailuresNoted_ = 0;
  engine::Handle<engine::GameObject> note_;
};
