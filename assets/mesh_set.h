#pragma once
#include "assets/mesh_model.h"

// Every mesh of the game except the player's (which live in the Player record).
struct MeshSet {
  MeshModel houseMesh;
  MeshModel skyMesh;
  MeshModel firstStageSkyMesh;
  MeshModel secondStageSkyMesh;
  MeshModel stageMesh[3];
  MeshModel stageUntexturedMesh[3];  // the parts of each stage drawn without a picture
  MeshModel stageCollisionMesh[3];
  MeshModel selectStageMesh[3];
  MeshModel selectStageUntexturedMesh[3];
  MeshModel wallMesh;
  MeshModel wallPieceMesh[6];
  MeshModel miniBallMesh;
  MeshModel pinMesh;
  MeshModel knifeMesh;
  MeshModel itemEffectMesh;
};
