#pragma once
// The saved-data model moved to core/game_data.h, under every floor that reads it.
#include "core/game_data.h"
