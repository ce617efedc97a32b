// SPDX-License-Identifier: GPL-3.0-or-later
// The landing page's one script: the site's service worker, so that the page opens offline too.
import { keepOffline } from './common/offline.js';

keepOffline();
