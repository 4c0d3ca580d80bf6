// Named pools of fixed-size elements.
#include <cstddef>

#include "ze_pool.h"

namespace {
int NormalObjectSize(int objSize) {
    return objSize < 1 ? 32 : (objSize + 3) / 4 * 4;
}
}  // namespace

Ze_ObjBufPool::Ze_ObjBufPool(const char* name, int objSize, int perBlock)
    : Ze_PoolChain(sizeof(Ze_ObjBufData) + static_cast<std::size_t>(NormalObjectSize(objSize)), perBlock,
                   offsetof(Ze_ObjBufData, refCount), offsetof(Ze_ObjBufData, chunkNumber)),
      m_name{},
      m_objSize(NormalObjectSize(objSize)) {
    for (std::size_t i = 0; name && name[i] && i < sizeof(m_name) - 1; ++i)
        m_name[i] = name[i];
}

Ze_ObjBufPool::~Ze_ObjBufPool() {
    FreeAll();
}

Ze_ObjBufData* Ze_ObjBufPool::Alloc() {
    return static_cast<Ze_ObjBufData*>(TakeSlot());
}

void Ze_ObjBufPool::Free(Ze_ObjBufData* slot) {
    GiveSlot(slot);
}
