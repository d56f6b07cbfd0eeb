// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An objective in plain words from the catalogue ("A villamos teljesítmény 6 óra elteltével
// legalább 420 MW", "Nincs vészleállítás"), for the console's exercise window and end box and the
// evaluator's log alike.
#include <string>
#include <string_view>
#include <vector>

#include "objective_words.h"

namespace runfile {

// The catalogue text n with %1, %2, ... replaced by the values in order.
std::string FilledText(int n, const std::vector<std::string>& values);

// The objective as a sentence in the catalogue's language.
std::string ObjectiveSentence(const ObjectiveWords& objective);

// The objective recorded as text (its words): its sentence, or the text itself when it is no
// objective this version knows.
std::string ObjectiveSentence(std::string_view recordedText);

// A value of quantity (T1 ... Q3) with one decimal and its unit: "312.4 °C", "395.0 MW".
std::string QuantityValueText(std::string_view quantity, double value);

// A time in whole days and hours: "1 nap 6 óra" (texts 110, 111).
std::string DaysHoursText(double seconds);

}  // namespace runfile
