// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as an exercise file. A refusal names a line of the input; what is accepted
// keeps its promises: malfunctions in time order with their units in range, finite numbers,
// objectives whose recorded words read back the same, texts only in a known other language.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "exercise_file.h"
#include "objective_sentence.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    console::Exercise exercise;
    const auto error = console::ParseExercise(in, exercise);
    if (error) {
        if (error->line < 0 || static_cast<std::size_t>(error->line) > size + 1) __builtin_trap();
        return 0;
    }
    if (exercise.title.empty() || exercise.initialState.empty()) __builtin_trap();
    double previous = 0;
    for (const console::Malfunction& m : exercise.malfunctions) {
        if (!(m.at >= previous) || m.unit < 0 || m.unit > 6 || !std::isfinite(m.value))
            __builtin_trap();
        if (m.duration && !(*m.duration > 0)) __builtin_trap();
        previous = m.at;
    }
    for (const console::Objective& o : exercise.objectives) {
        if (o.text.empty() || !std::isfinite(o.limit) || !(o.from >= 0)) __builtin_trap();
        // The recorded words read back as the same objective, so the evaluator says it alike.
        const auto recorded = runfile::ObjectiveFromText(o.text);
        if (!recorded || recorded->kind != o.kind || recorded->quantity != o.quantity ||
            recorded->limit != o.limit || recorded->from != o.from)
            __builtin_trap();
        if (runfile::ObjectiveSentence(o).empty()) __builtin_trap();
    }
    // Texts in another language: a known one, a title never empty.
    for (const auto& [code, title] : exercise.titles)
        if (code != "en" || title.empty()) __builtin_trap();
    for (const auto& entry : exercise.descriptions)
        if (entry.first != "en") __builtin_trap();
    return 0;
}
