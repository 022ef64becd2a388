#include "stage/walls.h"

WallSet::WallSet() {
  // A diagonal row: each wall 10 further along x and 15 further back along z.
  for (int k = 0; k < kWallCount; ++k) {
    Wall& wall = walls[k];
    wall.position = Vec3{10.0f * static_cast<float>(k) - 448.0f, 1.0f,
                         230.0f - 15.0f * static_cast<float>(k)};
    wall.world = MatrixTranslation(wall.position);
    wall.burstRotation = MatrixIdentity();
  }
}
