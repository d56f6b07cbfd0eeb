// SPDX-License-Identifier: GPL-3.0-or-later
// End of use: the close request, the end block of the run file and the score.
#include <cmath>

#include "console_core.h"
#include "console_texts.h"
#include "run_file_format.h"

namespace console {

namespace {

bool SafelyShutDown(const TPlantState& p) {
    for (const TEquipment& pump : p.Pumps)
        if (pump.On) return false;
    for (const TEquipment& turbine : p.Turbines)
        if (turbine.Value != 0) return false;
    for (const TEquipment& generator : p.Generators)
        if (generator.On) return false;
    return p.T1 < 100 && p.T2 < 100;
}

// Whole GWh delivered, truncated toward zero.
long long EnergyTerm(double producedMWh) {
    const double gwh = std::trunc(producedMWh / 1000);
    if (!(std::fabs(gwh) < 9e18)) return 0;
    return static_cast<long long>(gwh);
}

}  // namespace

void ConsoleCore::Vege1Click() {
    host_.RequestClose();
}

// The steps: the stopped layout drawn, [question 17], question 11, FinishEnd. A No ends the
// procedure where it stands; the loop of a run that was ticking ends after it either way.
bool ConsoleCore::FormCloseQuery() {
    ended_ = false;
    SetRunMode(false);
    host_.Repaint();  // the questions stand over the stopped layout, not the running one
    const bool safe = SafelyShutDown(model_.Plant);
    const auto confirmEnd = [this, safe] {
        Ask(texts::kCaptionWarning, texts::kConfirmEnd, [this, safe](bool yes) {
            if (yes) FinishEnd(safe);
            EndLoopIfStopped();
        });
    };
    if (safe) {
        confirmEnd();
    } else {
        Ask(texts::kCaptionWarning, texts::kNotShutDown, [this, confirmEnd](bool yes) {
            if (yes) return confirmEnd();
            EndLoopIfStopped();
        });
    }
    return ended_;
}

void ConsoleCore::FinishEnd(bool safe) {
    const TPlantState& p = model_.Plant;
    if (!safe) RecordLine(runfile::ShutdownWarningLine(CatalogueText(texts::kNotShutDown)));
    CloseTargetFile();
    long long penaltySum = 0;
    for (std::size_t i = 0; i < kPenaltyCount; ++i) {
        penaltySum += p.Penalties[i];
        if (p.Penalties[i] != 0) RecordLine(runfile::PenaltyLine(i, p.Penalties[i]));
    }
    const long long energy = EnergyTerm(model_.ProducedEnergy);
    const long long score = energy - 10 * penaltySum;
    std::string scoreText = CatalogueText(texts::kTotalScore) + std::to_string(score);
    if (run_.Recording && writer_.IsOpen()) {
        RecordLine(runfile::EnergyLine(energy));
        RecordLine(runfile::ScoreLine(score));
    }
    RecordObjectives(score, safe, scoreText);
    if (run_.Recording && writer_.IsOpen()) {
        FlushRecord();
        writer_.Close();
    }
    ended_ = true;
    host_.ShowMessage(CatalogueText(texts::kCaptionResult), scoreText);
}

}  // namespace console
