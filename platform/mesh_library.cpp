#include "platform/mesh_library.h"

#include <dlfcn.h>

const char* const kMeshLibraryName = QUINDLE_MESH_LIBRARY;

namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace

bool OpenMeshLibrary(const char* name, MeshLibrary& library) {
  library = MeshLibrary{};
  // Local: what it defines stays out of the global scope, where it could
  // stand in for another library's symbols.
  void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return false;
  MeshLibrary found;
  if (Find(handle, "aiImportFileFromMemory", found.importFromMemory) &&
      Find(handle, "aiReleaseImport", found.releaseImport) &&
      Find(handle, "aiGetMaterialColor", found.materialColor) &&
      Find(handle, "aiGetMaterialFloatArray", found.materialFloats) &&
      Find(handle, "aiGetMaterialTexture", found.materialTexture)) {
    library = found;
    return true;
  }
  dlclose(handle);
  return false;
}
