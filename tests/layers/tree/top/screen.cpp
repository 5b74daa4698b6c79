#include "top/screen.h"
#include "tests/support/helper.h"
