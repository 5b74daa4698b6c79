#pragma once
// Every key of the persistent key-value store, with its value, its writer and its default when
// missing. Progress itself (coins, levels, boosters) is in the data file, not here.
#include <string>

namespace StoreKeys {
// integer, 1 on / 0 off; written on the first run (1) and by the switches. A missing key reads as off.
inline const std::string music_on = "music_on";
inline const std::string sound_on = "sound_on";
// text, the language the player chose ("de", "pt_BR", "en"); missing: the system's (the
// environment's on the desktop, the browser's languages) decides at each start.
inline const std::string language = "language";
// integer, 1; written on the first run; nothing else reads it.
inline const std::string notifications_on = "notifications_on";
// The lives state (Configure::stringLife, stringTimer, exit_date_time): integer lives (default
// maxLife), float seconds to the next life (default 0), local date-time text (default the zero one).
inline const std::string string_life = "string_life";
inline const std::string string_timer = "string_timer";
inline const std::string string_exit_date_time = "string_exit_date_time";
// text, decimal tick count of the last chest opening; default "0".
inline const std::string LastChestOpen = "LastChestOpen";
// text, decimal tick count of the last free wheel spin; now minus 7 days, written at first use.
inline const std::string LastFreeTurnTimeTicks = "LastFreeTurnTimeTicks";
// integer, the next daily reward; default 0.
inline const std::string Next_Reward_Index = "Next_Reward_Index";
// text, local date-time of the last daily claim; now, written at first use.
inline const std::string Reward_Claim_DateTime = "Reward_Claim_DateTime";
// integers, the daily-reward balances; default 0.
inline const std::string Metals = "Metals";
inline const std::string Coins = "Coins";
inline const std::string Gems = "Gems";
// text, the ids of the guides the player has been shown (done or skipped), comma-separated; default "".
inline const std::string guides_shown = "guides_shown";
// text, present only while a change of the progress and of this store is being saved as one: the
// progress to write ("data", the data file's JSON) and a hash of the data file it replaces
// ("over"). A start that finds it finishes the data file from it (GameData::OneSave).
inline const std::string pending_game_data = "pending_game_data";
}  // namespace StoreKeys
