// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether a sanitizer that reserves much address space is built in: GCC says so by a macro,
// Clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define NIVEX_ADDRESS_SANITIZER 1
#endif
#if defined(__SANITIZE_THREAD__)
#define NIVEX_THREAD_SANITIZER 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NIVEX_ADDRESS_SANITIZER 1
#endif
#if __has_feature(thread_sanitizer)
#define NIVEX_THREAD_SANITIZER 1
#endif
#endif
#ifndef NIVEX_ADDRESS_SANITIZER
#define NIVEX_ADDRESS_SANITIZER 0
#endif
#ifndef NIVEX_THREAD_SANITIZER
#define NIVEX_THREAD_SANITIZER 0
#endif
