/*
 * Turns a built mesh into .x text in one string and writes strings to disk. XFileText first groups
 * the faces by material, then emits positions, normals, texture coordinates and subset numbers by
 * walking that one grouped list. Entry i of each per-corner list therefore belongs to the same
 * corner, and a change to the face order has to happen before the first list is written. The small
 * helpers append to the caller's string and handle the format's separators.
 */
#include "tools/meshgen/x_writer.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <vector>

namespace meshgen {

namespace {

void Num(std::string& out, float v) {
  if (std::fabs(v) < 5e-7f) v = 0.0f;  // no "-0.000000"
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
  out += buf;
}

void Int(std::string& out, long v) { out += std::to_string(v); }

// "a;b;c": the fields of one .x vector, colour or coordinate pair.
void Fields(std::string& out, std::initializer_list<float> values) {
  bool first = true;
  for (const float v : values) {
    if (!first) out += ';';
    Num(out, v);
    first = false;
  }
}

void Colour(std::string& out, Rgb c) {
  Fields(out, {c.r, c.g, c.b});
  out += ";;\n";
}

// One entry of a per-corner list: the last one closes the list.
const char* ListEnd(size_t face, size_t faceCount, int corner) {
  // The first ';' ends the entry's last number; the second character is ',' between entries and
  // ';' after the final corner of the final face.
  return (face + 1 == faceCount && corner == 2) ? ";;\n" : ";,\n";
}

}  // namespace

std::string XFileText(const MeshBuilder& mesh, const std::string& name) {
  // Subsets in material order; materials without faces are left out.
  const auto& materials = mesh.Materials();
  // used maps a subset number to its material index, and faceSubset runs parallel to faces. With
  // faces only on materials 0 and 2, used becomes {0, 2} and the faces of material 2 get subset 1.
  std::vector<int> used;
  std::vector<const Face*> faces;
  std::vector<int> faceSubset;
  for (size_t m = 0; m < materials.size(); ++m) {
    bool any = false;
    for (const Face& f : mesh.Faces()) {
      if (f.material != static_cast<int>(m)) continue;
      faces.push_back(&f);
      // The material joins used only after its faces are gathered, so the current size is already
      // the subset number it will have.
      faceSubset.push_back(static_cast<int>(used.size()));
      any = true;
    }
    if (any) used.push_back(static_cast<int>(m));
  }
  const size_t faceCount = faces.size();
  const size_t vertexCount = faceCount * 3;
  const bool textured = mesh.Textured();

  std::string out = "xof 0303txt 0032\n\nMesh " + name + " {\n ";
  Int(out, static_cast<long>(vertexCount));
  out += ";\n";
  for (size_t f = 0; f < faceCount; ++f) {
    for (int k = 0; k < 3; ++k) {
      const V3& p = faces[f]->c[k].p;
      out += ' ';
      Fields(out, {p.x, p.y, p.z});
      out += ListEnd(f, faceCount, k);
    }
  }
  // Written twice, for positions and for normals: no corner is shared, so both use the same
  // indices. Face 2 takes 6, 7 and 8.
  auto faceList = [&](std::string& o) {
    o += ' ';
    Int(o, static_cast<long>(faceCount));
    o += ";\n";
    for (size_t f = 0; f < faceCount; ++f) {
      o += " 3;";
      Int(o, static_cast<long>(3 * f));
      o += ',';
      Int(o, static_cast<long>(3 * f + 1));
      o += ',';
      Int(o, static_cast<long>(3 * f + 2));
      o += (f + 1 == faceCount) ? ";;\n" : ";,\n";
    }
  };
  faceList(out);

  out += " MeshNormals {\n ";
  Int(out, static_cast<long>(vertexCount));
  out += ";\n";
  for (size_t f = 0; f < faceCount; ++f) {
    const Face& face = *faces[f];
    // The corner order decides which way the normal points; swapping two corners flips it.
    const V3 n = Normalize(Cross(face.c[1].p - face.c[0].p, face.c[2].p - face.c[0].p));
    for (int k = 0; k < 3; ++k) {
      out += ' ';
      Fields(out, {n.x, n.y, n.z});
      out += ListEnd(f, faceCount, k);
    }
  }
  faceList(out);
  out += " }\n";

  // Once one material is textured, corners of untextured faces get coordinates too, which keeps
  // the count equal to vertexCount.
  if (textured) {
    out += " MeshTextureCoords {\n ";
    Int(out, static_cast<long>(vertexCount));
    out += ";\n";
    for (size_t f = 0; f < faceCount; ++f) {
      for (int k = 0; k < 3; ++k) {
        out += ' ';
        Fields(out, {faces[f]->c[k].u, faces[f]->c[k].v});
        out += ListEnd(f, faceCount, k);
      }
    }
    out += " }\n";
  }

  out += " MeshMaterialList {\n ";
  Int(out, static_cast<long>(used.size()));
  out += ";\n ";
  Int(out, static_cast<long>(faceCount));
  out += ";\n";
  for (size_t f = 0; f < faceCount; ++f) {
    out += ' ';
    Int(out, faceSubset[f]);
    out += (f + 1 == faceCount) ? ";;\n" : ",\n";
  }
  // Must follow the order of used, because the subset numbers above index this list.
  for (int m : used) {
    const XMaterial& mat = materials[static_cast<size_t>(m)];
    out += " Material {\n  ";
    Fields(out, {mat.diffuse.r, mat.diffuse.g, mat.diffuse.b, mat.alpha});
    out += ";;\n  ";
    Num(out, mat.power);
    out += ";\n  ";
    Colour(out, mat.specular);
    out += "  ";
    Colour(out, mat.emissive);
    if (!mat.texture.empty()) out += "  TextureFilename {\n   \"" + mat.texture + "\";\n  }\n";
    out += " }\n";
  }
  out += " }\n}\n";
  return out;
}

bool WriteTextFile(const std::string& path, const std::string& bytes) {
  // Binary mode keeps each newline as the single byte in the string on every platform. The stream
  // creates no directories, so a missing one makes the open fail and returns false.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace meshgen
