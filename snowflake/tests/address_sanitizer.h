// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the address sanitizer is built in: GCC says so by a macro, Clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define NIVEX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NIVEX_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef NIVEX_ADDRESS_SANITIZER
#define NIVEX_ADDRESS_SANITIZER 0
#endif
