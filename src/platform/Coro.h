// The one place the engine reaches the coroutine machinery, so a target whose
// standard library only has <experimental/coroutine> can map it here.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace brim::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace brim::coro
#else
#include <experimental/coroutine>
namespace brim::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace brim::coro
#endif
