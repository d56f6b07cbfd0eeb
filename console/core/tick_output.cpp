// SPDX-License-Identifier: GPL-3.0-or-later
// The tick record and the panel texts of one tick, from the model alone.
#include "tick_output.h"

#include "catalogue.h"
#include "console_texts.h"
#include "readout_table.h"
#include "run_file_format.h"
#include "run_file_writer.h"

namespace console {

namespace {

std::string SoundFileFor(int status) {
    if (status == 0) return "Start.Wav";
    if (status == 1) return "Utalap.wav";
    return "Mus.wav";
}

// The easy level pauses at every warning and shutdown, the advanced one at a shutdown only.
TickPause PauseFor(const TPlantState& p) {
    if (p.Level == 0 && p.Status != 0)
        return {p.Status == 1 ? texts::kLevelWarning : texts::kLevelShutdown, false};
    if (p.Level == 1 && p.Status == 2) return {texts::kLevelShutdown, true};
    return {};
}

// Separator, time line and messages of the record; clock and messages of the panel.
void BuildMessages(const PlantModel& m, TickOutput& tick) {
    const TPlantState& p = m.Plant;
    std::vector<std::string>& head = tick.record.head;
    std::vector<std::string>& memo = tick.panel.memo;

    const double demand = m.Target.Goal.Generators[0].Value + m.Target.Goal.Generators[1].Value;
    const bool demandShown = demand > 0;
    const auto days = static_cast<long long>(m.ElapsedTime / 86400);
    const auto hours = static_cast<long long>(m.ElapsedTime / 3600) % 24;
    const std::string demandCaption = demandShown ? CatalogueText(texts::kDemand) : std::string();
    head.emplace_back(runfile::kSeparatorLine);
    head.push_back(runfile::TimeLine(m.ElapsedTime, demand, demandCaption));

    std::string clock = std::to_string(days) + " " + CatalogueText(texts::kDays) + " " +
                        std::to_string(hours) + " " + CatalogueText(texts::kHours) + " ";
    tick.panel.id1Caption = CatalogueText(texts::kClock) + ": " + clock;
    if (demandShown) clock += " " + demandCaption + ": " + runfile::FormatGeneral(demand) + " MW";
    memo.push_back(clock);

    for (const MessageList* list : MessageListsInPostingOrder(p)) {
        for (const std::string& text : *list) {
            const std::string shown =
                text == kCampaignEndText ? CatalogueText(texts::kCampaignEnd) : text;
            head.push_back(runfile::MessageLine(shown));
            memo.push_back(shown);
        }
    }
    // A warning on the screen only.
    if (p.PrimaryFlow == 0 && demandShown) memo.push_back(CatalogueText(texts::kNoPrimaryFlow));
}

// Value lines, readouts and lamps, from the readout table.
void BuildReadouts(const PlantModel& m, TickOutput& tick) {
    for (std::size_t i = 0; i < kReadoutCount; ++i) {
        const runfile::Readout& readout = runfile::kReadouts[i];
        const std::string text = runfile::ReadoutText(readout, m);
        tick.record.values[i] = runfile::ValueLine(i, text);
        const bool zero = ShowsZero(text);
        tick.panel.readoutText[i] = zero ? WithoutSign(text) : text;
        if (readout.lampRule != nullptr) {
            // A reading shown as zero lights its lamp as zero, whatever sign or trace of a
            // rounding the number under it has.
            const runfile::LampRule lamp = readout.lampRule(m, zero ? 0.0 : readout.value(m));
            tick.panel.lampColor[i] = LedColor(lamp.red, lamp.yellow, lamp.green, lamp.value);
        }
    }
}

}  // namespace

bool ShowsZero(const std::string& text) {
    return text.find_first_of("0123456789") != std::string::npos &&
           text.find_first_of("123456789") == std::string::npos;
}

std::string WithoutSign(const std::string& text) {
    std::string shown = text;
    const std::size_t first = shown.find_first_not_of(' ');
    if (first != std::string::npos && shown[first] == '-') shown[first] = ' ';
    return shown;
}

Rgb LedColor(double red, double yellow, double green, double value) {
    Rgb colour = kBlue;
    if (value > green) colour = kLime;
    if (value > yellow) colour = kYellow;
    if (value > red) colour = kRed;
    return colour;
}

TickOutput BuildTickOutput(const PlantModel& model) {
    const TPlantState& p = model.Plant;
    TickOutput tick;
    BuildMessages(model, tick);
    tick.soundFile = SoundFileFor(p.Status);
    tick.pause = PauseFor(p);
    if (tick.pause.advanced) tick.record.stopNotice = CatalogueText(texts::kStopNotice);
    BuildReadouts(model, tick);

    TickPanel& panel = tick.panel;
    panel.levelTicked = {p.Level == 0, p.Level == 1, p.Level == 2};
    for (std::size_t i = 0; i < 6; ++i) panel.switchDown[i] = p.Pumps[i].On;
    for (std::size_t i = 0; i < 2; ++i) panel.switchDown[6 + i] = p.Generators[i].On;
    for (std::size_t i = 0; i < kPenaltyCount; ++i)
        panel.penaltyText[i] = std::to_string(p.Penalties[i]) + " ";
    panel.rodsOutOrBoronLow = p.ControlRod != 0 || p.Boron != 1;
    return tick;
}

}  // namespace console
