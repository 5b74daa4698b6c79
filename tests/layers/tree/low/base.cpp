#include "low/base.h"
#include "top/screen.h"
