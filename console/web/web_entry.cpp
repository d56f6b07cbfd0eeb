// SPDX-License-Identifier: GPL-3.0-or-later
// The page's entry into the console: plain C functions over ONE session (web/src/core.js wraps
// them). Texts go in and out as zero-terminated UTF-8 in the module's memory; a text returned
// stays valid until the next call that returns one. No generated JavaScript, so the page's policy
// needs no 'unsafe-eval'.
// The catalogues ZAV.ini and ZAV_en.ini are embedded at / (the resource folder of a program
// whose own folder is unknown: the working directory); run files are made in /ZAV/.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "catalogue.h"
#include "trend_json.h"
#include "web_console.h"

namespace {

std::unique_ptr<console::WebConsole> session;
std::string returned;  // the last text returned
std::string bytes;     // the last run-file bytes returned

const char* Return(std::string text) {
    returned = std::move(text);
    return returned.c_str();
}

}  // namespace

extern "C" {

// A new session in Hungarian (0) or English (1); an earlier one is closed.
EMSCRIPTEN_KEEPALIVE void atom_create(int english) {
    session.reset();
    session = std::make_unique<console::WebConsole>(
        english != 0 ? Language::English : Language::Hungarian, "/ZAV/");
}

EMSCRIPTEN_KEEPALIVE int atom_note_existing_run(const char* fileName) {
    return session->NoteExistingRun(fileName);
}
EMSCRIPTEN_KEEPALIVE int atom_sign_in(const char* operatorName) {
    return session->SignIn(operatorName);
}
EMSCRIPTEN_KEEPALIVE int atom_click(const char* control) {
    return session->Click(control);
}
EMSCRIPTEN_KEEPALIVE int atom_checked(const char* control, int on) {
    return session->Checked(control, on != 0);
}
EMSCRIPTEN_KEEPALIVE int atom_edit_text(const char* control, const char* text) {
    return session->EditText(control, text);
}
EMSCRIPTEN_KEEPALIVE int atom_key_down(int virtualKey) {
    return session->KeyDown(virtualKey);
}
EMSCRIPTEN_KEEPALIVE int atom_menu(const char* id) {
    return session->Menu(id);
}
EMSCRIPTEN_KEEPALIVE void atom_tick() {
    session->Tick();
}
EMSCRIPTEN_KEEPALIVE void atom_answer(int yes) {
    session->Answer(yes != 0);
}

EMSCRIPTEN_KEEPALIVE int atom_tick_interval_ms() {
    return session->TickIntervalMs();
}
EMSCRIPTEN_KEEPALIVE int atom_ticker_running() {
    return session->TickerRunning();
}
EMSCRIPTEN_KEEPALIVE int atom_recording() {
    return session->Recording();
}
EMSCRIPTEN_KEEPALIVE int atom_question_open() {
    return session->QuestionOpen();
}
EMSCRIPTEN_KEEPALIVE int atom_ended() {
    return session->Ended();
}
EMSCRIPTEN_KEEPALIVE int atom_program_end_chosen() {
    return session->ProgramEndChosen();
}

EMSCRIPTEN_KEEPALIVE const char* atom_panel() {
    return Return(session->PanelJson());
}
EMSCRIPTEN_KEEPALIVE const char* atom_drain_events() {
    return Return(session->DrainEvents());
}
EMSCRIPTEN_KEEPALIVE const char* atom_run_file_name() {
    return Return(session->RunFileName());
}
// The trend windows' quantities and presets, and the run's trend points from index since on
// (console/web/trend_json.h).
EMSCRIPTEN_KEEPALIVE const char* atom_trend_presets() {
    return Return(console::TrendPresetsJson());
}
EMSCRIPTEN_KEEPALIVE const char* atom_trend_points(int since) {
    return Return(session->TrendPointsJson(since));
}
// Catalogue text n of the session's language.
EMSCRIPTEN_KEEPALIVE const char* atom_text(int n) {
    return Return(CatalogueText(n));
}

// The run file's bytes from offset on: their count; atom_bytes() points at them.
EMSCRIPTEN_KEEPALIVE int atom_run_file_bytes(double offset) {
    bytes = session->RunFileBytes(offset > 0 ? static_cast<std::uint64_t>(offset) : 0);
    return static_cast<int>(bytes.size());
}
EMSCRIPTEN_KEEPALIVE const char* atom_bytes() {
    return bytes.data();
}

}  // extern "C"
