#pragma once

// Makes every thread of the process allocate from one heap. The game's own
// threads allocate little, and memory freed on one thread then serves the
// others: the pictures and meshes read ahead on worker threads are freed on
// the main thread once uploaded, and would otherwise stay with the workers'
// heaps. Call first thing in main, before any thread starts.
void ShareOneHeap();
