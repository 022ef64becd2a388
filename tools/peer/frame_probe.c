/* Preloaded into an SDL2 game (ours or a peer) to measure it the same way:
 * every SDL_GL_SwapWindow ends a frame. After FRAME_PROBE_SKIP seconds from
 * the first frame (or, with a negative skip, from the program's call of
 * frame_probe_watch) it watches FRAME_PROBE_SECONDS seconds, then writes one
 * line to FRAME_PROBE_OUT and ends the process:
 *   first_frame_s  exec (FRAME_PROBE_T0_NS, CLOCK_REALTIME) to the first swap
 *   frames, main_ms_median/p95  CPU of the thread that swaps, per frame
 *   total_ms_per_frame  CPU of the whole process per frame
 *   interval_ms_p95/p99/worst   time between swaps
 *   main_ms_per_frame  the same thread's CPU over the watch, per frame
 *   driver_ms_per_frame  CPU of the GL driver's own thread (mesa_glthread), per frame
 *   threads, peak_rss_mb, private_mb (the process's private pages at the end)
 *   thread CPU per frame by thread name, as cpu_NAME=ms
 * With FRAME_PROBE_FRAGMENTS=1 it also counts the fragments shaded in each
 * frame (a pipeline statistics query from swap to swap) and prints their
 * median as fragments_per_frame. Reading each count waits for the frame, so
 * take the times from a run without it. */
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#define MAX_FRAMES 100000
#define MAX_THREADS 128

/* Each thread's CPU at the start of the watch, by thread id. */
static int watch_tids[MAX_THREADS];
static double watch_tid_ms[MAX_THREADS];
static int watch_tid_count = 0;

static double fragments[MAX_FRAMES];
static int fragment_frames = 0;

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

/* Nanoseconds on the CPU of thread tid, and its name, from /proc. */
static double task_cpu_ms(int tid, char* name, size_t name_size) {
  char path[64];
  snprintf(path, sizeof path, "/proc/self/task/%d/schedstat", tid);
  FILE* file = fopen(path, "r");
  double ns = 0.0;
  if (file != NULL) {
    if (fscanf(file, "%lf", &ns) != 1) ns = 0.0;
    fclose(file);
  }
  if (name != NULL) {
    name[0] = '\0';
    snprintf(path, sizeof path, "/proc/self/task/%d/comm", tid);
    file = fopen(path, "r");
    if (file != NULL) {
      if (fgets(name, (int)name_size, file) == NULL) name[0] = '\0';
      fclose(file);
    }
    name[strcspn(name, "\n")] = '\0';
    for (char* c = name; *c; ++c) {
      if (*c == ' ' || *c == '=' || *c == ':') *c = '_';
    }
  }
  return ns / 1e6;
}

static void snapshot_threads(void) {
  DIR* dir = opendir("/proc/self/task");
  watch_tid_count = 0;
  if (dir == NULL) return;
  for (struct dirent* entry; (entry = readdir(dir)) != NULL && watch_tid_count < MAX_THREADS;) {
    if (entry->d_name[0] == '.') continue;
    watch_tids[watch_tid_count] = atoi(entry->d_name);
    watch_tid_ms[watch_tid_count] = task_cpu_ms(watch_tids[watch_tid_count], NULL, 0);
    ++watch_tid_count;
  }
  closedir(dir);
}

static double private_mb(void) {
  FILE* file = fopen("/proc/self/smaps_rollup", "r");
  char line[256];
  double kb = 0.0;
  while (file != NULL && fgets(line, sizeof line, file) != NULL) {
    if (strncmp(line, "Private_Clean:", 14) == 0) kb += atof(line + 14);
    if (strncmp(line, "Private_Dirty:", 14) == 0) kb += atof(line + 14);
  }
  if (file != NULL) fclose(file);
  return kb / 1024.0;
}

/* Mesa names glthread's thread "PROGRAM:gl0" (cut to 15 characters, the ':'
 * read as '_' here) and the rasteriser's "llvmpipe-N". */
static int is_raster_thread(const char* name) { return strncmp(name, "llvmpipe", 8) == 0; }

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
          "interval_ms_worst=%.1f threads=%d peak_rss_mb=%.1f ",
          first_frame_s, n, main_median, main_p95, total, p95, p99, worst, threads,
          peak_rss_mb());
  /* Per thread over the watch, per frame; the driver's is glthread's. */
  const int self = (int)syscall(SYS_gettid);
  double main_ms_total = 0.0, driver_ms_total = 0.0;
  char names[MAX_THREADS][32];
  double spent[MAX_THREADS];
  for (int i = 0; i < watch_tid_count; ++i) {
    spent[i] = task_cpu_ms(watch_tids[i], names[i], sizeof names[i]) - watch_tid_ms[i];
    if (spent[i] < 0.0) spent[i] = 0.0;
    if (watch_tids[i] == self) main_ms_total = spent[i];
  }
  for (int i = 0; i < watch_tid_count; ++i) {
    if (watch_tids[i] == self || is_raster_thread(names[i])) continue;
    if (strncmp(names[i], "gl", 2) == 0 || strstr(names[i], "glthread") != NULL ||
        strstr(names[i], "_gl") != NULL) {
      driver_ms_total += spent[i];
    }
  }
  fprintf(out, "main_ms_per_frame=%.2f driver_ms_per_frame=%.2f private_mb=%.1f",
          n > 0 ? main_ms_total / n : 0.0, n > 0 ? driver_ms_total / n : 0.0, private_mb());
  for (int i = 0; i < watch_tid_count; ++i) {
    if (spent[i] >= 0.005 * (n > 0 ? n : 1)) fprintf(out, " cpu_%s=%.2f", names[i], n > 0 ? spent[i] / n : 0.0);
  }
  if (fragment_frames > 0) {
    fprintf(out, " fragments_per_frame=%.0f", percentile(fragments, fragment_frames, 0.5));
  }
  fprintf(out, "\n");
  if (out != stderr) fclose(out);
}

#define FRAGMENT_SHADER_INVOCATIONS 0x82F4
#define QUERY_RESULT 0x8866
typedef void (*gen_queries_fn)(int, unsigned*);
typedef void (*begin_query_fn)(unsigned, unsigned);
typedef void (*end_query_fn)(unsigned);
typedef void (*get_query_u64_fn)(unsigned, unsigned, unsigned long long*);

/* Ends the frame's query, keeps its count and begins the next frame's. */
static void count_fragments(int keep) {
  static begin_query_fn begin_query = NULL;
  static end_query_fn end_query = NULL;
  static get_query_u64_fn get_query = NULL;
  static unsigned query = 0;
  static int begun = 0;
  if (query == 0) {
    void* (*get_proc)(const char*) = NULL;
    *(void**)(&get_proc) = dlsym(RTLD_DEFAULT, "SDL_GL_GetProcAddress");
    if (get_proc == NULL) return;
    gen_queries_fn gen_queries = NULL;
    *(void**)(&gen_queries) = get_proc("glGenQueries");
    *(void**)(&begin_query) = get_proc("glBeginQuery");
    *(void**)(&end_query) = get_proc("glEndQuery");
    *(void**)(&get_query) = get_proc("glGetQueryObjectui64v");
    if (gen_queries == NULL || begin_query == NULL || end_query == NULL || get_query == NULL) return;
    gen_queries(1, &query);
  }
  if (begun) {
    end_query(FRAGMENT_SHADER_INVOCATIONS);
    unsigned long long count = 0;
    get_query(query, QUERY_RESULT, &count);
    if (keep && fragment_frames < MAX_FRAMES) fragments[fragment_frames++] = (double)count;
  }
  begin_query(FRAGMENT_SHADER_INVOCATIONS, query);
  begun = 1;
}

static int watch_requested = 0;

/* For a program that knows when the part worth measuring begins. */
void frame_probe_watch(void) { watch_requested = 1; }

void SDL_GL_SwapWindow(void* window) {
  static void (*real_swap)(void*) = NULL;
  /* POSIX: the object pointer dlsym returns is stored as the function pointer it is. */
  if (real_swap == NULL) *(void**)(&real_swap) = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  real_swap(window);
  if (env_number("FRAME_PROBE_FRAGMENTS", 0.0) > 0.0) count_fragments(started == 2);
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
    snapshot_threads();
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
