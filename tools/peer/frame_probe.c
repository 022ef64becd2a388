/* Preloaded into an SDL2 game (ours or a peer) to measure it the same way:
 * every SDL_GL_SwapWindow ends a frame. After FRAME_PROBE_SKIP seconds from
 * the first frame (or, with a negative skip, from the program's call of
 * frame_probe_watch) it watches FRAME_PROBE_SECONDS seconds, then writes one
 * line to FRAME_PROBE_OUT and ends the process:
 *   first_frame_s  exec (FRAME_PROBE_T0_NS, CLOCK_REALTIME) to the first swap
 *   frames, main_ms_median/p95  CPU of the thread that swaps, per frame
 *   total_ms_per_frame  CPU of the whole process per frame
 *   interval_ms_p95/p99/worst   time between swaps
 *   threads, peak_rss_mb */
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#define MAX_FRAMES 100000

static double main_ms[MAX_FRAMES];
static double interval_ms[MAX_FRAMES];
static int frames = 0;
static int started = 0;  /* 0: before the first swap, 1: skipping, 2: watching */
static double first_wall = 0.0, watch_start = 0.0, last_wall = 0.0, last_thread = 0.0;
static double watch_cpu_start = 0.0;
static double first_frame_s = -1.0;

static double now_ms(clockid_t clock) {
  struct timespec t;
  clock_gettime(clock, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static double process_cpu_ms(void) {
  struct rusage u;
  getrusage(RUSAGE_SELF, &u);
  return (double)(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
         (double)(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

static double env_number(const char* name, double fallback) {
  const char* text = getenv(name);
  return text != NULL ? atof(text) : fallback;
}

static int compare(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return x < y ? -1 : x > y;
}

static double percentile(double* values, int count, double p) {
  if (count == 0) return 0.0;
  qsort(values, (size_t)count, sizeof *values, compare);
  return values[(int)(p * (count - 1))];
}

static int thread_count(void) {
  int count = 0;
  DIR* dir = opendir("/proc/self/task");
  if (dir == NULL) return 0;
  for (struct dirent* entry; (entry = readdir(dir)) != NULL;) count += entry->d_name[0] != '.';
  closedir(dir);
  return count;
}

static double peak_rss_mb(void) {
  FILE* file = fopen("/proc/self/status", "r");
  char line[256];
  double kb = 0.0;
  while (file != NULL && fgets(line, sizeof line, file) != NULL) {
    if (strncmp(line, "VmHWM:", 6) == 0) kb = atof(line + 6);
  }
  if (file != NULL) fclose(file);
  return kb / 1024.0;
}

static void report(void) {
  const double cpu = process_cpu_ms() - watch_cpu_start;
  const int threads = thread_count();
  const char* path = getenv("FRAME_PROBE_OUT");
  FILE* out = path != NULL ? fopen(path, "w") : stderr;
  if (out == NULL) out = stderr;
  const int n = frames;
  const double total = n > 0 ? cpu / n : 0.0;
  const double main_median = percentile(main_ms, n, 0.5), main_p95 = percentile(main_ms, n, 0.95);
  const double p95 = percentile(interval_ms, n, 0.95), p99 = percentile(interval_ms, n, 0.99);
  const double worst = percentile(interval_ms, n, 1.0);
  fprintf(out,
          "first_frame_s=%.3f frames=%d main_ms_median=%.2f main_ms_p95=%.2f "
          "total_ms_per_frame=%.2f interval_ms_p95=%.1f interval_ms_p99=%.1f "
          "interval_ms_worst=%.1f threads=%d peak_rss_mb=%.1f\n",
          first_frame_s, n, main_median, main_p95, total, p95, p99, worst, threads,
          peak_rss_mb());
  if (out != stderr) fclose(out);
}

static int watch_requested = 0;

/* For a program that knows when the part worth measuring begins. */
void frame_probe_watch(void) { watch_requested = 1; }

void SDL_GL_SwapWindow(void* window) {
  static void (*real_swap)(void*) = NULL;
  /* POSIX: the object pointer dlsym returns is stored as the function pointer it is. */
  if (real_swap == NULL) *(void**)(&real_swap) = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  real_swap(window);
  const double wall = now_ms(CLOCK_MONOTONIC);
  const double thread = now_ms(CLOCK_THREAD_CPUTIME_ID);
  if (started == 0) {
    const double t0 = env_number("FRAME_PROBE_T0_NS", 0.0) / 1e6;
    if (t0 > 0.0) first_frame_s = (now_ms(CLOCK_REALTIME) - t0) / 1e3;
    first_wall = wall;
    started = 1;
  } else if (started == 1 && (env_number("FRAME_PROBE_SKIP", 5.0) < 0.0
                                   ? watch_requested
                                   : wall - first_wall >= env_number("FRAME_PROBE_SKIP", 5.0) * 1e3)) {
    started = 2;
    watch_start = wall;
    watch_cpu_start = process_cpu_ms();
  } else if (started == 2) {
    if (frames < MAX_FRAMES) {
      main_ms[frames] = thread - last_thread;
      interval_ms[frames] = wall - last_wall;
      ++frames;
    }
    if (wall - watch_start >= env_number("FRAME_PROBE_SECONDS", 10.0) * 1e3) {
      report();
      _exit(0);
    }
  }
  last_wall = wall;
  last_thread = thread;
}
