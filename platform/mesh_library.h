#pragma once
#include <assimp/cimport.h>
#include <assimp/material.h>

// The entry points of the mesh library (assimp) the game calls. The game is
// not linked with it: the import helper opens it at run time, so only that
// process maps the library and everything it pulls in.
struct MeshLibrary {
  decltype(&aiImportFileFromMemory) importFromMemory = nullptr;
  decltype(&aiReleaseImport) releaseImport = nullptr;
  decltype(&aiGetMaterialColor) materialColor = nullptr;
  decltype(&aiGetMaterialFloatArray) materialFloats = nullptr;
  decltype(&aiGetMaterialTexture) materialTexture = nullptr;
};

// Its soname, of the major version the headers come from: "libassimp.so.5".
extern const char* const kMeshLibraryName;

// Opens the library called name and finds every entry point; false (and the
// library closed again) when either fails.
bool OpenMeshLibrary(const char* name, MeshLibrary& library);

// For code that is linked with the library: tests, fuzzers and benchmarks
// that build scenes by hand.
inline MeshLibrary LinkedMeshLibrary() {
  return MeshLibrary{&aiImportFileFromMemory, &aiReleaseImport, &aiGetMaterialColor,
                     &aiGetMaterialFloatArray, &aiGetMaterialTexture};
}
