// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A catalogue text as the Qt windows of both programs show it.
#include <QString>

#include "catalogue.h"

inline QString QCatalogueText(int n) {
    return QString::fromStdString(CatalogueText(n));
}
