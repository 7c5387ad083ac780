// What a shared libvarquen exports. The library is compiled with hidden visibility; each
// public header puts its declarations between VARQUEN_PUBLIC_BEGIN and VARQUEN_PUBLIC_END,
// which gives them default visibility, and VARQUEN_EXPORT marks a single declaration.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define VARQUEN_EXPORT __attribute__((visibility("default")))
#define VARQUEN_PUBLIC_BEGIN _Pragma("GCC visibility push(default)")
#define VARQUEN_PUBLIC_END _Pragma("GCC visibility pop")
#else
#define VARQUEN_EXPORT
#define VARQUEN_PUBLIC_BEGIN
#define VARQUEN_PUBLIC_END
#endif
