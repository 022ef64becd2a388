#pragma once
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/image.h"
#include "platform/mesh_data.h"
#include "platform/ray_mesh.h"

// A picture to read, at the size it will be loaded at (0 x 0: its own).
struct PictureToRead {
  std::string path;
  int width = 0;
  int height = 0;
};

struct FilesToRead {
  std::vector<std::string> meshes;  // in the order they will be taken
  std::vector<std::string> rayCast;  // of those, the ones that are ray cast too
  std::vector<PictureToRead> pictures;
};

// Reads and decodes files on worker threads while the window and the driver
// come up, so that the loads after it only upload. The pictures a mesh's
// materials name are read as well, once the mesh is. A file it was not asked
// for, or could not read, is not handed out: the caller then loads it as
// usual, and that load reports the problem, once.
class FilesAhead {
 public:
  FilesAhead() = default;
  FilesAhead(const FilesAhead&) = delete;
  FilesAhead& operator=(const FilesAhead&) = delete;
  ~FilesAhead();  // waits for the workers

  // Starts reading; at most once. Decoded pictures not yet taken are kept
  // under bytesAhead (one more may be under way per worker), so reading ahead
  // does not hold every picture at once. Without threads nothing is read.
  void Start(const FilesToRead& files, int pictureWorkers = 2,
             std::size_t bytesAhead = std::size_t{6} << 20);

  // Waits for the file when it was asked for; each is handed out once. A
  // picture no worker has begun is decoded by the caller at once. A mesh
  // that is ray cast comes with its ray structure built, when rays is given.
  bool TakeMesh(const char* path, MeshData& out, std::unique_ptr<RayMesh>* rays = nullptr);
  bool TakePicture(const char* path, int width, int height, Image& out);

  // For keeping the list of files true: takes of files never asked for,
  // and files asked for that were never taken.
  std::vector<std::string> Missed() const;
  std::vector<std::string> Untaken() const;

 private:
  struct Entry {
    bool started = false;
    bool done = false;
    bool read = false;
    bool taken = false;  // a mesh
    int wanted = 0;      // takes of a picture still to come
    bool rayCast = false;
    MeshData mesh;
    std::unique_ptr<RayMesh> rays;
    Image picture;
  };
  // Reads nothing more; what is not read by then goes to the callers.
  void Stop();
  void ReadMeshes();
  void ReadPictures();
  // Queues the pictures of a mesh just read; the lock is held.
  void QueueMeshPictures(const std::string& meshPath, const MeshData& mesh);
  // The next picture no one has begun, or null; the lock is held.
  const PictureToRead* NextPicture();
  static std::string PictureKey(const std::string& path, int width, int height);

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> meshOrder_;
  std::map<std::string, Entry> meshes_;
  std::map<std::string, Entry> pictures_;
  // A mesh's pictures are taken right after it, before the loose ones.
  std::vector<PictureToRead> meshPictures_;
  std::vector<PictureToRead> loosePictures_;
  std::size_t nextMeshPicture_ = 0;
  std::size_t nextLoosePicture_ = 0;
  std::size_t bytesAhead_ = 0;
  std::size_t bytesHeld_ = 0;  // decoded, not yet taken
  bool meshesQueued_ = true;  // no more pictures will be queued
  bool stopped_ = false;
  std::vector<std::string> missed_;
  std::vector<std::thread> workers_;
};
