// The C++20 coroutine names the timed sequences use. The browser build's
// standard library (libc++ 13) has them only under std::experimental; the
// compiler itself supports both, so naming them in std is all it takes.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
