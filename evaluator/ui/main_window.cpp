#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <utility>

#include "command_line.h"
#include "curve_window.h"
#include "file_filter.h"
#include "log_window.h"
#include "catalogue.h"
#include "printing.h"
#include "quantity_table.h"

namespace {

QString Text(int n) {
    return QString::fromStdString(CatalogueText(n));
}
QString Qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Menu item texts treat '&' as a mnemonic marker; a file name shows every '&' it has.
QString LiteralItemText(QString text) {
    return text.replace('&', QStringLiteral("&&"));
}

// Dialogs that the frame opens itself: returning from one of them is no new activation.
bool IsCommonDialog(const QWidget* window) {
    return qobject_cast<const QFileDialog*>(window) || qobject_cast<const QFontDialog*>(window) ||
           qobject_cast<const QPrintDialog*>(window) || qobject_cast<const QMessageBox*>(window);
}

}  // namespace

TForm1::TForm1(MessageBoxes boxes, QWidget* parent)
    : QMainWindow(parent), boxes_(std::move(boxes)), chartFont_(evalcore::DefaultChartFont()) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Zav reaktor kiértékelő program"));
    resize(1000, 700);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setBackground(QColor(0, 128, 128));
    setCentralWidget(mdiArea_);
    auto* closeChild = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
    connect(closeChild, &QShortcut::activated, mdiArea_, &QMdiArea::closeActiveSubWindow);

    statusBar();  // repeats the time of the curve cursor
    curveLink_ = new CurveLink(this);
    connect(curveLink_, &CurveLink::cursorsChanged, this, [this] {
        statusBar()->showMessage(Qs(evalcore::CursorStatusText(curveLink_->Cursors())));
    });

    CreateMenus();
    logWindow_ = new TMessageDlg(
        TMessageDlg::Frame{&run_, [this] { return run_.FilenameCaption(); },
                           [this] { return Printer(); },
                           [this](QPrinter& printer) { return ChoosePrintTarget(printer); }},
        this);
}

TForm1::~TForm1() = default;

QAction* TForm1::AddItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* item = menu != nullptr ? menu->addAction(caption) : menuBar()->addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
}

void TForm1::CreateMenus() {
    file2_ = AddItem(nullptr, "File2", QStringLiteral("File: "));
    connect(file2_, &QAction::triggered, this, &TForm1::Beolvas1Click);

    primerkor_ = menuBar()->addMenu(QStringLiteral("Primer kör"));
    primerkor_->setObjectName(QStringLiteral("primerkor"));
    szekunderkr1_ = menuBar()->addMenu(QStringLiteral("Szekunder kör"));
    szekunderkr1_->setObjectName(QStringLiteral("Szekunderkr1"));
    tercierkr1_ = menuBar()->addMenu(QStringLiteral("Tercier kör"));
    tercierkr1_->setObjectName(QStringLiteral("Tercierkr1"));
    elektromosadatok1_ = menuBar()->addMenu(QStringLiteral("Elektromos adatok"));
    elektromosadatok1_->setObjectName(QStringLiteral("Elektromosadatok1"));
    for (std::size_t i = 0; i < evalcore::kQuantities.size(); ++i) {
        const evalcore::Quantity& quantity = evalcore::kQuantities[i];
        QMenu* menu = primerkor_;
        if (quantity.menu == evalcore::QuantityMenu::Secondary) menu = szekunderkr1_;
        if (quantity.menu == evalcore::QuantityMenu::Tertiary) menu = tercierkr1_;
        if (quantity.menu == evalcore::QuantityMenu::Electric) menu = elektromosadatok1_;
        quantityItems_[i] = AddItem(menu, std::string(quantity.itemName).c_str(),
                                    Qs(std::string(quantity.designCaption)));
        connect(quantityItems_[i], &QAction::triggered, this,
                [this, i] { QuantityClick(static_cast<int>(i)); });
    }
    for (QMenu* menu : {primerkor_, szekunderkr1_, tercierkr1_, elektromosadatok1_}) {
        menu->menuAction()->setEnabled(false);
    }

    napl1_ = AddItem(nullptr, "Napl1", QStringLiteral("Napló"));
    napl1_->setEnabled(false);
    connect(napl1_, &QAction::triggered, this, &TForm1::Napl1Click);

    compare_ = AddItem(nullptr, "Osszehasonlitas1", QStringLiteral("Összehasonlítás..."));
    compare_->setEnabled(false);
    connect(compare_, &QAction::triggered, this, &TForm1::CompareClick);
    compareEnd_ = AddItem(nullptr, "Osszehasonlitasvege1", QStringLiteral("Összehasonlítás vége"));
    compareEnd_->setEnabled(false);
    connect(compareEnd_, &QAction::triggered, this, &TForm1::CompareEndClick);

    nyomtats1_ = menuBar()->addMenu(QStringLiteral("Nyomtatás"));
    nyomtats1_->setObjectName(QStringLiteral("Nyomtats1"));
    connect(nyomtats1_, &QMenu::aboutToShow, this, &TForm1::Nyomtats1Click);
    nyomtatbellts2_ = AddItem(nyomtats1_, "Nyomtatbellts2", QStringLiteral("Nyomtató beállítás"));
    connect(nyomtatbellts2_, &QAction::triggered, this, &TForm1::Nyomtatbellts1Click);
    betvlaszts1_ = AddItem(nyomtats1_, "Betvlaszts1", QStringLiteral("Betűválasztás"));
    connect(betvlaszts1_, &QAction::triggered, this, &TForm1::Betvlaszts1Click);
    kinyomtats1_ = AddItem(nyomtats1_, "Kinyomtats1", QStringLiteral("Kinyomtatás"));
    kinyomtats1_->setEnabled(false);
    connect(kinyomtats1_, &QAction::triggered, this, &TForm1::Nyomtat1Click);

    ablakok1_ = menuBar()->addMenu(QStringLiteral("Ablakok"));
    ablakok1_->setObjectName(QStringLiteral("Ablakok1"));
    tile1_ = AddItem(ablakok1_, "Tile1", QStringLiteral("Tile"));
    connect(tile1_, &QAction::triggered, mdiArea_, &QMdiArea::tileSubWindows);
    cascade1_ = AddItem(ablakok1_, "Cascade1", QStringLiteral("Cascade"));
    connect(cascade1_, &QAction::triggered, mdiArea_, &QMdiArea::cascadeSubWindows);
    ikonokrendezse1_ = AddItem(ablakok1_, "Ikonokrendezse1", QStringLiteral("Ikonok rendezése"));
    connect(ikonokrendezse1_, &QAction::triggered, this, &TForm1::Ikonokrendezse1Click);

    vge1_ = AddItem(nullptr, "Vge1", QStringLiteral("&Vége"));
    connect(vge1_, &QAction::triggered, this, &QWidget::close);
    AddItem(nullptr, "N1", QString(14, ' '))->setEnabled(false);
    filename1_ = AddItem(nullptr, "Filename1", QStringLiteral("Filename:"));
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
    if (!fileAtStart_.isEmpty()) LoadFile(std::exchange(fileAtStart_, QString()));
}

void TForm1::LoadFileAtStart(const QString& path) {
    fileAtStart_ = path;
    // Without a window manager the frame may never be activated: load anyway.
    QTimer::singleShot(1000, this, [this] {
        if (!fileAtStart_.isEmpty()) LoadFile(std::exchange(fileAtStart_, QString()));
    });
}

void TForm1::FormActivate() {
    if (printer_) printer_->setPageOrientation(QPageLayout::Landscape);
    setWindowTitle(Text(201));
    SetMenuCaptions();
    chartFont_ = evalcore::DefaultChartFont();
}

void TForm1::SetMenuCaptions() {
    file2_->setText(Text(21));
    primerkor_->setTitle(Text(301));
    szekunderkr1_->setTitle(Text(309));
    tercierkr1_->setTitle(Text(349));
    elektromosadatok1_->setTitle(Text(362));
    napl1_->setText(Text(385));
    compare_->setText(Text(772));
    compareEnd_->setText(Text(773));
    nyomtats1_->setTitle(Text(16));
    ablakok1_->setTitle(Text(54));
    vge1_->setText(Text(5));
    SetFilenameCaption();
    nyomtatbellts2_->setText(Text(14));
    betvlaszts1_->setText(Text(15));
    kinyomtats1_->setText(Text(3));
    tile1_->setText(Text(55));
    cascade1_->setText(Text(56));
    ikonokrendezse1_->setText(Text(57));
    for (std::size_t i = 0; i < evalcore::kQuantities.size(); ++i) {
        quantityItems_[i]->setText(Qs(evalcore::QuantityCaption(evalcore::kQuantities[i])));
    }
}

void TForm1::SetFilenameCaption() {
    filename1_->setText(LiteralItemText(Qs(run_.FilenameCaption())));
}

void TForm1::ShowMessage(const std::string& text, const std::string& caption) {
    boxes_.inform(this, Qs(text), Qs(caption));
}

QString TForm1::ChooseRunFile(const QString& title) {
    QFileDialog dialog(this, title, Qs(DataFolder()),
                       Qs(evalcore::DialogFilter(CatalogueText(229))));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void TForm1::Beolvas1Click() {
    const QString path = ChooseRunFile(Text(227));
    if (!path.isEmpty()) LoadFile(path);
}

bool TForm1::LoadFile(const QString& path) {
    const QFontMetrics metrics(font());
    const evalcore::LoadOutcome outcome = run_.Load(path.toStdString(), [&metrics](
                                                                            std::string_view text) {
        return metrics.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
    });
    SetFilenameCaption();
    if (!outcome.ok) {
        ShowMessage(outcome.messageText, outcome.captionText);
        return false;
    }
    setWindowTitle(windowTitle() + ' ' + Qs(run_.StudentName()));
    for (QMenu* menu : {primerkor_, elektromosadatok1_, szekunderkr1_, tercierkr1_}) {
        menu->menuAction()->setEnabled(true);
    }
    napl1_->setEnabled(true);
    compare_->setEnabled(true);
    if (!outcome.noteText.empty()) ShowMessage(outcome.noteText, evalcore::LoadNoteCaption());
    return true;
}

void TForm1::CompareClick() {
    const QString path = ChooseRunFile(Text(774));
    if (!path.isEmpty()) LoadComparison(path);
}

bool TForm1::LoadComparison(const QString& path) {
    const QFontMetrics metrics(font());
    const evalcore::LoadOutcome outcome =
        comparison_.Load(path.toStdString(), [&metrics](std::string_view text) {
            return metrics.horizontalAdvance(
                QString::fromUtf8(text.data(), qsizetype(text.size())));
        });
    curveLink_->SetComparison(comparison_.Table());
    compareEnd_->setEnabled(comparison_.IsLoaded());
    if (!outcome.ok) {
        ShowMessage(outcome.messageText, outcome.captionText);
        return false;
    }
    if (!outcome.noteText.empty()) ShowMessage(outcome.noteText, evalcore::LoadNoteCaption());
    return true;
}

void TForm1::CompareEndClick() {
    curveLink_->SetComparison(nullptr);
    compareEnd_->setEnabled(false);
}

TForm2* TForm1::QuantityClick(int index) {
    const evalcore::Quantity& quantity = evalcore::kQuantities.at(index);
    QAction* item = quantityItems_.at(index);
    item->setEnabled(false);

    auto* window = new TForm2(&chartFont_, item, curveLink_);
    QMdiSubWindow* child = mdiArea_->addSubWindow(window, Qt::FramelessWindowHint);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->resize(evalcore::kCurveWindowSize);
    const QSize area = mdiArea_->viewport()->size();
    child->move(std::max(0, (area.width() - child->width()) / 2),
                std::max(0, (area.height() - child->height()) / 2));
    // Shown before the curve is loaded: the resize of the first showing must not draw, or the
    // first picture would already show the axes of a second scaling.
    child->show();
    window->LoadCurve(run_.Table(), quantity.tag,
                      evalcore::QuantityTitle(quantity, run_.StudentName()), quantity.reference);
    window->DrawCurve();
    return window;
}

void TForm1::Napl1Click() {
    logWindow_->exec();
}

void TForm1::Nyomtats1Click() {
    bool shown = false;
    for (QMdiSubWindow* child : mdiArea_->subWindowList()) {
        shown = shown || (child->isVisible() && !child->isMinimized());
    }
    kinyomtats1_->setEnabled(shown);
}

QPrinter* TForm1::Printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageOrientation(QPageLayout::Landscape);
    }
    return printer_.get();
}

bool TForm1::ChoosePrintTarget(QPrinter& printer) {
    return ::ChoosePrintTarget(printer, this, lastPrintedFile_);
}

void TForm1::Nyomtatbellts1Click() {
    QPrintDialog dialog(Printer(), this);
    dialog.exec();
}

void TForm1::Betvlaszts1Click() {
    // Qt's own dialog, so that returning from it is recognised as no new activation.
    QFontDialog dialog(chartFont_, this);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted) chartFont_ = dialog.selectedFont();
}

void TForm1::Nyomtat1Click() {
    QPrinter* printer = Printer();
    if (!ChoosePrintTarget(*printer)) return;
    PrintPicture(*printer, ClientAreaPicture(mdiArea_));
}

void TForm1::Ikonokrendezse1Click() {
    // Minimised children side by side along the bottom edge of the client area.
    int x = 0;
    const int bottom = mdiArea_->viewport()->height();
    for (QMdiSubWindow* child : mdiArea_->subWindowList()) {
        if (!child->isMinimized()) continue;
        child->move(x, bottom - child->height());
        x += child->width();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (boxes_.ask(this, Text(11), Text(8))) {
        event->accept();
    } else {
        event->ignore();
    }
}
