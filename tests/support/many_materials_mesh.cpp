/*
 * Builds the text of a .x mesh piece by piece: vertices, faces, the material index of each face,
 * then the materials. Each list needs its own closing separator after the last entry, which the f
 * + 1 == triangles tests choose.
 */
#include "tests/support/many_materials_mesh.h"

#include <cstdio>

// Stays strictly between 0 and 1 for a valid colour: colour 1 of 3 gives 2 / 4 = 0.5.
float ManyMaterialsRed(int colour, int colours) {
  return static_cast<float>(colour + 1) / static_cast<float>(colours + 1);
}

std::string ManyMaterialsMeshX(int triangles, int materials, int colours) {
  std::string x = "xof 0302txt 0032\nMesh {\n " + std::to_string(3 * triangles) + ";\n";
  char line[96];
  for (int f = 0; f < triangles; ++f) {
    std::snprintf(line, sizeof line, " %d.0;0.0;0.0;,\n %d.0;1.0;0.0;,\n %d.0;0.0;0.0;%s\n", f, f,
                  f + 1, f + 1 == triangles ? ";" : ",");
    x += line;
  }
  x += " " + std::to_string(triangles) + ";\n";
  for (int f = 0; f < triangles; ++f) {
    // No vertices are shared, so face 2 uses vertices 6, 7 and 8.
    std::snprintf(line, sizeof line, " 3;%d,%d,%d;%s\n", 3 * f, 3 * f + 1, 3 * f + 2,
                  f + 1 == triangles ? ";" : ",");
    x += line;
  }
  x += " MeshMaterialList {\n  " + std::to_string(materials) + ";\n  " + std::to_string(triangles) + ";\n";
  for (int f = 0; f < triangles; ++f) {
    x += "  " + std::to_string(f % materials) + (f + 1 == triangles ? ";;\n" : ",\n");
  }
  for (int m = 0; m < materials; ++m) {
    std::snprintf(line, sizeof line,
                  "  Material {\n   %.6f;0.5;0.25;1.0;;\n   8.0;\n   0.1;0.1;0.1;;\n   0.0;0.0;0.0;;\n  }\n",
                  static_cast<double>(ManyMaterialsRed(m % colours, colours)));
    x += line;
  }
  x += " }\n}\n";
  return x;
}
