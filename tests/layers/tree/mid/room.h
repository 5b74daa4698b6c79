#pragma once
#include "low/base.h"
#include "peer/friend.h"
