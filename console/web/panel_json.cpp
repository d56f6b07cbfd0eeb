// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_json.h"

#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "json_text.h"

namespace console {

namespace {

// Writes one JSON object into the string it is given. The constructor opens the brace and the
// destructor closes it, so the object ends when the writer leaves its scope. first_ puts commas
// only between members.
class ObjectWriter {
  public:
    explicit ObjectWriter(std::string& json) : json_(json) { json_ += '{'; }
    ~ObjectWriter() { json_ += '}'; }
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    // value must already be JSON text; only the key is quoted here.
    void Raw(std::string_view key, const std::string& value) {
        if (!first_) json_ += ',';
        first_ = false;
        json_ += JsonString(key);
        json_ += ':';
        json_ += value;
    }
    void Bool(std::string_view key, bool value) { Raw(key, value ? "true" : "false"); }
    void Text(std::string_view key, std::string_view value) { Raw(key, JsonString(value)); }

  private:
    std::string& json_;
    bool first_ = true;
};

std::string Colour(Rgb colour) {
    char text[8];
    // For example, r=255, g=128, b=0 give "#ff8000". The 8 bytes hold the 7 characters plus the
    // terminating NUL.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    return text;
}

std::string Numbered(std::string_view stem, std::size_t index) {
    // Names count from one, so index 0 gives, for example, "Edit1".
    return std::string(stem) + std::to_string(index + 1);
}

}  // namespace

std::string PanelJson(const PanelModel& panel) {
    std::string json;
    {
        ObjectWriter root(json);
        std::string part;
        {
            // Each sub-object is written into part and closed when its writer's block ends. It is
            // then handed to root, and std::exchange leaves part empty for the next one.
            ObjectWriter texts(part);
            for (std::size_t i = 0; i < kReadoutCount; ++i) {
                const std::string_view label = runfile::kReadouts[i].label;
                // Readouts with no label or with empty text are left out of "texts".
                if (!label.empty() && !panel.ReadoutText[i].empty())
                    texts.Text(label, panel.ReadoutText[i]);
            }
            for (std::size_t i = 0; i < kPenaltyCount; ++i)
                if (!panel.PenaltyText[i].empty())
                    texts.Text(kPenaltyLabels[i], panel.PenaltyText[i]);
        }
        root.Raw("texts", std::exchange(part, {}));
        {
            ObjectWriter lamps(part);
            for (std::size_t i = 0; i < kReadoutCount; ++i) {
                const std::string_view lamp = runfile::kReadouts[i].lamp;
                // Only readouts that have a lamp name get an entry, as a "#rrggbb" colour string.
                if (!lamp.empty()) lamps.Text(lamp, Colour(panel.LampColor[i]));
            }
        }
        root.Raw("lamps", std::exchange(part, {}));
        {
            ObjectWriter switches(part);
            // There is one entry per switch, named from BiSwitch1 upward.
            for (std::size_t i = 0; i < panel.SwitchDown.size(); ++i)
                switches.Bool(Numbered("BiSwitch", i), panel.SwitchDown[i]);
        }
        root.Raw("switches", std::exchange(part, {}));
        {
            ObjectWriter visible(part);
            visible.Bool("Panel6", panel.Panel6Visible);
            visible.Bool("Panel7", panel.Panel7Visible);
            visible.Bool("Panel8", panel.Panel8Visible);
            visible.Bool("Panel9", panel.Panel9Visible);
            visible.Bool("Panel10", panel.Panel10Visible);
            visible.Bool("BitBtn7", panel.BitBtn7Visible);
            visible.Bool("Button1", panel.Button1Visible);
            for (std::size_t i = 0; i < panel.EditVisible.size(); ++i)
                visible.Bool(Numbered("Edit", i), panel.EditVisible[i]);
        }
        root.Raw("visible", std::exchange(part, {}));
        {
            ObjectWriter enabled(part);
            enabled.Bool("Uj1", panel.Uj1Enabled);
            enabled.Bool("Folytasd1", panel.Folytasd1Enabled);
            enabled.Bool("Stop1", panel.Stop1Enabled);
            enabled.Bool("Vege1", panel.Vege1Enabled);
            enabled.Bool("CheckBox5", panel.CheckBox5Enabled);
            enabled.Bool("BiSwitch7", panel.BiSwitch7Enabled);
            enabled.Bool("BiSwitch8", panel.BiSwitch8Enabled);
            for (std::size_t i = 0; i < panel.EditEnabled.size(); ++i)
                enabled.Bool(Numbered("Edit", i), panel.EditEnabled[i]);
        }
        root.Raw("enabled", std::exchange(part, {}));
        {
            ObjectWriter checked(part);
            checked.Bool("CheckBox5", panel.CheckBox5Checked);
            // The FineStep flags become CheckBox1 onward, after the single CheckBox5 entry above.
            for (std::size_t i = 0; i < panel.FineStep.size(); ++i)
                checked.Bool(Numbered("CheckBox", i), panel.FineStep[i]);
            checked.Bool("Knny1", panel.LevelTicked[0]);
            checked.Bool("Halad1", panel.LevelTicked[1]);
            checked.Bool("Profi1", panel.LevelTicked[2]);
        }
        root.Raw("checked", std::exchange(part, {}));
        {
            ObjectWriter fields(part);
            for (std::size_t i = 0; i < panel.EditText.size(); ++i)
                fields.Text(Numbered("Edit", i), panel.EditText[i]);
        }
        root.Raw("fields", std::exchange(part, {}));
        // The memo is a JSON array built by hand: a size above 1 means something already follows
        // "[", so a comma is needed.
        std::string memo = "[";
        for (const std::string& line : panel.Memo1Lines) {
            if (memo.size() > 1) memo += ',';
            memo += JsonString(line);
        }
        root.Raw("memo", memo + "]");
        // The clock caption is the last member, and root's closing brace follows it when the block
        // ends.
        root.Text("clock", panel.Id1Caption);
    }
    return json;
}

}  // namespace console
