// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a click on a readout, its caption, unit, lamp or panel leads: a page of one of the two
// plant information dialogs.
#include <optional>
#include <string_view>
#include <vector>

enum class InfoDialog { Primary, SteamCycle };  // TPrimaryDlg, TSzekkor

struct InfoPage {
    InfoDialog dialog;
    int page;  // TPrimaryDlg: sheet 0..3 of PageControl1; TSzekkor: tab 0..3 of TabSet
    friend bool operator==(const InfoPage&, const InfoPage&) = default;
};

inline constexpr InfoPage kReactorVessel{InfoDialog::Primary, 0};
inline constexpr InfoPage kMainPump{InfoDialog::Primary, 1};
inline constexpr InfoPage kActiveCore{InfoDialog::Primary, 2};
inline constexpr InfoPage kFuel{InfoDialog::Primary, 3};
inline constexpr InfoPage kSteamGenerator{InfoDialog::SteamCycle, 0};
inline constexpr InfoPage kSteamTurbine{InfoDialog::SteamCycle, 1};
inline constexpr InfoPage kGenerator{InfoDialog::SteamCycle, 2};
inline constexpr InfoPage kMachineHall{InfoDialog::SteamCycle, 3};

struct ReadoutLink {
    std::string_view control;  // objectName in the main window
    InfoPage page;
};

// Every control of the main window that opens an information page when clicked.
const std::vector<ReadoutLink>& ReadoutLinks();

// The page a click on the named control opens; empty for controls without a link.
std::optional<InfoPage> LinkedPage(std::string_view control);
