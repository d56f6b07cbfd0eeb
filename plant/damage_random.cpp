// SPDX-License-Identifier: GPL-3.0-or-later
#include "plant_model.h"

double DamageRandom::Next() {
    s = s * 134775813u + 1u;  // unsigned arithmetic wraps modulo 2^32
    return s / 4294967296.0;
}
