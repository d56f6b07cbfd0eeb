// SPDX-License-Identifier: GPL-3.0-or-later
// Operator controls: keys, rod, boron and turbine steps, switches, emergency shutdown.
#include <algorithm>

#include "console_core.h"
#include "console_texts.h"
#include "readout_table.h"
#include "tick_output.h"

namespace console {

namespace {

// The readout of a stepped quantity follows at once, with the text the next refresh records.
void ShowReadout(PanelModel& panel, const PlantModel& model, std::size_t readout) {
    const std::string text = runfile::ReadoutText(runfile::kReadouts[readout], model);
    // A text that ShowsZero accepts is stored through WithoutSign; any other is stored as built.
    panel.ReadoutText[readout] = ShowsZero(text) ? WithoutSign(text) : text;
}

}  // namespace

void ConsoleCore::SetEditText(EditField field, const std::string& text) {
    // While an exercise fixes the time step, edits are dropped.
    if (TimeStepLocked()) return;
    panel_.EditText[static_cast<std::size_t>(field)] = text;
}

void ConsoleCore::SetFineStep(int box, bool checked) {
    // Boxes 1..4 map to FineStep[0..3]: rods, boron, turbine line I, turbine line II; other
    // numbers are ignored.
    if (box >= 1 && box <= 4) panel_.FineStep[static_cast<std::size_t>(box - 1)] = checked;
}

bool ConsoleCore::FormKeyDown(int virtualKey) {
    // With no run active the key is not consumed and goes on to the window's controls.
    if (!run_.SimRunning) return false;
    switch (virtualKey) {
        case kVkEscape:
            BitBtn7Click();
            break;
        case kVkPageUp:
            SpBoronUpClick();
            break;
        case kVkPageDown:
            SpBoronDownClick();
            break;
        case kVkEnd:
            SpcontrolDownClick();
            break;
        case kVkHome:
            SpcontrolUpClick();
            break;
        // kVkF1 + 6 .. + 11 are F7 .. F12: turbine steps, then generator switches 7 and 8.
        case kVkF1 + 6:
            SBgozf1UpClick();
            break;
        case kVkF1 + 7:
            SBgozf1DownClick();
            break;
        case kVkF1 + 8:
            SBgozf2UpClick();
            break;
        case kVkF1 + 9:
            SBgozf2DownClick();
            break;
        case kVkF1 + 10:
            BiSwitch7Click();
            break;
        case kVkF1 + 11:
            BiSwitch8Click();
            break;
        default:
            // F1 .. F6 flip pump switches 1 .. 6; the empty senderDown makes BiSwitchClick toggle.
            if (virtualKey >= kVkF1 && virtualKey < kVkF1 + 6)
                BiSwitchClick(virtualKey - kVkF1 + 1, {});
            break;
    }
    return true;  // while running no control of the window receives a key
}

bool ConsoleCore::RefusedForPrimary(int noFlowText, int startingText, int steamText) {
    const TPlantState& p = model_.Plant;
    // The negated comparison also refuses when PrimaryFlow is NaN.
    if (!(p.PrimaryFlow > 0)) {
        // A pump switched on since the last step: its flow arrives with the next one.
        const bool starting = std::any_of(p.Pumps.begin(), p.Pumps.end(),
                                          [](const TEquipment& pump) { return pump.On; });
        host_.ShowMessage(CatalogueText(texts::kCaptionWarning),
                          CatalogueText(starting ? startingText : noFlowText));
        return true;
    }
    if (p.PrimarySteam > 0) {
        host_.ShowMessage(CatalogueText(texts::kCaptionWarning), CatalogueText(steamText));
        return true;
    }
    return false;
}

void ConsoleCore::SpcontrolUpClick() {
    // The exercise's refusal is checked before the primary-circuit checks; only rods out and boron
    // down get those checks.
    if (exercise_ && RefusedByExercise(exercise_->RodRefusal())) return;
    if (RefusedForPrimary(texts::kRodsNoFlow, texts::kRodsFlowStarting, texts::kRodsSteam)) return;
    double& rod = model_.Plant.ControlRod;
    // Coarse 0.01 or fine 0.001, clamped to 1: 0.995 plus a coarse step gives 1.0.
    rod += panel_.FineStep[0] ? 0.001 : 0.01;
    if (rod > 1.0) rod = 1.0;
    ShowReadout(panel_, model_, runfile::kControlRodReadout);
}

void ConsoleCore::SpcontrolDownClick() {
    if (exercise_ && RefusedByExercise(exercise_->RodRefusal())) return;
    double& rod = model_.Plant.ControlRod;
    rod -= panel_.FineStep[0] ? 0.001 : 0.01;
    if (rod < 0) rod = 0;
    ShowReadout(panel_, model_, runfile::kControlRodReadout);
}

void ConsoleCore::SpBoronUpClick() {
    if (exercise_ && RefusedByExercise(exercise_->BoronRefusal())) return;
    double& boron = model_.Plant.Boron;
    // Coarse 0.005 or fine 0.0005, clamped to 1.
    boron += panel_.FineStep[1] ? 0.0005 : 0.005;
    if (boron > 1.0) boron = 1.0;
    ShowReadout(panel_, model_, runfile::kBoronReadout);
}

void ConsoleCore::SpBoronDownClick() {
    if (exercise_ && RefusedByExercise(exercise_->BoronRefusal())) return;
    if (RefusedForPrimary(texts::kBoronNoFlow, texts::kBoronFlowStarting, texts::kBoronSteam))
        return;
    double& boron = model_.Plant.Boron;
    boron -= panel_.FineStep[1] ? 0.0005 : 0.005;
    if (boron < 0) boron = 0;
    ShowReadout(panel_, model_, runfile::kBoronReadout);
}

namespace {

// One step of turbine line 0 or 1 (direction +1 or -1): coarse 5 kg/s, fine 0.5 kg/s, clamped to
// 0..Nominal; the line's readout follows.
void StepTurbine(PlantModel& model, PanelModel& panel, std::size_t line, double direction) {
    TEquipment& turbine = model.Plant.Turbines[line];
    turbine.Value += direction * (panel.FineStep[2 + line] ? 0.5 : 5);
    if (turbine.Value > turbine.Nominal) turbine.Value = turbine.Nominal;
    if (turbine.Value < 0) turbine.Value = 0;
    ShowReadout(panel, model, runfile::kTurbineFlowReadouts[line]);
}

}  // namespace

void ConsoleCore::SBgozf1UpClick() {
    if (exercise_ && RefusedByExercise(exercise_->TurbineRefusal(1))) return;
    StepTurbine(model_, panel_, 0, +1);
}
void ConsoleCore::SBgozf1DownClick() {
    if (exercise_ && RefusedByExercise(exercise_->TurbineRefusal(1))) return;
    StepTurbine(model_, panel_, 0, -1);
}
void ConsoleCore::SBgozf2UpClick() {
    if (exercise_ && RefusedByExercise(exercise_->TurbineRefusal(2))) return;
    StepTurbine(model_, panel_, 1, +1);
}
void ConsoleCore::SBgozf2DownClick() {
    if (exercise_ && RefusedByExercise(exercise_->TurbineRefusal(2))) return;
    StepTurbine(model_, panel_, 1, -1);
}

void ConsoleCore::BiSwitchClick(int index, std::optional<bool> senderDown) {
    // Out-of-range indexes are ignored.
    if (index < 1 || index > 8) return;
    bool& down = panel_.SwitchDown[static_cast<std::size_t>(index - 1)];
    // Switches 7 and 8 are generators; 1 to 6 are pumps.
    const bool generator = index > 6;
    // A generator switch cannot go down while no run is active.
    if (generator && !run_.SimRunning)
        down = false;
    else
        down = senderDown ? *senderDown : !down;
    // A tripped pump does not come back on.
    if (!generator && down && exercise_ && RefusedByExercise(exercise_->PumpOnRefusal(index)))
        down = false;
    // Generator switches 7 and 8 map to Generators[0] and [1].
    if (generator)
        model_.Plant.Generators[static_cast<std::size_t>(index - 7)].On = down;
    else
        model_.Plant.Pumps[static_cast<std::size_t>(index - 1)].On = down;
}

void ConsoleCore::BitBtn7Click() {
    TPlantState& p = model_.Plant;
    // Rods fully in and boron full, with no exercise or primary-circuit check.
    p.ControlRod = 0.0;
    p.Boron = 1.0;
    if (exercise_) exercise_->EmergencyShutdownPressed();
    p.ReactorMessages.push_back(CatalogueText(texts::kEmergencyShutdown));
    // The message reaches Memo1 and the record now, then the record is flushed and saved, without
    // waiting for the next tick.
    PostMessages(p.ReactorMessages);
    FlushRecord();
    AutoSaveAfterRecord();
}

}  // namespace console
