// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene_digests.h"

#include <map>

namespace nivex::testing {

// Looks up the recorded digest of a window scene by its name, for the tests that compare a drawing
// with what the window showed. A name is the mode, the generation and the scale in percent, as in
// "Sans3Scale125"; the table holds generations 1 to 7 in both modes at four scales. Callers build
// the same string, so a change to the naming on either side makes the lookup miss. At generation 1
// both modes share one digest at each scale, since there is no earlier curve to leave standing.
std::uint64_t WindowSceneDigest(const std::string& scene) {
    // Built once, on the first call, and shared by later ones. Some values have fewer than sixteen
    // digits because leading zeros are dropped, as std::hex does when a failing test prints a row.
    static const std::map<std::string, std::uint64_t> digests{
        {"Sans1Scale100", 0xee503d8772e810f1u},
        {"Sans2Scale100", 0xf64de2bfa3da05d1u},
        {"Sans3Scale100", 0x7681a57ff6250b89u},
        {"Sans4Scale100", 0x295b9d328c3a6129u},
        {"Sans5Scale100", 0x7f1a421edf986d81u},
        {"Sans6Scale100", 0xf0954d65f5fd0977u},
        {"Sans7Scale100", 0x5d5947ad5ca6c4f9u},
        {"Avec1Scale100", 0xee503d8772e810f1u},
        {"Avec2Scale100", 0x3b7371aa1406665bu},
        {"Avec3Scale100", 0xe42e8a5c1e3731bbu},
        {"Avec4Scale100", 0x1c5a8afd89817061u},
        {"Avec5Scale100", 0x363b384d15fc58e3u},
        {"Avec6Scale100", 0xf1d9d366f5e915c3u},
        {"Avec7Scale100", 0xe8253a35f3ee8b3fu},
        {"Sans1Scale125", 0xb1ea7234dfe4e53du},
        {"Sans2Scale125", 0xf6291aa989d8c40fu},
        {"Sans3Scale125", 0x5efec13d5415dbf3u},
        {"Sans4Scale125", 0x3046a484957e8a4du},
        {"Sans5Scale125", 0x3c03f3c99a43d513u},
        {"Sans6Scale125", 0x222fa2ae95d53be3u},
        {"Sans7Scale125", 0xa96616f2ac8bbc8bu},
        {"Avec1Scale125", 0xb1ea7234dfe4e53du},
        {"Avec2Scale125", 0x4b84845f4a50cc1fu},
        {"Avec3Scale125", 0xaf281d6a1ea58ddfu},
        {"Avec4Scale125", 0x6e1d14925ba98fcbu},
        {"Avec5Scale125", 0xa92dac344ae9bac3u},
        {"Avec6Scale125", 0xa3f05a92bcefb1bbu},
        {"Avec7Scale125", 0x6afe9376c03da029u},
        {"Sans1Scale150", 0x8308a41b3552c20du},
        {"Sans2Scale150", 0x1441c185e1925b5du},
        {"Sans3Scale150", 0x96720623fb6fb1b5u},
        {"Sans4Scale150", 0x10596fecc13ab75u},
        {"Sans5Scale150", 0xbef434ac92f78c0du},
        {"Sans6Scale150", 0x46602f5c0066f033u},
        {"Sans7Scale150", 0x6290132d613f087bu},
        {"Avec1Scale150", 0x8308a41b3552c20du},
        {"Avec2Scale150", 0xc21ef6f3a6ae3affu},
        {"Avec3Scale150", 0x7df66339ddc3a82fu},
        {"Avec4Scale150", 0x7b474cf9fc37cbf5u},
        {"Avec5Scale150", 0xa4e7c885c05687d5u},
        {"Avec6Scale150", 0x19e038225f7783b5u},
        {"Avec7Scale150", 0x50875029f94d6e35u},
        {"Sans1Scale200", 0xa2758ec791017f3du},
        {"Sans2Scale200", 0x36d462220410b4e9u},
        {"Sans3Scale200", 0x739eb6e105d43e31u},
        {"Sans4Scale200", 0xd0d3fc7137a2b131u},
        {"Sans5Scale200", 0xdf96d0af6c41ce01u},
        {"Sans6Scale200", 0xded374016b16f4f9u},
        {"Sans7Scale200", 0xec3e62a8d115ca41u},
        {"Avec1Scale200", 0xa2758ec791017f3du},
        {"Avec2Scale200", 0xe3f05e2995c5ef51u},
        {"Avec3Scale200", 0xb803801d0dbed915u},
        {"Avec4Scale200", 0x3728c7a045aea6e7u},
        {"Avec5Scale200", 0xbd95e57d4643e1efu},
        {"Avec6Scale200", 0xf3ff95dfdc151b57u},
        {"Avec7Scale200", 0xfdca3bcb38ba39u},
    };
    // A name not in the table gives 0 rather than an error, so a misspelt scene shows up as a
    // digest mismatch in the test that asked.
    const auto found = digests.find(scene);
    return found == digests.end() ? 0 : found->second;
}

} // namespace nivex::testing
