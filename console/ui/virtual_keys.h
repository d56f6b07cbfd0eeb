// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt key codes to the virtual-key codes the console's key handler works with.

// The virtual-key code of a Qt key (Qt::Key), or 0 for a key without one. Modifiers are not part
// of the code: Shift+F1 gives the code of F1.
int VirtualKeyOf(int qtKey);
