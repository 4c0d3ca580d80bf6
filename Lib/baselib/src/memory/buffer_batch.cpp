// Runs of class blocks taken and given back under one lock (ze_buffer_batch.h).
#include "ze_buffer_batch.h"

Ze_BufferBatch::~Ze_BufferBatch() {
    for (int index = 0; index < kBatchedClasses; ++index) {
        Run& run = m_runs[index];
        if (run.next < run.end)
            Ze_BufferPool::ClassPool(index).GiveSlots(reinterpret_cast<void* const*>(run.blocks + run.next),
                                                      run.end - run.next);
    }
}

bool Ze_BufferBatch::Refill(int index) {
    Run& run = m_runs[index];
    // Lowest addresses first, as the pool hands them out.
    run.end = Ze_BufferPool::ClassPool(index).TakeSlots(reinterpret_cast<void**>(run.blocks), run.nextRun);
    run.next = 0;
    if (run.nextRun < kRun)
        run.nextRun *= 2;
    return run.end > 0;
}
