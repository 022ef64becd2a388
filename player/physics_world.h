#pragma once
#include "assets/mesh_model.h"
#include "stage/items.h"
#include "stage/walls.h"

// What one physics step works against besides the ball.
struct BallWorld {
  const MeshModel* collision = nullptr;  // the stage's floors and walls
  const MeshModel* wallMesh = nullptr;   // the shape of a breakable wall
  WallSet* walls = nullptr;              // the heavy ball breaks them
  ItemSet* items = nullptr;              // ball stands swap balls
  int stage = 0;                         // where a fall puts the ball back
  bool takesPickups = false;             // takes pick-ups and measures their heights
  bool countsPickups = false;            // counts what it takes
};
