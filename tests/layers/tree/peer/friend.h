#pragma once
#include "mid/room.h"
