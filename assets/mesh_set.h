#pragma once
#include "assets/mesh_model.h"

// Every mesh of the game except the player's (which live in the Player record).
struct MeshSet {
  MeshModel houseMesh;
  MeshModel skyMesh;
  MeshModel sky2Mesh;
  MeshModel sky3Mesh;
  MeshModel stageMesh[3];
  MeshModel stageNoUvMesh[3];
  MeshModel stageCollisionMesh[3];
  MeshModel selectStageMesh[3];
  MeshModel selectStageNoUvMesh[3];
  MeshModel wallMesh;
  MeshModel wallPieceMesh[6];
  MeshModel miniBallMesh;
  MeshModel pinMesh;
  MeshModel knifeMesh;
  MeshModel itemEffectMesh;
};
