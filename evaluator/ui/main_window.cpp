// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <array>
#include <utility>

#include "catalogue.h"
#include "catalogue_qstring.h"
#include "class_grades.h"
#include "command_line.h"
#include "curve_window.h"
#include "file_filter.h"
#include "grade_window.h"
#include "language_menu.h"
#include "log_window.h"
#include "printing.h"
#include "quantity_table.h"
#include "run_table.h"
#include "ui_atomeval_main_window.h"

namespace {

// Catalogue number of the caption of the Tovabbiak1 menu, the menu that gathers comparing, grading
// and the language choice.
constexpr int kMoreMenuTitle = 1355;

QString Qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Menu item texts treat '&' as a mnemonic marker; a file name shows every '&' it has.
QString LiteralItemText(QString text) {
    return text.replace('&', QStringLiteral("&&"));
}

// Dialogs that the frame opens itself: returning from one of them is no new activation.
bool IsCommonDialog(const QWidget* window) {
    // Used by changeEvent, which checks the window that has just become active when the frame
    // loses activation; any of these four dialog kinds counts as the frame's own.
    return qobject_cast<const QFileDialog*>(window) || qobject_cast<const QFontDialog*>(window) ||
           qobject_cast<const QPrintDialog*>(window) || qobject_cast<const QMessageBox*>(window);
}

// An open dialog for several run files that also takes a folder: Open with a folder chosen, or
// with nothing chosen inside one, returns that folder.
class FilesOrFolderDialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;
    // What Open returned: the one folder, or the files chosen; left empty when the dialog is
    // cancelled.
    QStringList chosen;

    void accept() override {
        const QStringList files = selectedFiles();
        // A single chosen entry that is a folder ends the dialog at once. QDialog::accept closes
        // it with that folder, bypassing QFileDialog::accept, which in this file mode would open
        // the folder rather than close.
        if (files.size() == 1 && QFileInfo(files.constFirst()).isDir()) {
            chosen = files;
            QDialog::accept();
            return;
        }
        chosen = files;
        QFileDialog::accept();
    }
};

}  // namespace

// Construction order matters: quantity items must exist before ConnectMenus connects them, and the
// language menu is moved into Tovabbiak1 after the items connected there.
TForm1::TForm1(MessageBoxes boxes, QWidget* parent, const QString& settingsFile)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::AtomevalMainWindow>()),
      boxes_(std::move(boxes)),
      chartFont_(evalcore::DefaultChartFont()) {
    ui_->setupUi(this);
    // The first call creates the status bar, so it is there before the first cursor report
    // arrives.
    statusBar();  // repeats the time of the curve cursor
    curveLink_ = new CurveLink(this);
    // Every cursor move in any curve window sharing curveLink_ rewrites the status bar text.
    connect(curveLink_, &CurveLink::cursorsChanged, this, [this] {
        statusBar()->showMessage(Qs(evalcore::CursorStatusText(curveLink_->Cursors())));
    });
    // Comparing, grading and the language share one menu, so that the bar fits 1000 pixels.
    gradeItem_ = new QAction(this);
    gradeItem_->setObjectName(QStringLiteral("Osztalyertekelese1"));
    ui_->Tovabbiak1->addAction(gradeItem_);
    AddQuantityItems();
    ConnectMenus();
    QMenu* language = AddLanguageMenu(*menuBar(), ui_->Vge1, settingsFile,
                                      [this](const QString& caption, const QString& text) {
                                          boxes_.inform(this, text, caption);
                                      });
    // The language menu leaves the bar and becomes a submenu of Tovabbiak1, after a separator.
    menuBar()->removeAction(language->menuAction());
    ui_->Tovabbiak1->addSeparator();
    ui_->Tovabbiak1->addMenu(language);
    // The log window reads the run and the printer through these callbacks. It therefore always
    // sees the frame's current file and printer, not copies taken now.
    logWindow_ = new TMessageDlg(
        TMessageDlg::Frame{&run_, [this] { return run_.FilenameCaption(); },
                           [this] { return Printer(); },
                           [this](QPrinter& printer) { return ChoosePrintTarget(printer); }},
        this);
    // The initial enabled states: with no load yet, the quantity menus, the log and comparing
    // start disabled.
    UpdateMenus();
}

TForm1::~TForm1() {
    // The child windows outlive the menus they report to: stop their reports first.
    for (QMdiSubWindow* child : MdiArea()->subWindowList())
        disconnect(child, nullptr, this, nullptr);
    // After this destructor returns, the base class deletes the child windows. Their destroyed and
    // subWindowActivated signals would otherwise call slots of a frame whose TForm1 part is
    // already gone.
    disconnect(MdiArea(), nullptr, this, nullptr);
}

QMdiArea* TForm1::MdiArea() const {
    return ui_->MdiArea;
}

void TForm1::AddQuantityItems() {
    // Each readout gets exactly one menu item, and curveWindows_ has the same index space, so
    // index i names both.
    static_assert(evalcore::kQuantities.size() == std::size_t{evalcore::kQuantityCount},
                  "every readout has one menu item");
    const std::array<QMenu*, 4> menus = {ui_->primerkor, ui_->Szekunderkr1, ui_->Tercierkr1,
                                         ui_->Elektromosadatok1};
    // One empty slot per quantity; a slot is set while that quantity's curve window is open.
    curveWindows_.resize(evalcore::kQuantities.size());
    for (const evalcore::Quantity& quantity : evalcore::kQuantities) {
        auto* item = new QAction(Qs(std::string(quantity.designCaption)), this);
        item->setObjectName(Qs(std::string(quantity.itemName)));
        // The quantity's menu field indexes the four circuit menus above; at() throws on a value
        // outside 0 to 3.
        menus.at(static_cast<std::size_t>(quantity.menu))->addAction(item);
        quantityItems_.push_back(item);
    }
}

void TForm1::ConnectMenus() {
    connect(ui_->File2, &QAction::triggered, this, &TForm1::Beolvas1Click);
    for (std::size_t i = 0; i < quantityItems_.size(); ++i) {
        // The index is captured by value, so each item opens the quantity at its own position in
        // kQuantities.
        connect(quantityItems_[i], &QAction::triggered, this,
                [this, i] { QuantityClick(static_cast<int>(i)); });
    }
    connect(ui_->Napl1, &QAction::triggered, this, &TForm1::Napl1Click);
    connect(ui_->Osszehasonlitas1, &QAction::triggered, this, &TForm1::CompareClick);
    connect(ui_->Osszehasonlitasvege1, &QAction::triggered, this, &TForm1::CompareEndClick);
    connect(gradeItem_, &QAction::triggered, this, &TForm1::GradeClick);
    // Enabling is refreshed when the print menu opens, because minimising or hiding a child
    // changes whether printing makes sense.
    connect(ui_->Nyomtats1, &QMenu::aboutToShow, this, &TForm1::Nyomtats1Click);
    connect(ui_->Nyomtatbellts2, &QAction::triggered, this, &TForm1::Nyomtatbellts1Click);
    connect(ui_->Betvlaszts1, &QAction::triggered, this, &TForm1::Betvlaszts1Click);
    connect(ui_->Kinyomtats1, &QAction::triggered, this, &TForm1::Nyomtat1Click);
    connect(ui_->Ablakok1, &QMenu::aboutToShow, this, &TForm1::UpdateMenus);
    connect(ui_->Tile1, &QAction::triggered, MdiArea(), &QMdiArea::tileSubWindows);
    connect(ui_->Cascade1, &QAction::triggered, MdiArea(), &QMdiArea::cascadeSubWindows);
    connect(ui_->Ikonokrendezse1, &QAction::triggered, this, &TForm1::Ikonokrendezse1Click);
    connect(ui_->Ablakbezrsa1, &QAction::triggered, this, &TForm1::Ablakbezrsa1Click);
    connect(ui_->Ablakkicsinytse1, &QAction::triggered, this, &TForm1::Ablakkicsinytse1Click);
    connect(ui_->Vge1, &QAction::triggered, this, &QWidget::close);
    connect(MdiArea(), &QMdiArea::subWindowActivated, this, &TForm1::UpdateMenus);
}

void TForm1::UpdateMenus() {
    UpdateMenusWithout(nullptr);
}

// destroyedChild is skipped wherever the child list is read, because it is still listed while
// being destroyed but must not be queried.
void TForm1::UpdateMenusWithout(const QObject* destroyedChild) {
    for (QMenu* menu : {ui_->primerkor, ui_->Szekunderkr1, ui_->Tercierkr1, ui_->Elektromosadatok1})
        menu->menuAction()->setEnabled(loadSucceeded_);
    ui_->Napl1->setEnabled(loadSucceeded_);
    ui_->Osszehasonlitas1->setEnabled(loadSucceeded_);
    ui_->Osszehasonlitasvege1->setEnabled(comparison_.IsLoaded());
    for (std::size_t i = 0; i < quantityItems_.size(); ++i)
        quantityItems_[i]->setEnabled(curveWindows_[i].isNull());
    ui_->Kinyomtats1->setEnabled(HasShownChild(destroyedChild));
    const QMdiSubWindow* current = MdiArea()->currentSubWindow();
    // A child being destroyed may still be current; treat it as no current window.
    if (current == destroyedChild) current = nullptr;
    ui_->Ablakbezrsa1->setEnabled(current != nullptr);
    ui_->Ablakkicsinytse1->setEnabled(current != nullptr && !current->isMinimized());
}

bool TForm1::HasShownChild(const QObject* destroyedChild) const {
    for (const QMdiSubWindow* child : MdiArea()->subWindowList()) {
        if (child == destroyedChild) continue;
        // Minimised children do not count, so printing needs at least one child shown at full
        // size.
        if (child->isVisible() && !child->isMinimized()) return true;
    }
    return false;
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (!isActiveWindow()) {
        // Qt has already made the new window active when the old one hears of it.
        activatedFromCommonDialog_ = IsCommonDialog(QApplication::activeWindow());
        return;
    }
    // Coming back from the frame's own file, font, printer or message box is no new
    // activation: the font just chosen and the student name just added must stay.
    if (!activatedFromCommonDialog_) FormActivate();
    activatedFromCommonDialog_ = false;
    // The start-up file loads after the activation's reset; exchange empties fileAtStart_, so the
    // one-second timer in LoadFileAtStart then finds nothing to do.
    if (!fileAtStart_.isEmpty()) LoadFile(std::exchange(fileAtStart_, QString()));
}

void TForm1::LoadFileAtStart(const QString& path) {
    fileAtStart_ = path;
    // Without a window manager the frame may never be activated: load anyway.
    QTimer::singleShot(1000, this, [this] {
        // Whichever of activation or this timer comes first loads the file; the other sees it
        // empty.
        if (!fileAtStart_.isEmpty()) LoadFile(std::exchange(fileAtStart_, QString()));
    });
}

void TForm1::FormActivate() {
    // Only a printer already made is reset; Printer() creates new ones already in landscape.
    if (printer_) printer_->setPageOrientation(QPageLayout::Landscape);
    setWindowTitle(QCatalogueText(201));
    SetMenuCaptions();
    // The chart font goes back to the default at every real activation.
    chartFont_ = evalcore::DefaultChartFont();
}

void TForm1::SetMenuCaptions() {
    ui_->File2->setText(QCatalogueText(21));
    ui_->primerkor->setTitle(QCatalogueText(301));
    ui_->Szekunderkr1->setTitle(QCatalogueText(309));
    ui_->Tercierkr1->setTitle(QCatalogueText(349));
    ui_->Elektromosadatok1->setTitle(QCatalogueText(362));
    ui_->Napl1->setText(QCatalogueText(385));
    ui_->Osszehasonlitas1->setText(QCatalogueText(772));
    ui_->Osszehasonlitasvege1->setText(QCatalogueText(773));
    gradeItem_->setText(QCatalogueText(920));
    ui_->Tovabbiak1->setTitle(QCatalogueText(kMoreMenuTitle));
    ui_->Nyomtats1->setTitle(QCatalogueText(16));
    ui_->Ablakok1->setTitle(QCatalogueText(54));
    ui_->Vge1->setText(QCatalogueText(5));
    SetFilenameCaption();
    ui_->Nyomtatbellts2->setText(QCatalogueText(14));
    ui_->Betvlaszts1->setText(QCatalogueText(15));
    ui_->Kinyomtats1->setText(QCatalogueText(3));
    ui_->Tile1->setText(QCatalogueText(55));
    ui_->Cascade1->setText(QCatalogueText(56));
    ui_->Ikonokrendezse1->setText(QCatalogueText(57));
    ui_->Ablakbezrsa1->setText(QCatalogueText(800));
    ui_->Ablakkicsinytse1->setText(QCatalogueText(801));
    for (std::size_t i = 0; i < evalcore::kQuantities.size(); ++i) {
        quantityItems_[i]->setText(Qs(evalcore::QuantityCaption(evalcore::kQuantities[i])));
    }
}

// Also called from resizeEvent and after each load, because the room left on the bar changes with
// both.
void TForm1::SetFilenameCaption() {
    const QString caption = Qs(run_.FilenameCaption());
    ui_->Filename1->setText(LiteralItemText(caption));
    ui_->Filename1->setToolTip(caption);
    // The last item of the bar: a long path is shortened in its middle to the room left, so
    // that no item goes behind the bar's extension button.
    const QMenuBar* bar = menuBar();
    const QFontMetrics metrics = bar->fontMetrics();
    const QRect item = bar->actionGeometry(ui_->Filename1);
    const int right = bar->contentsRect().right();
    // Nothing to shorten when the item is not laid out or already ends within the bar.
    if (item.isEmpty() || item.right() <= right) return;
    // padding is the item's width beyond its text. Example: item 220 wide with text 200 gives
    // padding 20; item left at 700 and bar right at 800 leave a room of 80 pixels for the elided
    // text.
    const int padding = item.width() - metrics.horizontalAdvance(caption);
    const int room = std::max(0, right - item.left() - padding);
    ui_->Filename1->setText(LiteralItemText(metrics.elidedText(caption, Qt::ElideMiddle, room)));
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    SetFilenameCaption();
}

void TForm1::ShowMessage(const std::string& text, const std::string& caption) {
    boxes_.inform(this, Qs(text), Qs(caption));
}

QString TForm1::ChooseRunFile(const QString& title) {
    QFileDialog dialog(this, title, Qs(DataFolder()),
                       Qs(evalcore::DialogFilter(CatalogueText(229))));
    // Qt's own dialog, so that IsCommonDialog recognises it when the frame is activated again.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void TForm1::Beolvas1Click() {
    const QString path = ChooseRunFile(QCatalogueText(227));
    if (!path.isEmpty()) LoadFile(path);
}

bool TForm1::LoadFile(const QString& path) {
    const QFontMetrics metrics(font());
    // The loader measures text through this callback in the frame's font.
    const evalcore::LoadOutcome outcome = run_.Load(path.toStdString(), [&metrics](
                                                                            std::string_view text) {
        return metrics.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
    });
    // The caption is refreshed even when the load fails, so it shows whatever run_ names after the
    // attempt.
    SetFilenameCaption();
    if (!outcome.ok) {
        ShowMessage(outcome.messageText, outcome.captionText);
        return false;
    }
    // The student name is appended to the current title; FormActivate sets the title back to the
    // catalogue text.
    setWindowTitle(windowTitle() + ' ' + Qs(run_.StudentName()));
    // Never cleared again, so once a load succeeds the quantity menus and the log stay enabled
    // after later failures.
    loadSucceeded_ = true;
    UpdateMenus();
    if (!outcome.noteText.empty()) ShowMessage(outcome.noteText, evalcore::LoadNoteCaption());
    return true;
}

void TForm1::CompareClick() {
    const QString path = ChooseRunFile(QCatalogueText(774));
    if (!path.isEmpty()) LoadComparison(path);
}

bool TForm1::LoadComparison(const QString& path) {
    const QFontMetrics metrics(font());
    const evalcore::LoadOutcome outcome =
        comparison_.Load(path.toStdString(), [&metrics](std::string_view text) {
            return metrics.horizontalAdvance(
                QString::fromUtf8(text.data(), qsizetype(text.size())));
        });
    // The link is given comparison_'s table whether or not the load succeeded, and UpdateMenus
    // then enables the end item from comparison_.IsLoaded().
    curveLink_->SetComparison(comparison_.Table());
    UpdateMenus();
    if (!outcome.ok) {
        ShowMessage(outcome.messageText, outcome.captionText);
        return false;
    }
    if (!outcome.noteText.empty()) ShowMessage(outcome.noteText, evalcore::LoadNoteCaption());
    return true;
}

void TForm1::GradeClick() {
    FilesOrFolderDialog dialog(this, QCatalogueText(930), Qs(DataFolder()),
                               Qs(evalcore::DialogFilter(CatalogueText(229))));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted || dialog.chosen.isEmpty()) return;
    GradeRuns(dialog.chosen);
}

void TForm1::GradeRuns(const QStringList& paths) {
    std::vector<std::string> arguments;
    for (const QString& path : paths) arguments.push_back(path.toStdString());
    // GradeInputs turns the chosen files and folders into the run files to grade; none found gives
    // the message box and no grade window.
    std::vector<std::string> files = evalcore::GradeInputs(arguments);
    if (files.empty()) {
        ShowMessage(CatalogueText(931), CatalogueText(6));
        return;
    }
    // One grade window is made on first use and reused by later gradings.
    if (gradeWindow_ == nullptr) {
        gradeWindow_ = new GradeWindow(
            GradeWindow::Frame{[this](const QString& path) { OpenGradedRun(path); },
                               [this]() -> QPrinter* {
                                   QPrinter* printer = Printer();
                                   // A null printer tells the grade window that the print target
                                   // was declined.
                                   return ChoosePrintTarget(*printer) ? printer : nullptr;
                               }},
            boxes_, this);
    }
    gradeWindow_->StartGrading(std::move(files));
    gradeWindow_->show();
    gradeWindow_->raise();
}

void TForm1::OpenGradedRun(const QString& path) {
    // Answering yes loads the row's file as the comparison; no, or no run loaded, replaces the
    // current run.
    if (run_.IsLoaded() && boxes_.ask(this, QCatalogueText(926), QCatalogueText(921))) {
        LoadComparison(path);
        return;
    }
    LoadFile(path);
}

void TForm1::CompareEndClick() {
    // The link drops the comparison table before comparison_ is replaced, so it never refers to
    // the table being discarded.
    curveLink_->SetComparison(nullptr);
    comparison_ = evalcore::LoadedRun();
    UpdateMenus();
}

TForm2* TForm1::QuantityClick(int index) {
    // at() throws for an index outside kQuantities.
    const evalcore::Quantity& quantity = evalcore::kQuantities.at(index);
    // The window leaves its menu item alone: UpdateMenus hears of its closing.
    auto* window = new TForm2(&chartFont_, nullptr, curveLink_);
    QMdiSubWindow* child = MdiArea()->addSubWindow(window, Qt::FramelessWindowHint);
    // Closing deletes the subwindow, whose destroyed signal clears the slot and re-enables the
    // quantity item.
    child->setAttribute(Qt::WA_DeleteOnClose);
    WatchCurveWindow(child, index);
    child->resize(evalcore::kCurveWindowSize);
    // From the centre, each further open curve window one title height lower and to the right,
    // starting again at the centre when the next would leave the area.
    const QSize area = MdiArea()->viewport()->size();
    const QPoint centre(std::max(0, (area.width() - child->width()) / 2),
                        std::max(0, (area.height() - child->height()) / 2));
    constexpr int kCascadeStep = 24;
    int open = 0;
    // Counts the other open curve windows; the new child is already in its slot, so it is left
    // out.
    for (const auto& window : curveWindows_) open += window && window.data() != child;
    const int room = std::min(area.width() - child->width() - centre.x(),
                              area.height() - child->height() - centre.y());
    // steps is the number of positions that fit diagonally. Example: area 1000×800 and child
    // 400×300 give centre (300, 250) and room min(300, 250) = 250, so steps = 250 / 24 + 1 = 11;
    // with 3 others open the offset is 72, with 11 open it is 0 again.
    const int steps = room >= kCascadeStep ? room / kCascadeStep + 1 : 1;
    const int offset = (open % steps) * kCascadeStep;
    child->move(centre + QPoint(offset, offset));
    // Shown before the curve is loaded: the resize of the first showing must not draw, or the
    // first picture would already show the axes of a second scaling.
    child->show();
    window->LoadCurve(run_.Table(), quantity.tag,
                      evalcore::QuantityTitle(quantity, run_.StudentName()), quantity.reference);
    window->DrawCurve();
    UpdateMenus();
    return window;
}

void TForm1::WatchCurveWindow(QMdiSubWindow* child, int index) {
    // Replaces the slot's previous value; QuantityClick is reached only while the slot is empty,
    // since its item is disabled otherwise.
    curveWindows_.at(index) = child;
    // Emitted while the window is half destroyed: it is still listed, but must not be asked.
    connect(child, &QObject::destroyed, this, [this, index](QObject* gone) {
        // Cleared only if the slot still holds the window going away.
        if (curveWindows_[index].data() == gone) curveWindows_[index] = nullptr;
        UpdateMenusWithout(gone);
    });
    connect(child, &QMdiSubWindow::windowStateChanged, this,
            [this, child](Qt::WindowStates before, Qt::WindowStates now) {
                const bool restored =
                    (before & Qt::WindowMinimized) && !(now & Qt::WindowMinimized);
                // A window restored from the framed icon made by Ablakkicsinytse1Click becomes
                // frameless again.
                if (restored && !(child->windowFlags() & Qt::FramelessWindowHint)) {
                    child->setWindowFlags(Qt::FramelessWindowHint);
                    child->show();  // a change of flags hides the window
                }
                UpdateMenus();
            });
}

void TForm1::Napl1Click() {
    // Modal: control returns here only once the log window is closed.
    logWindow_->exec();
}

void TForm1::Nyomtats1Click() {
    UpdateMenus();
}

// The printer is created on first use and kept, so settings chosen in the print dialog carry over
// to later printouts.
QPrinter* TForm1::Printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageOrientation(QPageLayout::Landscape);
    }
    return printer_.get();
}

bool TForm1::ChoosePrintTarget(QPrinter& printer) {
    // lastPrintedFile_ is passed to the shared chooser of print targets.
    return ::ChoosePrintTarget(printer, this, lastPrintedFile_);
}

void TForm1::Nyomtatbellts1Click() {
    QPrintDialog dialog(Printer(), this);
    // The dialog edits the shared printer's settings in place; its result is not needed.
    dialog.exec();
}

void TForm1::Betvlaszts1Click() {
    // Qt's own dialog, so that returning from it is recognised as no new activation.
    QFontDialog dialog(chartFont_, this);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // A cancelled dialog leaves the chart font unchanged.
    if (dialog.exec() == QDialog::Accepted) chartFont_ = dialog.selectedFont();
}

void TForm1::Nyomtat1Click() {
    QPrinter* printer = Printer();
    if (!ChoosePrintTarget(*printer)) return;
    // All curve windows in the area print in the chart font.
    PrintCurves(*printer, *MdiArea(), chartFont_);
}

void TForm1::Ikonokrendezse1Click() {
    // Minimised children side by side along the bottom edge of the client area.
    int x = 0;
    const int bottom = MdiArea()->viewport()->height();
    for (QMdiSubWindow* child : MdiArea()->subWindowList()) {
        if (!child->isMinimized()) continue;
        // Each icon sits at the bottom edge, right after the previous one: widths 160 and 160
        // place them at x 0 and 160.
        child->move(x, bottom - child->height());
        x += child->width();
    }
}

void TForm1::Ablakbezrsa1Click() {
    // Curve windows are deleted on close, which frees their quantity item through the destroyed
    // signal.
    if (QMdiSubWindow* current = MdiArea()->currentSubWindow()) current->close();
}

void TForm1::Ablakkicsinytse1Click() {
    QMdiSubWindow* current = MdiArea()->currentSubWindow();
    // Does nothing without a current window or when it is already minimised, matching the item's
    // enabled state.
    if (current == nullptr || current->isMinimized()) return;
    // Frameless, a minimised window would shrink to nothing. The icon shows the caption and a
    // restore button; no maximise button: a curve window is never maximised.
    current->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint);
    current->showMinimized();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Only a yes answer closes the frame; any other answer keeps it open.
    if (boxes_.ask(this, QCatalogueText(11), QCatalogueText(8))) {
        event->accept();
    } else {
        event->ignore();
    }
}
