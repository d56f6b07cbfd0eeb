// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared set-up of the evaluator window tests: the test catalogue, fixtures, recorded boxes.
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "catalogue.h"
#include "main_window.h"
#include "message_boxes.h"

namespace evaluitest {

inline const bool kCatalogueInstalled = [] {
    UseCatalogueFile(std::string(ATOM_TEST_DATA_DIR) + "/evaluator/catalogue.ini");
    return true;
}();

// Puts the shipped catalogue in place of the test catalogue for as long as it lives.
struct ShippedCatalogue {
    ShippedCatalogue() {
        UseCatalogueFile(std::string(ATOM_TEST_DATA_DIR) + "/../../assets/ZAV.ini");
    }
    ~ShippedCatalogue() {
        UseCatalogueFile(std::string(ATOM_TEST_DATA_DIR) + "/evaluator/catalogue.ini");
    }
};

inline QString Fixture(const char* name) {
    return QString::fromStdString(std::string(ATOM_TEST_DATA_DIR) + "/evaluator/" + name);
}

// Message boxes that record what they were asked and answer with `answer`.
struct RecordedBoxes {
    struct Box {
        QString text, caption;
    };
    std::vector<Box> shown;
    bool answer = true;

    MessageBoxes Hooks() {
        MessageBoxes boxes;
        boxes.inform = [this](QWidget*, const QString& text, const QString& caption) {
            shown.push_back({text, caption});
        };
        boxes.ask = [this](QWidget*, const QString& text, const QString& caption) {
            shown.push_back({text, caption});
            return answer;
        };
        return boxes;
    }
};

// The frame at its usual size, activated and shown, as a test starts from.
inline std::unique_ptr<TForm1> ShownFrame(RecordedBoxes& boxes) {
    auto frame = std::make_unique<TForm1>(boxes.Hooks());
    frame->resize(1000, 700);
    frame->FormActivate();
    frame->show();
    return frame;
}

}  // namespace evaluitest
