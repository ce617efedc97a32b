// SPDX-License-Identifier: GPL-3.0-or-later
// The pages' main scenarios in WebKitGTK, under an X server:
//   bash scripts/with-xvfb node --test web/browsers/webkit.scenarios.mjs
// WebKitGTK offers no shared memory to the page, so Nivex runs on its engine without threads.
import { startWebKit } from '../harness/webkit.mjs';
import { defineScenarios } from './scenarios.mjs';

defineScenarios({ start: startWebKit, nivex: 'nivex/?single-thread', singleThread: true });
