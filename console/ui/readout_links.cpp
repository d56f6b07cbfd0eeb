// SPDX-License-Identifier: GPL-3.0-or-later
#include "readout_links.h"

const std::vector<ReadoutLink>& ReadoutLinks() {
    static const std::vector<ReadoutLink> links = {
        // Reactor vessel: the primary panel, its heading, the rod and boron arrow panel.
        {"Panel1", kReactorVessel},
        {"Label1", kReactorVessel},
        {"Panel9", kReactorVessel},
        // Active core: rod, boron and thermal power rows, the arrow legends.
        {"Label2", kActiveCore},
        {"Lcontrol", kActiveCore},
        {"Label4", kActiveCore},
        {"LBoron", kActiveCore},
        {"Label21", kActiveCore},  // "Home"
        {"Label22", kActiveCore},  // "End"
        {"Label24", kActiveCore},  // "PgUp"
        {"Label25", kActiveCore},  // "PgDown"
        {"Label7", kActiveCore},
        {"Lteljesit", kActiveCore},
        {"Label11", kActiveCore},  // "MW"
        {"LEDHotelj", kActiveCore},
        {"Label67", kActiveCore},
        // Fuel: fuel and xenon rows.
        {"Label5", kFuel},
        {"Luran", kFuel},
        {"Label13", kFuel},  // "%"
        {"LEDuran", kFuel},
        {"Label6", kFuel},
        {"Lxenon", kFuel},
        {"LEDXenon", kFuel},
        {"Label68", kFuel},
        // Main circulation pump: inlet temperature down to steam content, the pump switch panel's
        // heading and legends, and the generator switch legends.
        {"Label23", kMainPump},
        {"Lbehom", kMainPump},
        {"Label14", kMainPump},
        {"LEDBeHo", kMainPump},
        {"Label74", kMainPump},
        {"Label28", kMainPump},
        {"Lkihom", kMainPump},
        {"Label15", kMainPump},
        {"LEDKiHo", kMainPump},
        {"Label75", kMainPump},
        {"Label3", kMainPump},
        {"LDeltaT", kMainPump},
        {"Label16", kMainPump},
        {"LEDDeltaT", kMainPump},
        {"Label76", kMainPump},
        {"Label29", kMainPump},
        {"Lkiho", kMainPump},
        {"Label17", kMainPump},
        {"LEDkitelj", kMainPump},
        {"Label10", kMainPump},
        {"Lvizforg", kMainPump},
        {"Label18", kMainPump},
        {"LEDVizforg", kMainPump},
        {"Label8", kMainPump},
        {"Label20", kMainPump},
        {"Label19", kMainPump},
        {"Label77", kMainPump},
        {"Label12", kMainPump},
        {"Label26", kMainPump},  // "F1"
        {"Label27", kMainPump},
        {"Label31", kMainPump},
        {"Label32", kMainPump},
        {"Label33", kMainPump},
        {"Label38", kMainPump},  // "F6"
        {"Label69", kMainPump},  // "F11"
        {"Label70", kMainPump},  // "F12"
        // Steam generator: secondary inlet and outlet temperature, steam content.
        {"Label30", kSteamGenerator},
        {"LSbehom", kSteamGenerator},
        {"LSKihom", kSteamGenerator},
        {"Label34", kSteamGenerator},
        {"Label35", kSteamGenerator},
        {"LSGoz", kSteamGenerator},
        // Steam turbine: the two turbine line flows.
        {"Label37", kSteamTurbine},
        {"Label39", kSteamTurbine},
        {"LSGozt1", kSteamTurbine},
        {"LSGozt2", kSteamTurbine},
        // Generator: both generator rows, the electrical and simulation panels' headings.
        {"Label71", kGenerator},
        {"Label72", kGenerator},
        {"LGen1", kGenerator},
        {"LGen2", kGenerator},
        {"Label62", kGenerator},
        {"Label73", kGenerator},  // "MW"
        {"Label78", kGenerator},  // "MW"
        {"LedGen1", kGenerator},
        {"LedGen2", kGenerator},
        {"Label87", kGenerator},
        {"Label88", kGenerator},
        {"Label91", kGenerator},
        // Machine hall: secondary and electrical panel backgrounds, the whole tertiary panel, the
        // electrical totals, the simulation data panel's background.
        {"Panel2", kMachineHall},
        {"Panel4", kMachineHall},
        {"Panel3", kMachineHall},
        {"Label49", kMachineHall},
        {"Label50", kMachineHall},
        {"LTBehom", kMachineHall},
        {"Label59", kMachineHall},
        {"LEDTBehom", kMachineHall},
        {"Label51", kMachineHall},
        {"LTKihom", kMachineHall},
        {"Label60", kMachineHall},
        {"LedTKihom", kMachineHall},
        {"Label84", kMachineHall},
        {"Label52", kMachineHall},
        {"LTVizforg", kMachineHall},
        {"Label61", kMachineHall},
        {"LEDTVizforg", kMachineHall},
        {"Label53", kMachineHall},
        {"LTKitelj", kMachineHall},
        {"Label65", kMachineHall},
        {"LEDTKitelj", kMachineHall},
        {"Label86", kMachineHall},
        {"Label63", kMachineHall},
        {"LETelj", kMachineHall},
        {"Label79", kMachineHall},
        {"LEDEtelj", kMachineHall},
        {"Label89", kMachineHall},
        {"Label64", kMachineHall},
        {"LHatasfok", kMachineHall},
        {"Label80", kMachineHall},
        {"Label40", kMachineHall},
        {"Losszenerg", kMachineHall},
        {"Label81", kMachineHall},
        {"Panel11", kMachineHall},
    };
    return links;
}

std::optional<InfoPage> LinkedPage(std::string_view control) {
    for (const ReadoutLink& link : ReadoutLinks())
        if (link.control == control) return link.page;
    return std::nullopt;
}
