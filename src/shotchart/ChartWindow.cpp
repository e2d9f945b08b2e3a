/*
 * Builds the shot chart window from a table of controls and a table of menus, and joins it to a
 * ShotChart model. Palette clicks put a marker in hand, a press on the court stamps it, and the
 * size list and UNDO buttons change the stamping. The model's signals then repaint the court, the
 * palette and the monitor box. The court box is painted by the window's event filter straight from
 * the model's picture, one area at a time. Printing grabs the client area onto one landscape page,
 * and free functions let the main window show, save and print the chart through the window
 * registry.
 */
#include "shotchart/ChartWindow.h"

#include "forms/Commands.h"
#include "forms/Menus.h"
#include "forms/Twips.h"
#include "forms/WindowRegistry.h"
#include "platform/Platform.h"
#include "platform/PrintCommand.h"
#include "shotchart/Artwork.h"
#include "shotchart/ChartFiles.h"
#include "shotchart/NumbersWindow.h"
#include "shotchart/ShotChart.h"

#include <QComboBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <memory>

using namespace Qt::StringLiterals;

namespace shotchart {

using namespace forms;

namespace {

// Left edges of the palette columns, one per slot, shared by the yellow and the green row; the
// step is 720 except 960 after the fifth and tenth entries, which splits the columns into groups
// of five.
const int PaletteLefts[SlotCount] = {360,  1080, 1800, 2520, 3240, 4200,  4920, 5640,
                                     6360, 7080, 8040, 8760, 9480, 10200, 10920};

using namespace forms::palette;

// The stamp sizes of the size list, in its order, in pixels.
constexpr int Sizes[] = {10, 16, 22, 28, 32};

// Each row gives a control's name, its index (-1 for a single control, 1..SlotCount for the
// palette arrays), then left, top, width and height; `|` attaches further settings. Later code
// finds controls by these names and indexes.
std::vector<ControlRow> chartLayout()
{
    const Align topLeft{Qt::AlignLeft | Qt::AlignTop};
    std::vector<ControlRow> t;
    t.push_back(picture(u"pic1"_s, -1, 0, 240, 11710, 5895, QString()) | Colours{White, {}}
                | topLeft);
    t.push_back(
        label(
            u"Label1"_s, -1, 120, 6120, 3375, 375,
            u"Scene Name Must be different than file name without 3 letter extension---------->"_s)
        | FontSpec{QString(), 8.25, true});
    t.push_back(textBox(u"txteamname"_s, -1, 3480, 6120, 2055, 375) | Open{});
    t.push_back(picture(u"picmonitor"_s, -1, 5640, 6120, 735, 735, QString()) | Colours{White, {}}
                | topLeft);
    t.push_back(label(u"Label2"_s, -1, 6600, 6120, 1455, 375, u"Point Score"_s)
                | FontSpec{QString(), 12, true});
    t.push_back(textBox(u"txscore"_s, -1, 8280, 6120, 975, 375) | Open{});
    t.push_back(label(u"Label3"_s, -1, 9600, 6120, 735, 375, u"Date"_s)
                | FontSpec{QString(), 12, true});
    t.push_back(textBox(u"txdate"_s, -1, 10440, 6120, 1335, 375) | Open{});
    t.push_back(button(u"Command2"_s, -1, 120, 6600, 975, 375, u"UNDO"_s));
    t.push_back(label(u"Label16"_s, -1, 2760, 6600, 1095, 255, u"Number Size"_s));
    t.push_back(comboBox(u"Combo1"_s, -1, 3960, 6600, 1335, 315, u"Select Size"_s));
    t.push_back(label(u"Label4"_s, -1, 6600, 6600, 495, 255, u"Count"_s));
    t.push_back(label(u"lblpiccount"_s, -1, 7200, 6600, 375, 255, u"0"_s));
    t.push_back(button(u"Command1"_s, -1, 10800, 6600, 975, 375, u"UNDO"_s));
    // Slot k's yellow marker sits at top 7080 and its green one at 7800, both at PaletteLefts[k -
    // 1]; slot 1 is at left 360.
    for (int k = 1; k <= SlotCount; ++k) {
        t.push_back(picture(u"ypic"_s, k, PaletteLefts[k - 1], 7080, 735, 735, QString())
                    | topLeft);
        t.push_back(picture(u"gpic"_s, k, PaletteLefts[k - 1], 7800, 735, 735, QString())
                    | topLeft);
    }
    t.push_back(label(u"Label5"_s, -1, 240, 8640, 3015, 375,
                      u"Team name for the left end of the court:"_s));
    t.push_back(textBox(u"txtleftteamname"_s, -1, 3360, 8640, 2175, 375) | Open{});
    t.push_back(label(u"Label6"_s, -1, 5760, 8640, 3135, 375,
                      u"Team name for the right end of the court:"_s));
    t.push_back(textBox(u"txtrightteamname"_s, -1, 9000, 8640, 2655, 375) | Open{});
    // Hidden, to the right of what the window shows.
    t.push_back(picture(u"greenpic"_s, -1, 11760, 240, 480, 480, QString()) | topLeft | Hidden{});
    t.push_back(picture(u"yellowpic"_s, -1, 12360, 240, 480, 480, QString()) | topLeft | Hidden{});
    t.push_back(checkBox(u"chkautoreturn"_s, -1, 11760, 960, 2415, 255,
                         u"Auto-Return after clicking on court"_s)
                | Hidden{});
    // Sized with twips() from SheetEdge, the same conversion printing uses for pixel counts, so
    // the box holds the number sheet at its pixel size.
    t.push_back(
        picture(u"sourcepic"_s, -1, 11760, 1320, twips(SheetEdge), twips(SheetEdge), QString())
        | topLeft | Hidden{});
    return t;
}

// A row of a drop-down menu; a null handler marks a separator, whose name still goes to
// addSeparator.
struct MenuItem {
    const char *name;
    const char *caption; // empty for a separator
    void (ChartWindow::*handler)();
};
// A menu-bar entry; when handler is set, buildMenus adds it as a plain action and ignores items.
struct Menu {
    const char *name;
    const char *caption;
    std::vector<MenuItem> items; // none: the menu is itself a command
    void (ChartWindow::*handler)() = nullptr;
};

// Built once on first call; the handlers are member pointers that buildMenus binds to the window.
const std::vector<Menu> &menuTable()
{
    using W = ChartWindow;
    static const std::vector<Menu> menus = {
        {"mnufile",
         "File",
         {{"mnuopen", "Import Shot Chart", &W::mnuopen_Click},
          {"mnusave", "Save Shot Chart", &W::mnusave_Click},
          {"mnuprint", "Print Shot Chart", &W::mnuprint_Click},
          {"mnus1", "", nullptr},
          {"mnuexit", "Exit", &W::mnuexit_Click}}},
        {"mnuchart",
         "Chart",
         {{"mnuundo", "Undo Last Number Placed", &W::undoLastStamp},
          {"mnuresetchart", "Reset Chart", &W::mnuresetchart_Click},
          {"mnusetplaynumbers", "Set Player Numbers", &W::mnusetplaynumbers_Click},
          {"mnuerasepnumbers", "Erase Player Numbers", &W::mnuerasepnumbers_Click}}},
        {"mnumainscreen", "Main Screen", {}, &W::mnumainscreen_Click},
        {"mnuinstructions", "Help", {}, &W::mnuinstructions_Click},
    };
    return menus;
}

const QString PrintFailed = u"There was an error tyring to print or the printing was cancelled."_s;

// The same options go to the printer selection and to the print job, so both use landscape.
platform::PrintOptions chartPrintOptions()
{
    platform::PrintOptions options;
    options.landscape = true;
    options.documentName = u"Shot Chart"_s;
    return options;
}

// The chart's picture on one landscape page, from the top left at its size
// on the screen, or smaller where the page is smaller.
void printChartImage(const QImage &image, const QString &failureMessage)
{
    platform::runPrintJob(chartPrintOptions(), failureMessage, [&image](platform::PrintJob &job) {
        // The image's pixel size converted by twips() is compared with the page; only a larger
        // image shrinks, keeping its proportions, so an image twice the page width and half its
        // height is drawn at page width and a quarter of the page height.
        QSizeF size(twips(image.width()), twips(image.height()));
        if (size.width() > job.pageSize().width() || size.height() > job.pageSize().height())
            size.scale(job.pageSize(), Qt::KeepAspectRatio);
        job.drawImage(0, 0, int(size.width()), int(size.height()), image);
        return true;
    });
}

} // namespace

// Menus, controls and client size come first, since every control<> and box() lookup below needs
// the built controls, and m_court must be set before the event filter and the first showCourt use
// it.
ChartWindow::ChartWindow(ShotChart &chart, forms::WindowRegistry *windows)
    : FormWindow(QString::fromLatin1(Name), sheet::Form::Chart, &chart.sheet(), windows),
      m_chart(chart)
{
    applyChrome({u"Shot Chart"_s, {u"MS Sans Serif"_s, 8.25}, std::nullopt, true, true});
    buildMenus();
    build(chartLayout());
    setClientSize(11880, 9240);

    // The long label runs onto a second line where it does not fit.
    control<QLabel>(u"Label1"_s)->setWordWrap(true);
    // The hidden boxes show the two blank markers.
    box(u"greenpic"_s)->setPixmap(QPixmap::fromImage(blankMarker(MarkerColour::Green)));
    box(u"yellowpic"_s)->setPixmap(QPixmap::fromImage(blankMarker(MarkerColour::Yellow)));
    // The hidden number sheet is drawn only should its box ever show.
    forms::drawWhenShown(box(u"sourcepic"_s), [] { return QPixmap::fromImage(numberSheet()); });
    m_court = box(u"pic1"_s);
    // The court box paints the chart's picture itself, so that a stamp
    // repaints only its square.
    m_court->installEventFilter(this);
    // The press point in the court box's coordinates goes straight to the model's stamp.
    connect(m_court, &PictureBox::mouseDown, this, &ChartWindow::pic1_MouseDown);
    for (int k = 1; k <= SlotCount; ++k) {
        connect(box(u"ypic"_s, k), &PictureBox::clicked, this, [this, k] { ypic_Click(k); });
        connect(box(u"gpic"_s, k), &PictureBox::clicked, this, [this, k] { gpic_Click(k); });
        // Fills slot k's two boxes with the model's current pictures, blank until numbers are
        // drawn.
        showPalette(k);
    }
    auto *sizes = control<QComboBox>(u"Combo1"_s);
    sizes->addItems({u"Very Small"_s, u"Small"_s, u"Medium"_s, u"Large"_s, u"Very Large"_s});
    // Both the entry that addItems selects and this clearing happen before the handlers are
    // connected, so neither reaches the model, which keeps its own stamp size.
    sizes->setCurrentIndex(-1);
    // A pick runs the handler even when it picks the entry shown, since an
    // undo may have changed the size since; a choice made in code runs it too.
    connect(sizes, &QComboBox::activated, this, &ChartWindow::Combo1_Click);
    // A pick that changes the entry fires both signals, so Combo1_Click runs twice with the same
    // position; setting the same size again changes nothing.
    connect(sizes, &QComboBox::currentIndexChanged, this, &ChartWindow::Combo1_Click);
    onClick(u"Command1"_s, &ChartWindow::undoLastStamp);
    onClick(u"Command2"_s, &ChartWindow::undoLastStamp);

    // courtChanged carries only the changed rectangle, so showCourt repaints just that part.
    connect(&m_chart, &ShotChart::courtChanged, this, &ChartWindow::showCourt);
    connect(&m_chart, &ShotChart::paletteChanged, this, &ChartWindow::showPalette);
    connect(&m_chart, &ShotChart::markerInHandChanged, this, &ChartWindow::showMarkerInHand);
    // The box's own rect, so that the court is not drawn before it shows.
    showCourt(m_court->rect());
    showMarkerInHand();
}

// A table entry with a handler becomes an action on the bar itself; every other entry becomes a
// menu whose items become actions or separators. Object names come from the table names.
void ChartWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(u"menuBar"_s);
    for (const Menu &m : menuTable()) {
        const QString caption = QString::fromLatin1(m.caption);
        if (m.handler) {
            QAction *action = bar->addAction(caption);
            action->setObjectName(QString::fromLatin1(m.name));
            connect(action, &QAction::triggered, this, m.handler);
            continue;
        }
        QMenu *menu = addMenu(bar, QString::fromLatin1(m.name), caption);
        for (const MenuItem &i : m.items) {
            const QString name = QString::fromLatin1(i.name);
            if (!i.handler) {
                addSeparator(menu, name);
                continue;
            }
            QAction *action = menu->addAction(QString::fromLatin1(i.caption));
            action->setObjectName(name);
            connect(action, &QAction::triggered, this, i.handler);
        }
    }
}

PictureBox *ChartWindow::box(const QString &name, int index) const
{
    return control<PictureBox>(name, index);
}

// Only schedules a repaint of `area`; the pixels come from eventFilter. The count label is
// refreshed on every court change, including undo and reset.
void ChartWindow::showCourt(const QRect &area)
{
    m_court->update(area);
    control<QLabel>(u"lblpiccount"_s)->setText(QString::number(m_chart.count()));
}

// Paint events of the court box are drawn here and returning true keeps the box from painting
// itself; every other event goes to FormWindow.
bool ChartWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_court || event->type() != QEvent::Paint)
        return FormWindow::eventFilter(watched, event);
    const QImage &court = m_chart.court();
    // The paint rectangle is clipped to the court image, so if the box is larger than the image,
    // the part beyond the image is not drawn.
    const QRect area = static_cast<QPaintEvent *>(event)->rect() & court.rect();
    QPainter p(m_court);
    p.drawImage(area.topLeft(), court, area);
    return true;
}

// Both colours of one slot, each as a pixmap made from the model's picture for that slot.
void ChartWindow::showPalette(int slot)
{
    for (MarkerColour colour : {MarkerColour::Yellow, MarkerColour::Green})
        box(colour == MarkerColour::Green ? u"gpic"_s : u"ypic"_s, slot)
            ->setPixmap(QPixmap::fromImage(m_chart.markerPicture({colour, slot})));
}

// The monitor box shows the picture in hand, or is cleared when nothing is in hand.
void ChartWindow::showMarkerInHand()
{
    PictureBox *monitor = box(u"picmonitor"_s);
    if (m_chart.markerInHand())
        monitor->setPixmap(QPixmap::fromImage(m_chart.pictureInHand()));
    else
        monitor->clear();
}

// stamp returns false when nothing is in hand, so only a stamp actually placed can lead to the
// return.
void ChartWindow::pic1_MouseDown(const QPoint &at)
{
    if (m_chart.stamp(at))
        returnAfterStamp();
}

void ChartWindow::ypic_Click(int slot)
{
    m_chart.putInHand({MarkerColour::Yellow, slot});
}

void ChartWindow::gpic_Click(int slot)
{
    m_chart.putInHand({MarkerColour::Green, slot});
}

// The position indexes Sizes: "Medium" at 2 gives 22 pixels; -1 and anything out of range are
// ignored.
void ChartWindow::Combo1_Click(int position)
{
    if (position >= 0 && position < int(std::size(Sizes)))
        m_chart.setStampSize(Sizes[position]);
}

// Returns to the main window only when an undo removed a stamp and some stamps remain.
void ChartWindow::undoLastStamp()
{
    // The stamps that remain since the court's base (the clean court or an
    // imported picture) are stamped again, each as a click would.
    if (m_chart.undo() && !m_chart.stamps().empty())
        returnAfterStamp();
}

// With the sheet's returnShotChart box unchecked nothing happens; otherwise the chart hides with
// hideMinimised, and with a registry the Stat form is shown with false passed to showWithFocus.
void ChartWindow::returnAfterStamp()
{
    if (!sheet()->isChecked(sheet()->automatic().returnShotChart))
        return;
    hideMinimised();
    if (windows())
        windows()->showWithFocus(sheet::Form::Stat, false);
}

void ChartWindow::mnuresetchart_Click()
{
    m_chart.reset();
}

void ChartWindow::mnusetplaynumbers_Click()
{
    // Without a registry or a numbers window, nothing happens.
    if (NumbersWindow *numbers = windows() ? windows()->get<NumbersWindow>() : nullptr)
        numbers->showNormalAndFocus();
}

void ChartWindow::mnuerasepnumbers_Click()
{
    m_chart.eraseNumbers();
}

void ChartWindow::mnuopen_Click()
{
    // Import and save share m_dialogFile, so either dialog offers the path the other last
    // confirmed.
    importChartCommand(m_chart, m_dialogFile);
}

void ChartWindow::mnusave_Click()
{
    saveChartCommand(m_chart, SaveFrom::ChartWindow, m_dialogFile);
}

void ChartWindow::mnuprint_Click()
{
    platform::FileDialogs *dialogs = platform::services().files;
    // Without a file-dialog service, or when no printer is chosen, the method returns without
    // printing or showing a message.
    if (!dialogs || !dialogs->choosePrinter(chartPrintOptions()))
        return;
    // A scorekeeper who chose a printer expects a page: a printer that then
    // fails is told, as the main window's print tells it.
    printChartImage(windowImage(), PrintFailed);
}

QImage ChartWindow::windowImage() const
{
    // finishLooks runs first, then the client widget is grabbed into an image.
    finishLooks();
    return client()->grab().toImage();
}

void ChartWindow::mnuexit_Click()
{
    hideMinimised();
}

void ChartWindow::mnumainscreen_Click()
{
    hideMinimisedAndShowMain();
}

void ChartWindow::mnuinstructions_Click()
{
    if (platform::Desktop *desktop = platform::services().desktop)
        desktop->showHelp(u"HoopLedger.chm"_s, u"shotchart.htm"_s);
}

void showChart(forms::WindowRegistry &windows)
{
    // If the registry holds no chart form, nothing is shown.
    if (forms::FormWindow *chart = windows.find(sheet::Form::Chart))
        chart->showNormalState();
}

void saveChartFromMainWindow(forms::WindowRegistry &windows, QString &dialogFile)
{
    auto *chart = windows.get<ChartWindow>();
    // Without a chart window, nothing is saved and no message is shown, unlike printing.
    if (!chart)
        return;
    switch (saveChartCommand(chart->chart(), SaveFrom::MainWindow, dialogFile)) {
    case SaveOutcome::BoxMissing:
    case SaveOutcome::NameRefused:
        // Where the boxes are typed.
        chart->showNormalAndFocus();
        break;
    case SaveOutcome::Cancelled:
    case SaveOutcome::Failed:
        if (FormWindow *stat = windows.find(sheet::Form::Stat)) {
            stat->showMaximized();
            stat->raise();
            stat->activateWindow();
        }
        break;
    case SaveOutcome::Saved:
    case SaveOutcome::NoFileName:
    case SaveOutcome::Declined: // the scorer's own choice: the window stays as it was
        break;
    }
}

void printChartFromMainWindow(forms::WindowRegistry &windows)
{
    auto *chart = windows.get<ChartWindow>();
    // Without a chart window, the print failure message is shown instead.
    if (!chart) {
        platform::message(PrintFailed);
        return;
    }
    printChartImage(chart->windowImage(), PrintFailed);
}

void registerCommands(forms::CommandRegistry &commands, forms::WindowRegistry &windows)
{
    // Every command captures `windows` by reference, so the registry must outlive them.
    auto stat = commands.window(sheet::Form::Stat);
    const auto show = [&windows] { showChart(windows); };
    stat.add(u"cmdshotchart"_s, show);
    stat.add(u"mnushotchart2"_s, show);
    // The main window's file dialog offers its last confirmed path again.
    auto dialogFile = std::make_shared<QString>();
    stat.add(u"mnusaveshotchart"_s,
             [&windows, dialogFile] { saveChartFromMainWindow(windows, *dialogFile); });
    stat.add(u"mnuprintshotchart"_s, [&windows] { printChartFromMainWindow(windows); });
}

} // namespace shotchart
