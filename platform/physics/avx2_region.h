// Marks a stretch of code to be compiled for AVX2 on a build that otherwise
// targets plain x86-64, so one binary carries both walks and picks at run time.
// g++ and clang++ spell the region differently.
#pragma once

#if defined(__clang__)
#define BQ_AVX2_BEGIN \
  _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define BQ_AVX2_END _Pragma("clang attribute pop")
#else
#define BQ_AVX2_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define BQ_AVX2_END _Pragma("GCC pop_options")
#endif
