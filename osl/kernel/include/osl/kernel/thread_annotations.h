// Clang's thread-safety attributes under short names, so that the rule "this
// state is guarded by that lock" is written once, beside the state, and the
// clang build (-Wthread-safety) checks every access. Other compilers see
// nothing.
#pragma once

#if defined(__clang__)
#define ZE_THREAD_ATTRIBUTE(x) __attribute__((x))
#else
#define ZE_THREAD_ATTRIBUTE(x)
#endif

// On a lock type: it is a capability the analysis tracks.
#define ZE_CAPABILITY(name) ZE_THREAD_ATTRIBUTE(capability(name))
// On an RAII guard type: it holds a capability for its lifetime.
#define ZE_SCOPED_CAPABILITY ZE_THREAD_ATTRIBUTE(scoped_lockable)
// On data: read and written only with the lock held.
#define ZE_GUARDED_BY(lock) ZE_THREAD_ATTRIBUTE(guarded_by(lock))
// On a pointer: what it points to is guarded by the lock.
#define ZE_PT_GUARDED_BY(lock) ZE_THREAD_ATTRIBUTE(pt_guarded_by(lock))
// On functions: the caller must hold (or must not hold) the locks.
#define ZE_REQUIRES(...) ZE_THREAD_ATTRIBUTE(requires_capability(__VA_ARGS__))
#define ZE_EXCLUDES(...) ZE_THREAD_ATTRIBUTE(locks_excluded(__VA_ARGS__))
// On functions that take or let go of a lock.
#define ZE_ACQUIRE(...) ZE_THREAD_ATTRIBUTE(acquire_capability(__VA_ARGS__))
#define ZE_RELEASE(...) ZE_THREAD_ATTRIBUTE(release_capability(__VA_ARGS__))
#define ZE_TRY_ACQUIRE(...) ZE_THREAD_ATTRIBUTE(try_acquire_capability(__VA_ARGS__))
// On a function that answers the lock guarding something.
#define ZE_RETURN_CAPABILITY(x) ZE_THREAD_ATTRIBUTE(lock_returned(x))
// Opt-out for a function whose locking the analysis cannot follow (say why
// at the use).
#define ZE_NO_THREAD_SAFETY_ANALYSIS ZE_THREAD_ATTRIBUTE(no_thread_safety_analysis)
