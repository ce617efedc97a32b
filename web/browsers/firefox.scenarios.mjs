// SPDX-License-Identifier: GPL-3.0-or-later
// The pages' main scenarios in Firefox ESR, headless: node --test web/browsers/firefox.scenarios.mjs
import { startFirefox } from '../harness/firefox.mjs';
import { defineScenarios } from './scenarios.mjs';

defineScenarios({ start: startFirefox });
