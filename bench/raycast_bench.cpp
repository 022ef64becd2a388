// Embree nearest hit against the plain triangle loop, over one set of rays on
// a 20,000-triangle bumpy grid (about the size of a stage collision mesh).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/ray_mesh.h"

namespace {

constexpr int kCells = 100;  // 100 x 100 cells, two triangles each
constexpr float kCellSize = 1.0f;
constexpr int kRayCount = 256;

struct Grid {
  std::vector<Vec3> positions;
  std::vector<std::uint32_t> indices;
};

// Built on the first call and kept for the rest of the program, so both benchmarks and the
// triangle count printed by main read the same grid.
const Grid& BumpyGrid() {
  static const Grid grid = [] {
    Grid g;
    // Both bounds are inclusive because 100 cells need 101 corners a side, 10,201 positions in
    // all.
    for (int z = 0; z <= kCells; ++z) {
      for (int x = 0; x <= kCells; ++x) {
        const float height = 0.6f * std::sin(x * 0.37f) * std::cos(z * 0.23f);
        g.positions.push_back({x * kCellSize, height, z * kCellSize});
      }
    }
    const auto at = [](int x, int z) { return static_cast<std::uint32_t>(z * (kCells + 1) + x); };
    for (int z = 0; z < kCells; ++z) {
      for (int x = 0; x < kCells; ++x) {
        // The two triangles share the diagonal from (x, z) to (x + 1, z + 1) and wind the same
        // way; the first cell gives 0, 101, 102 and 0, 102, 1.
        g.indices.insert(g.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1)});
        g.indices.insert(g.indices.end(), {at(x, z), at(x + 1, z + 1), at(x + 1, z)});
      }
    }
    return g;
  }();
  return grid;
}

struct Ray {
  Vec3 origin;
  Vec3 direction;
};

// Downward and slanted rays, as the ball casts them, spread over the grid.
const std::vector<Ray>& Rays() {
  static const std::vector<Ray> rays = [] {
    std::vector<Ray> r;
    std::uint32_t seed = 12345u;
    // The fixed seed repeats the same rays in each run of the program, wrapping modulo 2^32.
    // Dropping its low 8 bits leaves 24, which a float holds exactly, so the result stays in [0,
    // 1).
    const auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kRayCount; ++i) {
      // Origins lie at heights from 3 to 5, above the highest bump of 0.6. The braces fix the
      // order of the next() calls, left to right; function arguments would leave it open.
      const Vec3 origin{next() * kCells, 3.0f + next() * 2.0f, next() * kCells};
      const Vec3 direction{(next() - 0.5f) * 0.5f, -1.0f, (next() - 0.5f) * 0.5f};
      r.push_back({origin, direction});
    }
    return r;
  }();
  return rays;
}

void BM_EmbreeNearestHit(benchmark::State& state) {
  const Grid& grid = BumpyGrid();
  RayMesh mesh;
  // Building before the loop keeps its cost out of the measured time.
  mesh.Build(grid.positions, grid.indices);
  for (auto _ : state) {
    for (const Ray& ray : Rays()) benchmark::DoNotOptimize(mesh.Intersect(ray.origin, ray.direction));
  }
  state.SetItemsProcessed(state.iterations() * kRayCount);
}
BENCHMARK(BM_EmbreeNearestHit);

void BM_BruteForceNearestHit(benchmark::State& state) {
  const Grid& grid = BumpyGrid();
  for (auto _ : state) {
    for (const Ray& ray : Rays()) {
      benchmark::DoNotOptimize(
          IntersectBruteForce(grid.positions, grid.indices, ray.origin, ray.direction));
    }
  }
  state.SetItemsProcessed(state.iterations() * kRayCount);
}
BENCHMARK(BM_BruteForceNearestHit);

// Prints as usual and keeps each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Aggregate rows such as means are left out; with repetitions, a later run overwrites the
      // earlier one.
      if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // The keys must match the registered function names. A filter that leaves out either benchmark
  // means no ratio is printed; times of 400 and 20 would give 20.0.
  const auto embree = reporter.times.find("BM_EmbreeNearestHit");
  const auto plain = reporter.times.find("BM_BruteForceNearestHit");
  if (embree != reporter.times.end() && plain != reporter.times.end() && embree->second > 0.0) {
    std::printf("Embree is %.1f times as fast as the plain loop over %d rays on %zu triangles\n",
                plain->second / embree->second, kRayCount, BumpyGrid().indices.size() / 3);
  }
  return 0;
}
