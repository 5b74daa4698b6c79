#pragma once
// LevelLoader: reads the file of the chosen level ("Levels/<number>", the older Tiled JSON form)
// and keeps the level description in its fields, where the board, the refill, the blockers, the
// goal panel and the map's level popup read it. One instance lives from the first scene on.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/vocabulary.h"
#include "engine/behaviour.h"

// A level file that cannot be played. The message names the file, the member or key and, where
// it applies, the index of the fault.
class LevelLoadError : public std::runtime_error {
 public:
  LevelLoadError(const std::string& file, const std::string& where, const std::string& fault)
      : std::runtime_error(file + ": " + where + ": " + fault), file_(file), where_(where) {}
  const std::string& file() const { return file_; }
  const std::string& where() const { return where_; }

 private:
  std::string file_;
  std::string where_;
};

class LevelLoader : public engine::Behaviour {
 public:
  static inline LevelLoader* instance = nullptr;

  // Largest board a level may ask for, in either direction.
  static constexpr int maxBoardSide = 20;

  int level = 0;
  int column = 0;
  int row = 0;
  int moves = 0;
  std::vector<TILE_TYPE> tileLayerData;
  std::vector<ICE_TYPE> iceLayerData;
  std::vector<ITEM_TYPE> itemLayerData;
  std::vector<CAGE_TYPE> cageLayerData;
  std::map<std::string, std::string> names;
  std::vector<ITEM_TYPE> usingCookies;
  std::vector<int> usingColors;
  std::vector<int> cookieWeight;
  std::vector<ITEM_TYPE> usingGingerbreads;
  std::vector<int> gingerbreadWeight;
  std::vector<int> gingerbreadMarkers;
  int maxGingerbread = 0;
  TARGET_TYPE target1Type = TARGET_TYPE::NONE;
  TARGET_TYPE target2Type = TARGET_TYPE::NONE;
  TARGET_TYPE target3Type = TARGET_TYPE::NONE;
  TARGET_TYPE target4Type = TARGET_TYPE::NONE;
  int target1Amount = 0, target2Amount = 0, target3Amount = 0, target4Amount = 0;
  int target1Color = 0, target2Color = 0, target3Color = 0, target4Color = 0;
  int score1Star = 0, score2Star = 0, score3Star = 0;
  std::string targetText;
  std::vector<int> collectibleCollectColumnMarkers;
  std::vector<int> collectibleCollectNodeMarkers;
  std::vector<int> collectibleGenerateMarkers;
  int collectibleMaxOnBoard = 0;
  int marshmallowMoreThanTarget = 0;
  int cake = 0;

  void Awake() override;
  void OnDestroy() override;

  // Loads "Levels/<level>" (level 400 first when `debug`). No such file: logged, nothing changes.
  // A malformed file throws LevelLoadError; the description then holds what was read before it.
  void LoadLevel(bool debug);
  // The same from a text, `name` standing for the file in messages (tests, tools, the editor).
  void LoadLevelFromText(const std::string& name, const std::string& text);
  // The level a level file stands for: its name when that is a number ("content/Levels/61.json"), else 1.
  static int LevelNumberOfFile(const std::string& file);
  void Clear();

  // True after a load that went through to the end; a failed or cleared one resets it. The board
  // never builds from a description that is not complete.
  bool IsLoaded() const { return loaded_; }

  TILE_TYPE DataToTileType(int key) const;
  ICE_TYPE DataToIceType(int key) const;
  ITEM_TYPE DataToItemType(int key) const;
  CAGE_TYPE DataToCageType(int key) const;
  static TARGET_TYPE DataToTargetType(int data);

  // Weighted draws from the world's generator.
  ITEM_TYPE RandomCookie();
  // RandomCookie() among the cookies `allowed` accepts; NONE when it accepts none of the level's.
  ITEM_TYPE RandomCookieAmong(const std::function<bool(ITEM_TYPE)>& allowed);
  int RandomColor();
  ITEM_TYPE RandomGingerbread();

  // Name lookups behind the conversions (the tile name of a layer value, "" for none).
  std::string TileName(int key) const;
  static ITEM_TYPE ItemTypeFromName(const std::string& name);

 private:
  bool loaded_ = false;
};
