#include "stage/items.h"
#include "flow/camera.h"
#include "platform/math.h"
