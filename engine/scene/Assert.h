/*
 * Stops the process when a check fails, after printing the file, line, condition text and message
 * to stderr.
 */
#pragma once
// Programmer errors: checked in debug and sanitizer builds, compiled out in release.
#include <cstdio>
#include <cstdlib>

#if !defined(NDEBUG) || defined(CUBEMERGE_ASSERTS)
#define CM_ASSERT(cond, msg)                                                                   \
  do {                                                                                         \
    if (!(cond)) {                                                                             \
      std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, #cond, msg); \
      std::abort();                                                                            \
    }                                                                                          \
  } while (0)
#else
// The condition is not evaluated in this variant, so it must have no side effects that the program
// relies on.
#define CM_ASSERT(cond, msg) ((void)0)
#endif
