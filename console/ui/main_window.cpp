// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "bi_switch.h"
#include "catalogue.h"
#include "check_box_style.h"
#include "console_texts.h"
#include "exercise_menu.h"
#include "exercise_panel.h"
#include "form_scale.h"
#include "form_texts.h"
#include "info_screens.h"
#include "information_menu.h"
#include "language_menu.h"
#include "panel_zoom.h"
#include "snapshot_dialog.h"
#include "speed_menu.h"
#include "tick_sound.h"
#include "trend_window.h"
#include "trend_windows.h"
#include "ui_atomsim_main_window.h"
#include "virtual_keys.h"

namespace {

// Catalogue texts of the zoom menu.
constexpr int kTextZoomMenu = 740;
constexpr int kTextZoomFit = 741;
constexpr int kTextZoomOriginal = 742;
// Catalogue texts of the question box's buttons.
constexpr int kTextYes = 864;
constexpr int kTextNo = 865;

// The explicit length is needed because a string_view need not end in a null character.
QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A box wide enough for its caption in the title bar (with the title bar's buttons), its text in
// the panel's family: the desktop's default cut the dots off a first-line "Ö" ("Összpontszám").
void ShapeBox(QMessageBox& box) {
    // The minimum width is 1.5 times the caption's advance plus 8 line heights, for the title
    // bar's buttons. With a 100 px caption and a 16 px line height, the minimum width is 150 + 128
    // = 278 px. qt_msgbox_label is the name QMessageBox gives its text label.
    const QFontMetrics metrics(box.font());
    const int titleWidth =
        metrics.horizontalAdvance(box.windowTitle()) * 3 / 2 + 8 * metrics.height();
    box.setStyleSheet(
        QStringLiteral("QLabel#qt_msgbox_label { font-family: \"Arial\"; min-width: %1px; }")
            .arg(titleWidth));
}

// With Rgb{255,0,0} and a border of 2, this gives "background-color: #ff0000; border: 2px solid
// #202020;". Only the border width follows the zoom; its colour is fixed.
QString LampStyle(console::Rgb colour, int borderPixels) {
    return QStringLiteral("QLineEdit { background-color: %1; border: %2px solid #202020; }")
        .arg(QColor(colour.r, colour.g, colour.b).name())
        .arg(borderPixels);
}

// Labels, plain frames and plain containers: a click on them does nothing unless it is a link.
bool IsPassive(const QWidget* widget) {
    // The meta-objects are compared exactly, so subclasses are not passive. A QPushButton or a
    // QLineEdit, both derived from QWidget, keeps its own clicks.
    const QMetaObject* type = widget->metaObject();
    return type == &QLabel::staticMetaObject || type == &QFrame::staticMetaObject ||
           type == &QWidget::staticMetaObject;
}

}  // namespace

// setupUi must run first, because every later step finds the designed controls. The core takes
// this window as its host. All menus go in before Sg1, the help menu, in the order created.
TForm1::TForm1(WindowSettings settings, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::Form1>()), settings_(std::move(settings)) {
    ui_->setupUi(this);
    core_ = std::make_unique<console::ConsoleCore>(*this);
    core_->SetDurableRecording(true);  // one disk write per tick: nothing recorded is lost
    core_->SetAutoSave(true);          // a crash loses at most the tick in progress
    FindControls();
    ConnectControls();
    WatchClicks();
    zoom_ = new PanelZoom(*ui_->centralwidget, LoadZoomMode(settings_.settingsFile));
    connect(zoom_, &PanelZoom::Scaled, this, &TForm1::PanelScaled);
    CreateSnapshotMenus();
    CreateClock();
    trends_ = new TrendWindows(core_->Trends(), settings_.settingsFile, this);
    menuBar()->insertMenu(ui_->Sg1->menuAction(), trends_->CreateMenu(this));
    information_ = new InformationMenu(core_->Model(), this);
    menuBar()->insertMenu(ui_->Sg1->menuAction(), information_->CreateMenu(this));
    trends_->SetReactivityLink([this] { information_->OpenReactivityBalance(); });
    AddLanguageMenu(*menuBar(), ui_->Sg1->menuAction(), settings_.settingsFile,
                    [this](const QString& caption, const QString& text) {
                        ShowMessage(caption.toStdString(), text.toStdString());
                    });
    // The zoom menu goes between the language menu and the help menu.
    CreateZoomMenu();
    // The load slot dereferences exercisePanel_, which is assigned only on a later line. The slot
    // runs only when the item is triggered, after construction.
    exerciseItem_ =
        CreateExerciseMenuItem(*menuBar(), ui_->Uj1, *this, [this](const std::string& path) {
            LoadExerciseInWindow(*core_, *this, *exercisePanel_, path);
        });
    exercisePanel_ = new ExercisePanel(this);
    exercisePanelItem_ = exercisePanel_->CreateMenuItem(*menuBar(), ui_->Uj1);
    // The ticker asks for the interval, the tick and whether the core's ticker runs through these
    // three callbacks at each scheduling.
    ticker_.Setup([this] { return TickerIntervalMs(); }, [this] { Tick(); },
                  [this] { return core_->TickerRunning(); });
    qApp->installEventFilter(this);  // key preview: every key of this window comes here first
    // This call comes last because its DrawPanel uses exerciseItem_, exercisePanelItem_ and the
    // other menus without checking for null.
    FormCreate();
}

// The application-wide filter is removed before the members are destroyed, so no event reaches a
// half-destroyed window.
TForm1::~TForm1() {
    qApp->removeEventFilter(this);
}

// The core prepares its state before the first DrawPanel, which reads core_->Panel().
void TForm1::FormCreate() {
    core_->FormCreate();
    ui_->Shape2->setStyleSheet(QStringLiteral("background-color: #00ffff;"));
    ui_->Shape5->setStyleSheet(QStringLiteral("background-color: #00ff00;"));
    ui_->N1->menuAction()->setVisible(false);
    DrawPanel();
}

void TForm1::FindControls() {
    for (std::size_t i = 0; i < console::kReadoutCount; ++i) {
        const runfile::Readout& readout = runfile::kReadouts[i];
        // A readout name with no matching control leaves a null entry, which DrawPanel skips.
        if (!readout.label.empty()) readouts_[i] = findChild<QLabel*>(Utf8(readout.label));
        if (!readout.lamp.empty()) {
            lamps_[i] = findChild<QLineEdit*>(Utf8(readout.lamp));
            // lampShown_ is set to the colour each lamp was just styled with, so DrawPanel
            // restyles a lamp only when its colour really changes.
            lampShown_[i] = console::kLime;
            if (lamps_[i] != nullptr)
                lamps_[i]->setStyleSheet(LampStyle(console::kLime, lampBorder_));
        }
    }
    for (std::size_t i = 0; i < console::kPenaltyCount; ++i)
        penalties_[i] = findChild<QLabel*>(Utf8(console::kPenaltyLabels[i]));
    switches_ = {ui_->BiSwitch1, ui_->BiSwitch2, ui_->BiSwitch3, ui_->BiSwitch4,
                 ui_->BiSwitch5, ui_->BiSwitch6, ui_->BiSwitch7, ui_->BiSwitch8};
    edits_ = {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4};
    fineSteps_ = {ui_->CheckBox1, ui_->CheckBox2, ui_->CheckBox3, ui_->CheckBox4};
    // A child made after the controls, so it is deleted after them.
    auto* boxStyle = new CheckBoxStyle;
    boxStyle->setParent(this);
    for (QCheckBox* box : fineSteps_) box->setStyle(boxStyle);
    ui_->CheckBox5->setStyle(boxStyle);
    levels_ = {ui_->Knny1, ui_->Halad1, ui_->Profi1};
    arrows_ = {ui_->SpcontrolUp, ui_->SpcontrolDown, ui_->SpBoronUp, ui_->SpBoronDown,
               ui_->SBgozf1Up,   ui_->SBgozf1Down,   ui_->SBgozf2Up, ui_->SBgozf2Down};
}

void TForm1::ConnectControls() {
    using console::ConsoleCore;
    // handler turns a ConsoleCore member into a slot that runs it through Forward. Every click
    // therefore redraws the panel and reschedules the ticker; handler(&ConsoleCore::Stop1Click) is
    // one example.
    auto handler = [this](void (ConsoleCore::*method)()) {
        return [this, method] { Forward([this, method] { (core_.get()->*method)(); }); };
    };
    // The button and the menu item share Uj1Click.
    connect(ui_->Button1, &QPushButton::clicked, this, handler(&ConsoleCore::Uj1Click));
    connect(ui_->Uj1, &QAction::triggered, this, handler(&ConsoleCore::Uj1Click));
    connect(ui_->Stop1, &QAction::triggered, this, handler(&ConsoleCore::Stop1Click));
    connect(ui_->Folytasd1, &QAction::triggered, this, handler(&ConsoleCore::Folytasd1Click));
    connect(ui_->Vege1, &QAction::triggered, this, handler(&ConsoleCore::Vege1Click));
    connect(ui_->Knny1, &QAction::triggered, this, handler(&ConsoleCore::Knny1Click));
    connect(ui_->Halad1, &QAction::triggered, this, handler(&ConsoleCore::Halad1Click));
    connect(ui_->Profi1, &QAction::triggered, this, handler(&ConsoleCore::Profi1Click));
    connect(ui_->BitBtn7, &QPushButton::clicked, this, handler(&ConsoleCore::BitBtn7Click));

    connect(ui_->SpcontrolUp, &QToolButton::clicked, this, handler(&ConsoleCore::SpcontrolUpClick));
    connect(ui_->SpcontrolDown, &QToolButton::clicked, this,
            handler(&ConsoleCore::SpcontrolDownClick));
    connect(ui_->SpBoronUp, &QToolButton::clicked, this, handler(&ConsoleCore::SpBoronUpClick));
    connect(ui_->SpBoronDown, &QToolButton::clicked, this, handler(&ConsoleCore::SpBoronDownClick));
    connect(ui_->SBgozf1Up, &QToolButton::clicked, this, handler(&ConsoleCore::SBgozf1UpClick));
    connect(ui_->SBgozf1Down, &QToolButton::clicked, this, handler(&ConsoleCore::SBgozf1DownClick));
    connect(ui_->SBgozf2Up, &QToolButton::clicked, this, handler(&ConsoleCore::SBgozf2UpClick));
    connect(ui_->SBgozf2Down, &QToolButton::clicked, this, handler(&ConsoleCore::SBgozf2DownClick));

    connect(ui_->CheckBox5, &QCheckBox::clicked, this,
            [this](bool checked) { Forward([this, checked] { core_->CheckBox5Click(checked); }); });
    for (int box = 1; box <= 4; ++box) {
        // The core counts the fine-step boxes from 1 to 4, while fineSteps_ is indexed 0 to 3.
        connect(fineSteps_[box - 1], &QCheckBox::clicked, this, [this, box](bool checked) {
            Forward([this, box, checked] { core_->SetFineStep(box, checked); });
        });
    }
    for (int field = 0; field < 4; ++field) {
        // textEdited fires only for the user's typing, not for the setText in DrawPanel, so a
        // redraw never feeds text back into the core.
        connect(edits_[field], &QLineEdit::textEdited, this, [this, field](const QString& text) {
            Forward([this, field, text] {
                // Index 0 to 3 becomes the EditField of the same order as edits_, the mapping
                // MoveFocus also relies on.
                core_->SetEditText(static_cast<console::EditField>(field), text.toStdString());
            });
        });
    }
    for (int index = 1; index <= 8; ++index) {
        // The switch has flipped itself under the mouse; the core takes its new state.
        connect(switches_[index - 1], &TBiSwitch::clicked, this, [this, index](bool down) {
            Forward([this, index, down] { core_->BiSwitchClick(index, down); });
        });
    }
    // info_ stays null until SetInfoScreens is called, and the menu items then do nothing.
    connect(ui_->Nvjegy1, &QAction::triggered, this, [this] {
        if (info_ != nullptr) info_->ShowAbout();
    });
    connect(ui_->Lers1, &QAction::triggered, this, [this] {
        if (info_ != nullptr) info_->ShowDescription();
    });
}

void TForm1::CreateZoomMenu() {
    auto* menu = new QMenu(QString::fromStdString(CatalogueText(kTextZoomMenu)), this);
    menu->setObjectName(QStringLiteral("Nagyitas1"));
    // The group makes the two choices exclusive. The loop runs over zoomChoices_, which must have
    // as many slots as choices has entries.
    auto* group = new QActionGroup(menu);
    const struct {
        const char* name;
        int text;
        ZoomMode mode;
    } choices[] = {{"Ablakhoz1", kTextZoomFit, ZoomMode::Fit},
                   {"Eredeti1", kTextZoomOriginal, ZoomMode::Original}};
    for (std::size_t i = 0; i < zoomChoices_.size(); ++i) {
        QAction* action = menu->addAction(QString::fromStdString(CatalogueText(choices[i].text)));
        action->setObjectName(QLatin1String(choices[i].name));
        action->setCheckable(true);
        // The initial tick follows the mode that PanelZoom loaded from the settings.
        action->setChecked(zoom_->Mode() == choices[i].mode);
        group->addAction(action);
        const ZoomMode mode = choices[i].mode;
        connect(action, &QAction::triggered, this, [this, mode] { SetZoom(mode); });
        zoomChoices_[i] = action;
    }
    menuBar()->insertMenu(ui_->Sg1->menuAction(), menu);
}

void TForm1::CreateSnapshotMenus() {
    speedMenu_ = new SpeedMenu(*core_, settings_.settingsFile, this);
    menuBar()->insertMenu(ui_->Sg1->menuAction(), speedMenu_);
    // After the menu's own handler: a faster speed takes effect at the next tick, not after
    // the wait begun at the old one.
    for (QAction* speed : speedMenu_->actions())
        connect(speed, &QAction::triggered, this, [this] { ticker_.Reschedule(); });

    // A chooser given in the settings replaces the snapshot dialog.
    SnapshotMenu::Chooser choose = settings_.chooseSnapshot;
    if (!choose) choose = [this](const auto& snapshots) { return ChooseSnapshot(snapshots, this); };
    snapshotMenu_ = new SnapshotMenu(*core_, *this, std::move(choose), this);
    // Save and resume stand as plain menu-bar items, placed before Vege1.
    menuBar()->insertAction(ui_->Vege1, snapshotMenu_->SaveAction());
    menuBar()->insertAction(ui_->Vege1, snapshotMenu_->ResumeAction());
    connect(snapshotMenu_->SaveAction(), &QAction::triggered, this, [this] {
        Forward([this] {
            if (snapshotMenu_->Save()) ShowSaved();
        });
    });

    connect(snapshotMenu_->ResumeAction(), &QAction::triggered, this,
            [this] { Forward([this] { snapshotMenu_->Resume(DataFolderInUse()); }); });
}

void TForm1::ShowSaved() {
    // Only the file name of the snapshot path is shown. With the clock time appended, the notice
    // reads "notice name.sav, HH:mm:ss".
    const QString file =
        QString::fromStdString(std::filesystem::path(core_->SnapshotPath()).filename().string());
    saveNotice_->setText(QStringLiteral("%1 %2, %3")
                             .arg(Utf8(CatalogueText(console::texts::kSnapshotSavedNotice)), file,
                                  QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
    // The notice has grown, so the corner must be laid out again.
    FitCorner();
}

// The right end of the menu bar: the notice of the last save (empty until then) and the clock,
// which grows to the left there, so no menu moves while the time grows. The action Id1 keeps
// the caption.
void TForm1::CreateClock() {
    // The corner widget is a child of the menu bar, which lays it out. It has an 8 px right margin
    // and 16 px between the notice and the clock.
    corner_ = new QWidget(menuBar());
    QWidget* corner = corner_;
    auto* row = new QHBoxLayout(corner);
    row->setContentsMargins(0, 0, 8, 0);
    row->setSpacing(16);
    saveNotice_ = new QLabel(corner);
    saveNotice_->setObjectName(QStringLiteral("MentesJelzes"));
    clock_ = new QLabel(corner);
    clock_->setObjectName(QStringLiteral("Id1Label"));
    row->addWidget(saveNotice_);
    row->addWidget(clock_);
    menuBar()->setCornerWidget(corner, Qt::TopRightCorner);
    // Id1 is hidden but still holds the caption, and DrawPanel copies its text to clock_.
    ui_->Id1->setVisible(false);
}

// The menu bar lays its corner out again only when the corner is set: after a text grew.
void TForm1::FitCorner() {
    // The corner is set again only when its size hint differs from its size, so a tick whose clock
    // text keeps its width causes no relayout.
    if (corner_->size() != corner_->sizeHint())
        menuBar()->setCornerWidget(corner_, Qt::TopRightCorner);
}

std::string TForm1::DataFolderInUse() const {
    return settings_.dataFolder.empty() ? DataFolder() : settings_.dataFolder;
}

void TForm1::SetZoom(ZoomMode mode) {
    zoom_->SetMode(mode);
    // The ticks are set here as well, so a call that does not come from the menu still shows the
    // chosen mode.
    zoomChoices_[0]->setChecked(mode == ZoomMode::Fit);
    zoomChoices_[1]->setChecked(mode == ZoomMode::Original);
    // The mode is saved at once, so the next start opens with it.
    SaveZoomMode(settings_.settingsFile, mode);
}

double TForm1::PanelFactor() const {
    return zoom_->Factor();
}

void TForm1::PanelScaled(double factor) {
    // The 1 px lamp border is scaled by the panel factor. Every lamp is restyled with the colour
    // it shows, because its style sheet holds the border width.
    lampBorder_ = ScaledPixels(1, factor);
    for (std::size_t i = 0; i < lamps_.size(); ++i)
        if (lamps_[i] != nullptr) lamps_[i]->setStyleSheet(LampStyle(lampShown_[i], lampBorder_));
    if (info_ != nullptr) info_->SetScale(factor);
}

void TForm1::SetInfoScreens(InfoScreens* info) {
    info_ = info;
    // The current factor is passed on at once, so info screens attached after a zoom change start
    // at the right scale.
    if (info_ != nullptr) info_->SetScale(zoom_->Factor());
}

void TForm1::WatchClicks() {
    // Only widgets that exist at construction are watched. Each watched widget is recorded in
    // clickWatched_ because the application-wide filter also sees every other object's events.
    for (QWidget* widget : ui_->centralwidget->findChildren<QWidget*>()) {
        // Both a passive widget and a linked page qualify, so a passive widget without a link
        // still has its clicks consumed.
        if (IsPassive(widget) || LinkedPage(widget->objectName().toStdString())) {
            widget->installEventFilter(this);
            clickWatched_.insert(widget);
        }
    }
}

// The order is fixed: the core acts, the panel shows the result, and then the ticker picks up any
// change in running state or interval.
void TForm1::Forward(const std::function<void()>& handler) {
    handler();
    DrawPanel();
    ticker_.Reschedule();  // started, stopped, or the interval changed (a resumed snapshot's)
}

void TForm1::Tick() {
    // The ticker schedules the next tick itself, so a tick does not reschedule.
    core_->Tick();
    DrawPanel();
}

void TForm1::DrawPanel() {
    const console::PanelModel& panel = core_->Panel();
    for (std::size_t i = 0; i < console::kReadoutCount; ++i) {
        // An empty readout or penalty text leaves the label's previous text in place.
        if (readouts_[i] != nullptr && !panel.ReadoutText[i].empty())
            readouts_[i]->setText(QString::fromStdString(panel.ReadoutText[i]));
        // A lamp's style sheet is set only when its colour differs from the one shown, not on
        // every tick.
        if (lamps_[i] != nullptr && !(lampShown_[i] == panel.LampColor[i])) {
            lamps_[i]->setStyleSheet(LampStyle(panel.LampColor[i], lampBorder_));
            lampShown_[i] = panel.LampColor[i];
        }
    }
    for (std::size_t i = 0; i < console::kPenaltyCount; ++i) {
        if (penalties_[i] != nullptr && !panel.PenaltyText[i].empty())
            penalties_[i]->setText(QString::fromStdString(panel.PenaltyText[i]));
    }
    for (std::size_t i = 0; i < switches_.size(); ++i)
        switches_[i]->setChecked(panel.SwitchDown[i]);

    ui_->Panel6->setVisible(panel.Panel6Visible);
    ui_->Panel7->setVisible(panel.Panel7Visible);
    ui_->Panel8->setVisible(panel.Panel8Visible);
    ui_->Panel9->setVisible(panel.Panel9Visible);
    ui_->Panel10->setVisible(panel.Panel10Visible);
    ui_->BitBtn7->setVisible(panel.BitBtn7Visible);
    ui_->Button1->setVisible(panel.Button1Visible);

    ui_->Uj1->setEnabled(panel.Uj1Enabled);
    ui_->Folytasd1->setEnabled(panel.Folytasd1Enabled);
    ui_->Stop1->setEnabled(panel.Stop1Enabled);
    ui_->Vege1->setEnabled(panel.Vege1Enabled);
    exerciseItem_->setEnabled(core_->CanLoadExercise());
    exercisePanelItem_->setEnabled(core_->LoadedExercise() != nullptr);
    // The exercise panel is fed only while an exercise is loaded, and Show itself skips an
    // unchanged view.
    if (core_->LoadedExercise() != nullptr) exercisePanel_->Show(core_->ExercisePanel());
    ui_->CheckBox5->setEnabled(panel.CheckBox5Enabled);
    ui_->CheckBox5->setChecked(panel.CheckBox5Checked);
    ui_->BiSwitch7->setEnabled(panel.BiSwitch7Enabled);
    ui_->BiSwitch8->setEnabled(panel.BiSwitch8Enabled);
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        edits_[i]->setEnabled(panel.EditEnabled[i]);
        edits_[i]->setVisible(panel.EditVisible[i]);
        const QString text = QString::fromStdString(panel.EditText[i]);
        // setText would move the cursor to the end, so it is skipped when the text already matches
        // what the user is typing.
        if (edits_[i]->text() != text) edits_[i]->setText(text);
    }
    for (std::size_t i = 0; i < fineSteps_.size(); ++i)
        fineSteps_[i]->setChecked(panel.FineStep[i]);
    for (std::size_t i = 0; i < levels_.size(); ++i) levels_[i]->setChecked(panel.LevelTicked[i]);

    // The memo is rewritten only when its lines change, so an unchanged memo keeps its scroll
    // position and selection.
    if (panel.Memo1Lines != memoShown_) {
        QStringList lines;
        for (const std::string& line : panel.Memo1Lines) lines << QString::fromStdString(line);
        ui_->Memo1->setPlainText(lines.join(QLatin1Char('\n')));
        memoShown_ = panel.Memo1Lines;
    }
    // An empty caption keeps the previous one, and the clock copies whatever Id1 holds.
    if (!panel.Id1Caption.empty()) ui_->Id1->setText(QString::fromStdString(panel.Id1Caption));
    clock_->setText(ui_->Id1->text());
    FitCorner();
    // A resumed snapshot brings its own interval.
    if (speedMenu_ != nullptr) speedMenu_->ShowCurrent();
    if (snapshotMenu_ != nullptr) snapshotMenu_->UpdateEnabled();
    if (trends_ != nullptr) trends_->Redraw();  // only windows whose history has changed
    if (information_ != nullptr) information_->Redraw();
}

void TForm1::FormActivate() {
    // Both showEvent and changeEvent can queue this call, and the flag makes every call after the
    // first return at once.
    if (activated_) return;
    activated_ = true;
    const std::vector<QString> missing = ApplyTexts(
        *this, MainWindowTexts(), [](int n) { return QString::fromStdString(CatalogueText(n)); });
    // A name no control answers to is only logged, and the remaining texts are still applied.
    for (const QString& name : missing)
        qWarning("ApplyTexts: no control named %s", qPrintable(name));

    bool identified = true;
    // Without info screens the identity stays empty and counts as given.
    std::string name;
    if (info_ != nullptr) {
        info_->ShowAbout();
        info_->ShowDescription();
        identified = info_->AskIdentity();
        name = info_->Identity();
    }
    if (!identified) RequestEnd();  // takes effect back in the event loop; the run file still comes
    // This is the same choice of folder that DataFolderInUse makes.
    const std::string folder = settings_.dataFolder.empty() ? DataFolder() : settings_.dataFolder;
    if (!core_->CreateRunFile(name, folder)) RequestEnd();
    setWindowTitle(windowTitle() + QString::fromStdString(name));
    // An exercise and then a snapshot given on the command line are loaded only when no end was
    // requested. A snapshot loaded after an exercise sees the exercise already in the core.
    if (!endRequested_ && !settings_.exerciseFile.empty())
        LoadExerciseInWindow(*core_, *this, *exercisePanel_, settings_.exerciseFile);
    if (!endRequested_ && !settings_.snapshotFile.empty())
        core_->LoadSnapshot(settings_.snapshotFile);  // a refusal is shown in a box
    DrawPanel();
    if (!endRequested_) trends_->OpenKept();
    // When the settings carry a requestEnd callback, that callback has already been told and
    // EndProgram is not called here.
    if (endRequested_ && !settings_.requestEnd) EndProgram();
}

void TForm1::RequestEnd() {
    // The flag is what FormActivate checks. The settings' callback, when set, is called at each
    // request.
    endRequested_ = true;
    if (settings_.requestEnd) settings_.requestEnd();
}

void TForm1::EndProgram() {
    // exit(), not quit(): quit() closes the windows first, and that close request would run the
    // end procedure (confirmation, end block, score) of a console that never ran. Posted, so it
    // takes effect once control is back in the application's event loop.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

// No tick while a box is open.
void TForm1::ShowMessage(const std::string& caption, const std::string& text) {
    // The ticker is held for the whole time the box is open and released after it closes, whether
    // the message goes to the settings' callback or to a QMessageBox.
    ReleaseArrows();
    ticker_.Hold();
    if (settings_.showMessage) {
        settings_.showMessage(QString::fromStdString(caption), QString::fromStdString(text));
    } else {
        QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                        QString::fromStdString(text), QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        ShapeBox(box);
        box.exec();
    }
    ticker_.Release();
}

// A modal box, answered at once.
void TForm1::AskYesNo(const std::string& caption, const std::string& text) {
    // The answer is passed back to the core within the same call.
    core_->Answer(QuestionBox(caption, text));
}

bool TForm1::QuestionBox(const std::string& caption, const std::string& text) {
    ReleaseArrows();
    // With the settings' callback the ticker is not held, and the answer is returned straight
    // away.
    if (settings_.askYesNo)
        return settings_.askYesNo(QString::fromStdString(caption), QString::fromStdString(text));
    ticker_.Hold();  // never running while asked: the questions come with the ticker stopped
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No, this);
    box.setTextFormat(Qt::PlainText);
    ShapeBox(box);
    // The Yes and No captions come from the catalogue, so the buttons follow the chosen language.
    box.button(QMessageBox::Yes)->setText(QString::fromStdString(CatalogueText(kTextYes)));
    box.button(QMessageBox::No)->setText(QString::fromStdString(CatalogueText(kTextNo)));
    // Every question offers to leave or end something: Enter and Esc answer No.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    const bool yes = box.exec() == QMessageBox::Yes;
    ticker_.Release();
    return yes;
}

void TForm1::ReleaseArrows() {
    // A held arrow would go on repeating behind the box and stack up boxes of its own.
    for (QToolButton* arrow : arrows_)
        if (arrow->isDown()) arrow->setDown(false);
}

void TForm1::PlaySound(const std::string& path) {
    // The sound plays only when sound is enabled, and it is given the current tick interval.
    if (settings_.sound) PlayTickSound(path, TickerIntervalMs());
}

int TForm1::TickerIntervalMs() const {
    // A positive interval from the settings overrides the core's; zero or a negative value uses
    // the core's.
    return settings_.tickIntervalMs > 0 ? settings_.tickIntervalMs : core_->TickIntervalMs();
}

// The ticker fires from the application's event loop; the handler that started it returns.
void TForm1::TickerStarted() {
    DrawPanel();  // the running layout shows at once, not only with the first tick
    ticker_.Start();
}

void TForm1::RestartInterval() {
    ticker_.RestartInterval();
}

void TForm1::MoveFocus(console::EditField field) {
    QLineEdit* edit = edits_[static_cast<std::size_t>(field)];
    // The whole text is selected after the focus moves, so the next key replaces it.
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

void TForm1::Repaint() {
    DrawPanel();
    // repaint() paints at once rather than queuing an update, so the panel is drawn before control
    // returns to the core.
    repaint();
}

void TForm1::RequestClose() {
    // close() goes through closeEvent, where the core decides whether the window closes.
    close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The panel is drawn in both cases because the query may have changed the console's state, for
    // example after a refused end.
    const bool mayClose = core_->FormCloseQuery();
    DrawPanel();
    if (mayClose) {
        // A run file that was never run is removed only when the window really closes.
        core_->RemoveRunFileIfNeverRun();
        trends_->KeepOpenAtEnd();  // they close with the program, and come back at the next start
        event->accept();
    } else {
        event->ignore();
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first show queues FormActivate instead of calling it, so it runs from the event loop
    // once the window is on screen.
    if (!activated_) QTimer::singleShot(0, this, &TForm1::FormActivate);
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // An activation before the first showEvent also queues FormActivate, and the activated_ flag
    // makes the second queued call return.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_)
        QTimer::singleShot(0, this, &TForm1::FormActivate);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the event. Every other event type passes through to its receiver.
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            return PreviewKey(watched, event);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return HandleLinkClick(watched, event);
        default:
            return false;
    }
}

// The console's own windows: the panel and its trend windows. An operator key acts on the console
// whichever of them has the focus.
bool TForm1::IsConsoleWindow(const QWidget* window) const {
    // A trend window counts only while its parent is this window.
    return window == this ||
           (qobject_cast<const TrendWindow*>(window) != nullptr && window->parentWidget() == this);
}

bool TForm1::PreviewKey(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys in other windows, such as boxes or the exercise panel, pass through.
    if (widget == nullptr || !IsConsoleWindow(widget->window())) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // While a run is active no key may trigger a menu shortcut either.
        if (!core_->SimRunning()) return false;
        // Accepting the override turns a would-be shortcut into an ordinary key press, which then
        // reaches the KeyPress branch and the core.
        event->accept();
        return true;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // A key the core does not take goes on to the focused widget.
    if (!core_->FormKeyDown(VirtualKeyOf(key->key()))) return false;
    DrawPanel();
    return true;
}

bool TForm1::HandleLinkClick(QObject* watched, QEvent* event) {
    // The key preview sees every object's events; clicks matter only on the watched controls.
    if (!clickWatched_.contains(watched)) return false;
    auto* widget = static_cast<QWidget*>(watched);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Clicks other than the left button on a watched widget are consumed, as are presses and
    // double clicks. A page opens only on a left-button release inside the widget, so dragging off
    // the widget cancels the click.
    if (mouse->button() != Qt::LeftButton) return true;
    if (event->type() != QEvent::MouseButtonRelease) return true;
    const std::optional<InfoPage> page = LinkedPage(widget->objectName().toStdString());
    if (page && widget->rect().contains(mouse->position().toPoint())) OpenInfoPage(*page);
    return true;
}

void TForm1::OpenInfoPage(InfoPage page) {
    // Without info screens a linked click is consumed and nothing opens. Otherwise the page opens
    // in the primary or the steam-cycle dialog.
    if (info_ == nullptr) return;
    if (page.dialog == InfoDialog::Primary) {
        info_->OpenPrimaryAt(page.page);
    } else {
        info_->OpenSteamCycleAt(page.page);
    }
}
