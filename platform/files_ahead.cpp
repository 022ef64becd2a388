/*
 * Worker threads fill map entries that the loading code later takes, all under one mutex and one
 * condition variable. A single thread reads the meshes in order and queues the pictures they name;
 * the picture workers decode those first, then the loose ones, while the bytes held stay under a
 * limit. A take waits until its entry is done, and returns false when there is nothing to hand
 * out. Start has to come before the takes, since a take of an unknown file only counts as missed.
 */
#include "platform/files_ahead.h"

#include <system_error>
#include <utility>

#include "platform/log.h"
#include "platform/mesh_import_process.h"
#include "platform/texture_path.h"

// Stop comes first, as a worker waiting for work or for room under the limit would otherwise never
// be joined.
FilesAhead::~FilesAhead() {
  Stop();
  for (std::thread& worker : workers_) worker.join();
}

void FilesAhead::Stop() {
  const std::lock_guard<std::mutex> lock(mutex_);
  stopped_ = true;
  // Whatever is not read by now is loaded by its caller.
  for (auto* entries : {&meshes_, &pictures_}) {
    for (auto& [key, entry] : *entries) {
      // Done without read makes a waiting take return false, and makes a worker still busy with
      // the entry drop its result.
      entry.started = true;
      entry.done = true;
    }
  }
  changed_.notify_all();
}

// The size is part of the key, so one file at two sizes has two entries: "a.png" at 64 x 32
// becomes "a.png@64x32".
std::string FilesAhead::PictureKey(const std::string& path, int width, int height) {
  return path + '@' + std::to_string(width) + 'x' + std::to_string(height);
}

void FilesAhead::Start(const FilesToRead& files, int pictureWorkers, std::size_t bytesAhead) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (stopped_ || !meshes_.empty() || !pictures_.empty()) return;
  if (pictureWorkers < 1) pictureWorkers = 1;
  bytesAhead_ = bytesAhead;
  meshOrder_ = files.meshes;
  for (const std::string& path : meshOrder_) meshes_.try_emplace(path);
  for (const std::string& path : files.rayCast) {
    const auto found = meshes_.find(path);
    if (found != meshes_.end()) found->second.rayCast = true;
  }
  for (const PictureToRead& picture : files.pictures) {
    Entry& entry = pictures_[PictureKey(picture.path, picture.width, picture.height)];
    // A picture listed twice is queued once with wanted at 2, so it is decoded once and taken
    // twice.
    if (entry.wanted++ == 0) loosePictures_.push_back(picture);
  }
  // Without meshes no mesh thread runs to set this later, and the picture workers would wait
  // forever.
  meshesQueued_ = meshOrder_.empty();
  // The workers need the mutex, and so does Stop in the handler below, which would deadlock on it.
  lock.unlock();
  // The mesh helper is bound to the thread that starts it; this one stays.
  if (!meshOrder_.empty()) StartMeshImportHelper();
  try {
    if (!meshOrder_.empty()) workers_.emplace_back(&FilesAhead::ReadMeshes, this);
    for (int i = 0; i < pictureWorkers; ++i) workers_.emplace_back(&FilesAhead::ReadPictures, this);
  } catch (const std::system_error& error) {
    LogLine(std::string("no threads to read files ahead: ") + error.what());
    Stop();
  }
}

void FilesAhead::QueueMeshPictures(const std::string& meshPath, const MeshData& mesh) {
  if (stopped_) return;
  for (const MeshSubset& subset : mesh.subsets) {
    if (subset.textureFile.empty()) continue;
    const std::string file = ResolveTextureFile(meshPath, subset.textureFile);
    // Meshes share pictures; each load of one takes it once.
    Entry& entry = pictures_[PictureKey(file, 0, 0)];
    if (entry.wanted == 0 && entry.started) entry = Entry{};  // handed out already: again
    if (entry.wanted++ == 0) meshPictures_.push_back(PictureToRead{file, 0, 0});
  }
}

void FilesAhead::ReadMeshes() {
  for (const std::string& path : meshOrder_) {
    bool rayCast = false;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (stopped_) break;
      meshes_[path].started = true;
      rayCast = meshes_[path].rayCast;
    }
    // Reading and building run without the lock, so takes and picture workers go on meanwhile.
    MeshData mesh;
    std::string problem;
    const bool read = ReadMeshData(path.c_str(), mesh, problem);
    std::unique_ptr<RayMesh> rays;
    if (read && rayCast) {
      rays = std::make_unique<RayMesh>();
      rays->Build(mesh.positions, mesh.indices);
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    // Its pictures are queued before it is handed out, so a take of one of
    // them, which comes after the mesh's, finds it asked for.
    if (read) QueueMeshPictures(path, mesh);
    Entry& entry = meshes_[path];
    if (entry.done) continue;  // given up on while it was read
    entry.mesh = std::move(mesh);
    entry.rays = std::move(rays);
    entry.read = read;
    entry.done = true;
    changed_.notify_all();
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  // Until this is set, an empty queue may still grow, so idle picture workers stay.
  meshesQueued_ = true;
  changed_.notify_all();
}

const PictureToRead* FilesAhead::NextPicture() {
  for (auto [queue, next] : {std::pair{&meshPictures_, &nextMeshPicture_},
                             std::pair{&loosePictures_, &nextLoosePicture_}}) {
    while (*next < queue->size()) {
      const PictureToRead& picture = (*queue)[*next];
      if (!pictures_[PictureKey(picture.path, picture.width, picture.height)].started) {
        // The index stays on this picture until its entry is started, so the caller must mark it
        // before letting go of the lock, or two workers would get the same one.
        return &picture;
      }
      ++*next;  // its caller took it over
    }
  }
  return nullptr;
}

void FilesAhead::ReadPictures() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    const PictureToRead* next = nullptr;
    changed_.wait(lock, [&] {
      if (stopped_) return true;
      // The limit is checked only before a decode: with 5 MiB held of 6, the next picture starts
      // whatever its size.
      next = bytesHeld_ < bytesAhead_ ? NextPicture() : nullptr;
      // Asking again without the limit tells a full budget, which waits for a take, from no work
      // left, which ends the worker.
      return next != nullptr || (meshesQueued_ && NextPicture() == nullptr);
    });
    if (stopped_ || next == nullptr) return;
    // Copied, because the queue may grow and move its elements once the lock is released.
    const PictureToRead picture = *next;
    const std::string key = PictureKey(picture.path, picture.width, picture.height);
    pictures_[key].started = true;
    lock.unlock();
    Image image;
    std::string problem;
    const bool read =
        DecodeImageAtSize(picture.path.c_str(), picture.width, picture.height, image, problem);
    lock.lock();
    Entry& entry = pictures_[key];
    if (entry.done) continue;
    bytesHeld_ += image.rgba.size();
    entry.picture = std::move(image);
    entry.read = read;
    entry.done = true;
    changed_.notify_all();
  }
}

bool FilesAhead::TakeMesh(const char* path, MeshData& out, std::unique_ptr<RayMesh>* rays) {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto found = meshes_.find(path);
  if (found == meshes_.end() || found->second.taken) {
    missed_.emplace_back(path);
    return false;
  }
  Entry& entry = found->second;
  changed_.wait(lock, [&entry] { return entry.done; });
  // Set for a failed read too, so a second take of this mesh counts as missed.
  entry.taken = true;
  if (!entry.read) return false;
  out = std::move(entry.mesh);
  if (rays != nullptr) *rays = std::move(entry.rays);
  return true;
}

bool FilesAhead::TakePicture(const char* path, int width, int height, Image& out) {
  std::unique_lock<std::mutex> lock(mutex_);
  const std::string key = PictureKey(path, width, height);
  const auto found = pictures_.find(key);
  if (found == pictures_.end() || found->second.wanted == 0) {
    missed_.push_back(key);
    return false;
  }
  Entry& entry = found->second;
  if (!entry.started) {
    // Waiting for a worker would only be slower.
    entry.started = true;
    // The entry is already marked started, so workers skip it and another take of it waits. The
    // reference outlasts the unlock because inserting into a std::map does not move its nodes.
    lock.unlock();
    Image image;
    std::string problem;
    const bool read = DecodeImageAtSize(path, width, height, image, problem);
    lock.lock();
    // Counted even if it is handed out at once, to balance the subtraction below.
    bytesHeld_ += image.rgba.size();
    entry.picture = std::move(image);
    entry.read = read;
    entry.done = true;
    changed_.notify_all();
  }
  changed_.wait(lock, [&entry] { return entry.done; });
  --entry.wanted;
  if (!entry.read) return false;
  // With wanted at 2, the first take leaves 1 and copies; the second leaves 0, moves the picture
  // out and gives its bytes back.
  if (entry.wanted > 0) {
    out = entry.picture;
    return true;
  }
  bytesHeld_ -= entry.picture.rgba.size();
  out = std::move(entry.picture);
  // The freed bytes may let a worker held back by the limit go on.
  changed_.notify_all();
  return true;
}

std::vector<std::string> FilesAhead::Missed() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return missed_;
}

std::vector<std::string> FilesAhead::Untaken() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> untaken;
  for (const auto& [path, entry] : meshes_) {
    if (!entry.taken) untaken.push_back(path);
  }
  // A picture still owed several takes is listed once.
  for (const auto& [key, entry] : pictures_) {
    if (entry.wanted > 0) untaken.push_back(key);
  }
  return untaken;
}
