#include "game/game.h"
#include "stage/items.h"
#include "flow/camera.h"
