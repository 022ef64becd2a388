/*
 * Caps the allocator at one arena, logging when mallopt refuses.
 */
#include "platform/one_heap.h"

#include <malloc.h>

#include "platform/log.h"

void ShareOneHeap() {
  if (mallopt(M_ARENA_MAX, 1) == 0) LogLine("the threads keep heaps of their own");
}
