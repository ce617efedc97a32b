// SPDX-License-Identifier: GPL-3.0-or-later
// The pages' main scenarios in WebKitGTK, under an X server:
//   bash scripts/with-xvfb node --test web/browsers/webkit.scenarios.mjs
// WebKitGTK says that the page is cross-origin isolated yet offers no shared memory to it, so
// Nivex falls back on its engine without threads, unasked.
import { startWebKit } from '../harness/webkit.mjs';
import { defineScenarios } from './scenarios.mjs';

defineScenarios({ start: startWebKit, nivex: 'nivex/', singleThread: true });
