// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Snapshot tests: every visited field as exact bytes, and records filled with distinct values.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <string>

#include "session_snapshot.h"
#include "snapshot_fields.h"

namespace console_test {

// The bits of a double (Emscripten's libc++ has no std::bit_cast).
inline std::uint64_t DoubleBits(double value) {
    // memcpy copies the object representation into an integer, so the result is the IEEE 754
    // pattern: 1.0 gives 0x3ff0000000000000. The copy size is sizeof bits, which assumes an 8-byte
    // double.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Key -> the field's value in an exact text form (doubles by their bits).
class FieldDump {
  public:
    // Ordered by key, so two dumps compare equal with EXPECT_EQ only when they hold the same keys
    // with the same text. A key that is visited twice keeps its last value.
    std::map<std::string, std::string> fields;

    void operator()(const std::string& key, double value) {
        char bits[32];
        // Sixteen hex digits of the bits tell apart what == on doubles would not: -0.0 becomes
        // 8000000000000000 and 0.0 becomes 0000000000000000, and NaNs of either sign stay
        // distinct. The 32-byte buffer holds the 16 digits and the terminator.
        std::snprintf(bits, sizeof bits, "%016llx",
                      static_cast<unsigned long long>(DoubleBits(value)));
        fields[key] = bits;
    }
    void operator()(const std::string& key, bool value) {
        fields[key].assign(1, value ? 'y' : 'n');
    }
    void operator()(const std::string& key, std::int32_t value) {
        fields[key] = std::to_string(value);
    }
    void operator()(const std::string& key, std::uint32_t value) {
        fields[key] = std::to_string(value);
    }
    void operator()(const std::string& key, std::uint64_t value) {
        fields[key] = std::to_string(value);
    }
    void operator()(const std::string& key, const std::string& value) { fields[key] = value; }
    void operator()(const std::string& key, const MessageList& list) {
        // The count comes first so that an empty list ("0") differs from a list holding one empty
        // string ("1|").
        std::string all = std::to_string(list.size());
        for (const std::string& item : list) all += "|" + item;
        fields[key] = all;
    }
    void operator()(const std::string& key, const console::Rgb& c) {
        fields[key] = std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
    void operator()(const std::string& key, const decltype(TTargetRecord::Header)& header) {
        // The header bytes are copied as they are, zero bytes included, because std::string keeps
        // them.
        fields[key] = std::string(header.begin(), header.end());
    }
};

inline std::map<std::string, std::string> DumpModel(const PlantModel& m) {
    FieldDump dump;
    // The "Plant." prefix only has to match between the two dumps being compared. The layout test
    // passes "" instead.
    console::VisitPlantState(dump, "Plant.", m.Plant);
    console::VisitTarget(dump, m.Target);
    console::VisitModelGlobals(dump, m);
    return dump.fields;
}

inline std::map<std::string, std::string> DumpPanel(const console::PanelModel& panel) {
    FieldDump dump;
    console::VisitPanel(dump, panel);
    return dump.fields;
}

inline std::map<std::string, std::string> DumpRun(const console::RunControl& run) {
    FieldDump dump;
    console::VisitRunControl(dump, run);
    return dump.fields;
}

// Gives every field a value of its own, awkward ones included (NaN, -0, infinities, quotes,
// line breaks, multi-byte text).
class FieldFiller {
  public:
    void operator()(const std::string&, double& value) {
        static const double kSpecial[] = {
            std::numeric_limits<double>::quiet_NaN(),  -0.0,
            std::numeric_limits<double>::infinity(),   -std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::denorm_min(), 0.1};
        const int n = Next();
        // Every 7th counter value takes the next special value, cycling through the six: n=7 gives
        // -0.0, n=14 gives infinity and n=42 gives NaN. Any other n gives n + 1/3, so n=3 gives
        // 3.333….
        value = n % 7 == 0 ? kSpecial[(n / 7) % 6] : n + 1.0 / 3.0;
    }
    void operator()(const std::string&, bool& value) { value = Next() % 2 == 0; }
    // The value is negative and different for each field.
    void operator()(const std::string&, std::int32_t& value) { value = -Next(); }
    void operator()(const std::string&, std::uint32_t& value) {
        // The value is above INT32_MAX, so it only reads back if the field is kept unsigned.
        value = 4000000000U - static_cast<std::uint32_t>(Next());
    }
    void operator()(const std::string&, std::uint64_t& value) {
        // 18e18 + n lies above INT64_MAX (about 9.22e18) and below UINT64_MAX (about 1.84e19).
        value = 18000000000000000000ULL + static_cast<std::uint64_t>(Next());
    }
    void operator()(const std::string&, std::string& value) {
        // Blanks at both ends, a quote, a backslash, a newline, a tab and a non-ASCII letter all
        // have to survive quoting.
        value = " v";
        value += std::to_string(Next());
        value += " \"Ő\"\\\n\t ";
    }
    void operator()(const std::string& key, MessageList& list) {
        list.clear();
        // The list gets 0, 1 or 2 items, so some lists end up empty.
        const int n = Next() % 3;
        for (int i = 0; i < n; ++i) list.push_back(key + " #" + std::to_string(i) + " ű");
    }
    void operator()(const std::string&, console::Rgb& c) {
        const int n = Next();
        // The uint8_t casts wrap modulo 256: n=100 gives (100, 44, 155).
        c = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n * 3),
             static_cast<std::uint8_t>(255 - n)};
    }
    void operator()(const std::string&, decltype(TTargetRecord::Header)& header) {
        for (std::size_t i = 0; i < header.size(); ++i)
            header[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(Next()));
    }

  private:
    // The counter is shared by every field that one filler visits, so the visiting order fixes
    // each value. Pre-increment makes the first value 1.
    int Next() { return ++counter_; }
    int counter_ = 0;
};

// A snapshot whose every field differs from its neighbours and from the defaults.
inline console::SessionSnapshot FilledSnapshot() {
    console::SessionSnapshot s;
    FieldFiller fill;
    // Panel, run control, plant, target and globals are filled in this order, drawing on one
    // counter.
    console::VisitPanel(fill, s.Panel);
    console::VisitRunControl(fill, s.Run);
    console::VisitPlantState(fill, "", s.Model.Plant);
    console::VisitTarget(fill, s.Model.Target);
    console::VisitModelGlobals(fill, s.Model);
    s.Run.TickIntervalMs = 500;  // one of the intervals the console takes
    // Values with a physical range (snapshot_ranges.h) inside it, still each of its own.
    TPlantState& p = s.Model.Plant;
    // These overwrite filled values that could be NaN, infinite or huge, which the reader refuses
    // for ranged fields. Each replacement is still distinct and inside its range, for example
    // ControlRod 0.375.
    p.TimeStep = 21600.25;
    p.SubStep = 216.0025;
    p.ControlRod = 0.375;
    p.Boron = 0.0625;
    p.Level = 2;
    p.Status = 1;
    for (std::size_t i = 0; i < p.Penalties.size(); ++i)
        p.Penalties[i] = static_cast<std::int32_t>(3 * i + 1);
    s.Model.ElapsedTime = 86400.5 * 7;
    s.Model.ProducedEnergy = 12345.678;
    s.Model.PrevBoron = 0.125;
    s.Model.PrevControlRod = 0.25;
    s.Info.Operator = "Kovács \"Anna\"";
    s.Info.Saved = "2030-01-02T03:04:05Z";
    s.Info.RunFile = "Kov_zav001.dat";
    s.Info.RunFileSize = 123456789;
    // The high bit is set, so this value lies beyond INT64_MAX.
    s.Info.RunFileTailHash = 0xfedcba9876543210ULL;
    return s;
}

}  // namespace console_test
