// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel model as JSON for the page, keyed by the form's object names (the page's element
// ids):
//   {"texts":{"Lteljesit":"1375.00","Label67":"3 ",...},   readouts and penalty labels set so far
//    "lamps":{"LEDHotelj":"#00ff00",...},
//    "switches":{"BiSwitch1":false,...},                    down (on) states
//    "visible":{"Panel6":true,...,"Edit4":false},
//    "enabled":{"Uj1":true,...,"Edit1":true,...},
//    "checked":{"CheckBox5":true,"CheckBox1":false,...,"Knny1":false,...},
//    "fields":{"Edit1":"0",...},
//    "memo":["..."],                                         Memo1, one entry per line
//    "clock":"..."}                                          Id1's caption; "" until the first tick
#include <string>

#include "panel_model.h"

namespace console {

std::string PanelJson(const PanelModel& panel);

}  // namespace console
