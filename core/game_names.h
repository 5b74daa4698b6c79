#pragma once
// The names the engine knows this game by: its title, its folders, its environment variables and
// the order its sprites draw in. Every program of the game hands them in first thing
// (engine::SetAppNames(GameNames())).
#include "engine/app_names.h"

engine::AppNames GameNames();
