// What the program's start costs beside a plain Qt program that does the
// same screen work. Each start runs in a process of its own, so that its peak
// memory is its own: the benchmark runs itself as a child, by turns as the
// program (the splash, every window of the start list created while the
// splash's bar advances, then the splash hidden and the main window shown and
// painted, the splash's three-second pause left out) and as the floor (the
// program's windows copied from a census taken once: the same controls with
// their places, fonts, texts and colours, no pictures; the splash's copy
// shown first, its bar (drawn in blocks, as the program's) and status line
// set as each copy is made, then hidden with its native window given back,
// and the main window's copy shown). Each child reports the time from its main() to the
// painted window and its peak resident memory (VmHWM). The floor reads its
// census a control at a time as it makes them, so that its peak holds the
// screen work and not the census, and the reading is not timed.
//
//     QT_QPA_PLATFORM=offscreen bench/bench_startup [rounds]
#include "PlainCopy.h"
#include "app/ProgramStart.h"
#include "app/Session.h"
#include "app/SplashWindow.h"
#include "app/Startup.h"
#include "app/StatWindow.h"
#include "forms/WindowRegistry.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QProcess>
#include <QStyleFactory>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// One control of the census: its parent (an earlier control, or -1 for the
// window's client area), its name, kind, box, font and text, and how it
// shows: its own colours where it has them, a cell read-only, a box ticked.
struct CensusControl {
    qint32 parent = -1;
    QString name;
    qint32 kind = 0;
    QRect box;
    QFont font;
    QString text;
    bool hidden = false;
    QList<quint32> colours;
    bool fills = false;
    bool readOnly = false;
    bool checked = false;
};

// A window of the census; its controls follow it in the file, after their
// count.
struct CensusWindow {
    QString title;
    QFont font;
    QSize client;
    QList<quint32> clientColours;
    bool clientFills = false;
    bool shown = false;
    QStringList menus;
    QList<QStringList> items;
};

QDataStream &operator<<(QDataStream &s, const CensusControl &c)
{
    return s << c.parent << c.name << c.kind << c.box << c.font << c.text << c.hidden << c.colours
             << c.fills << c.readOnly << c.checked;
}
QDataStream &operator>>(QDataStream &s, CensusControl &c)
{
    return s >> c.parent >> c.name >> c.kind >> c.box >> c.font >> c.text >> c.hidden >> c.colours
        >> c.fills >> c.readOnly >> c.checked;
}
QDataStream &operator<<(QDataStream &s, const CensusWindow &w)
{
    return s << w.title << w.font << w.client << w.clientColours << w.clientFills << w.shown
             << w.menus << w.items;
}
QDataStream &operator>>(QDataStream &s, CensusWindow &w)
{
    return s >> w.title >> w.font >> w.client >> w.clientColours >> w.clientFills >> w.shown
        >> w.menus >> w.items;
}

// The floor's census, read one piece at a time as the floor needs it: the
// floor never holds more of it than the window and the control it is
// making, and the time the reading takes is kept apart, to be left out.
class CensusReader {
public:
    explicit CensusReader(QIODevice *file) : m_in(file) { }

    template <typename T> T next()
    {
        QElapsedTimer timer;
        timer.start();
        T value{};
        m_in >> value;
        m_untimed += timer.nsecsElapsed();
        return value;
    }
    bool ok() const { return m_in.status() == QDataStream::Ok; }
    qint64 untimed() const { return m_untimed; }

private:
    QDataStream m_in;
    qint64 m_untimed = 0;
};

using bench::PlainCopy;

// The splash's bar as the program draws it: the classic bar of blocks, each
// a solid fill, on a sunken groove. Fusion's own bar draws animated stripes
// with antialiased pens, many times the cost, which the program never pays.
class PlainBlockBar : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        p.fillRect(rect().adjusted(1, 1, 0, 0), Qt::white);
        const QRect groove = rect().adjusted(1, 1, -1, -1);
        p.fillRect(groove, palette().color(QPalette::Base));
        const int span = maximum() - minimum();
        if (span <= 0 || groove.width() <= 4)
            return;
        const QRect inner = groove.adjusted(2, 2, -2, -2);
        const int filled = int(qint64(inner.width()) * (value() - minimum()) / span);
        const int block = std::max(2, inner.height() * 2 / 3);
        for (int x = 0; x < filled; x += block + 2)
            p.fillRect(inner.left() + x, inner.top(), std::min(block, filled - x), inner.height(),
                       palette().color(QPalette::Highlight));
    }
};

// A plain main window whose native window, with its buffer, can be given
// back while it is hidden, as the program's splash gives back its own.
class PlainWindow : public QMainWindow {
public:
    using QWidget::destroy;
};

// The colours a control sets itself, as group, role and colour; a picture
// brush is left out with the pictures.
QList<quint32> coloursOf(const QPalette &palette)
{
    QList<quint32> colours;
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = QPalette::ColorGroup(g);
            const auto role = QPalette::ColorRole(r);
            if (palette.isBrushSet(group, role)
                && palette.brush(group, role).style() == Qt::SolidPattern)
                colours << quint32(g) << quint32(r) << palette.color(group, role).rgba();
        }
    return colours;
}

void setColours(QWidget *w, const QList<quint32> &colours)
{
    if (colours.isEmpty())
        return;
    QPalette palette = w->palette();
    for (qsizetype i = 0; i + 2 < colours.size(); i += 3)
        palette.setColor(QPalette::ColorGroup(colours[i]), QPalette::ColorRole(colours[i + 1]),
                         QColor::fromRgba(colours[i + 2]));
    w->setPalette(palette);
}

void takeCensus(QWidget *from, qint32 parent, QList<CensusControl> &controls)
{
    for (QObject *child : from->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow())
            continue;
        const PlainCopy::Kind kind = PlainCopy::kindOf(w);
        const auto *edit = qobject_cast<QLineEdit *>(w);
        const auto *button = qobject_cast<QAbstractButton *>(w);
        controls.append({parent, w->objectName(), qint32(kind), w->geometry(), w->font(),
                         PlainCopy::textOf(w, kind), w->isHidden(), coloursOf(w->palette()),
                         w->autoFillBackground(), edit && edit->isReadOnly(),
                         button && button->isChecked()});
        takeCensus(w, qint32(controls.size() - 1), controls);
    }
}

// Writes the census of a window, then the count of its controls and each
// control. Returns the count.
qsizetype writeCensus(QDataStream &out, forms::FormWindow *w, long &colours, long &coloured)
{
    CensusWindow c{w->windowTitle(),
                   w->font(),
                   w->client()->size(),
                   coloursOf(w->client()->palette()),
                   w->client()->autoFillBackground(),
                   w->isVisible(),
                   {},
                   {}};
    for (QAction *menu : w->menuBar()->actions()) {
        c.menus.append(menu->text());
        QStringList items;
        if (menu->menu())
            for (QAction *a : menu->menu()->actions())
                items.append(a->isSeparator() ? QString() : a->text());
        c.items.append(items);
    }
    QList<CensusControl> controls;
    takeCensus(w->client(), -1, controls);
    out << c << qint32(controls.size());
    for (const CensusControl &x : controls) {
        out << x;
        colours += x.colours.size() / 3;
        coloured += !x.colours.isEmpty();
    }
    return controls.size();
}

// One of the floor's windows, made as a plain Qt program would make it,
// hidden, its controls read from the census as they are made. `named`
// collects its controls by name.
std::unique_ptr<PlainWindow> plainWindow(const CensusWindow &c, CensusReader &census,
                                         QHash<QString, QWidget *> *named)
{
    auto w = std::make_unique<PlainWindow>();
    w->setWindowTitle(c.title);
    w->setFont(c.font);
    for (qsizetype m = 0; m < c.menus.size(); ++m) {
        QMenu *menu = w->menuBar()->addMenu(c.menus[m]);
        for (const QString &item : c.items.value(m))
            item.isEmpty() ? void(menu->addSeparator()) : void(menu->addAction(item));
    }
    auto *client = new QWidget;
    setColours(client, c.clientColours);
    client->setAutoFillBackground(c.clientFills);
    client->setFixedSize(c.client);
    w->setCentralWidget(client);
    const auto count = census.next<qint32>();
    std::vector<QWidget *> made;
    made.reserve(size_t(std::max(0, count)));
    for (qint32 i = 0; i < count && census.ok(); ++i) {
        const auto control = census.next<CensusControl>();
        QWidget *parent = control.parent < 0 ? client : made[size_t(control.parent)];
        const auto kind = PlainCopy::Kind(control.kind);
        QWidget *x = kind == PlainCopy::Kind::Progress ? new PlainBlockBar(parent)
                                                       : PlainCopy::newControl(kind, parent);
        x->setGeometry(control.box);
        x->setFont(control.font);
        PlainCopy::setText(x, kind, control.text);
        x->setHidden(control.hidden);
        setColours(x, control.colours);
        if (control.fills)
            x->setAutoFillBackground(true);
        if (control.readOnly)
            static_cast<QLineEdit *>(x)->setReadOnly(true);
        if (control.checked)
            static_cast<QAbstractButton *>(x)->setChecked(true);
        made.push_back(x);
        if (named)
            named->insert(control.name, x);
    }
    return w;
}

// The floor's start: the splash's copy (the census's first window) shown;
// each other window's copy made in the program's order, the splash's bar and
// status line set and the pending events run after each; then the splash
// hidden, its native window and buffer given back, and the copies of the
// windows the program shows shown. Nothing when the census cannot be read.
std::vector<std::unique_ptr<PlainWindow>> plainStart(CensusReader &census)
{
    std::vector<std::unique_ptr<PlainWindow>> windows;
    const auto total = census.next<qint32>();
    if (!census.ok() || total < 1)
        return windows;
    QHash<QString, QWidget *> splashControls;
    auto splash = plainWindow(census.next<CensusWindow>(), census, &splashControls);
    auto *bar = qobject_cast<QProgressBar *>(splashControls.value(u"pbLoad"_s));
    auto *status = qobject_cast<QLabel *>(splashControls.value(u"lblStatus"_s));
    splash->show();
    bench::settle();
    const qint32 count = total - 1;
    std::vector<bool> shown;
    for (qint32 i = 0; i < count && census.ok(); ++i) {
        const auto window = census.next<CensusWindow>();
        shown.push_back(window.shown);
        windows.push_back(plainWindow(window, census, nullptr));
        bench::settle();
        const int percent = int((i + 1) * 100 / count);
        if (bar)
            bar->setValue(percent);
        if (status)
            status->setText(u"Loading ("_s + QString::number(percent) + u"%)..."_s);
    }
    if (!census.ok())
        return {};
    bench::settle();
    splash->hide();
    splash->destroy();
    for (size_t i = 0; i < windows.size(); ++i)
        if (shown[i])
            windows[i]->show();
    windows.push_back(std::move(splash));
    return windows;
}

// The program's start, up to its main window shown.
struct ProgramStart {
    fakes::FakePlatform fake;
    app::Session session;
    app::SplashWindow splash{&session.windows()};

    ProgramStart()
    {
        fake.install();
        app::Main(session.windows(), splash);
        // The splash's pause is its own choice: the timer's work runs now.
        splash.tmrFakePause_Timer();
    }
};

// Reports the time since `clock` started, less `untimed` nanoseconds of
// the benchmark's own set-up, and the peak memory.
int settleAndReport(const QElapsedTimer &clock, qint64 untimed = 0)
{
    for (int i = 0; i < 3; ++i)
        bench::settle();
    std::printf("%lld %ld\n", static_cast<long long>(clock.nsecsElapsed() - untimed),
                bench::statusKiB("VmHWM:"));
    return 0;
}

int runChild(const QByteArray &mode, const QString &censusPath, int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    QApplication application(argc, argv);
    if (mode == "--floor") {
        application.setStyle(QStyleFactory::create(u"Fusion"_s));
        QFont::insertSubstitutions(u"Tahoma"_s, {u"Liberation Sans"_s, u"DejaVu Sans"_s});
        // The census is the benchmark's, not the floor's: its reading is
        // not timed.
        const qint64 openFrom = clock.nsecsElapsed();
        QFile file(censusPath);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        CensusReader census(&file);
        const qint64 openTime = clock.nsecsElapsed() - openFrom;
        const auto windows = plainStart(census);
        if (windows.empty())
            return 1;
        return settleAndReport(clock, openTime + census.untimed());
    }
    app::setUpLookAndFeel(application);
    ProgramStart start;
    if (mode == "--program")
        return settleAndReport(clock);
    // The census: the splash first, then every window the start made, in its
    // order.
    bench::settle();
    const std::vector<forms::FormWindow *> &made = start.session.windows().created();
    QFile file(censusPath);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    QDataStream out(&file);
    out << qint32(made.size() + 1);
    long colours = 0, coloured = 0;
    qsizetype controls = writeCensus(out, &start.splash, colours, coloured);
    for (forms::FormWindow *w : made)
        controls += writeCensus(out, w, colours, coloured);
    std::fprintf(stderr, "colours %ld in %ld controls\n", colours, coloured);
    std::printf("%d %d\n", int(made.size() + 1), int(controls));
    return 0;
}

struct Figures {
    double nanoseconds = 0;
    double peakKiB = 0;
};

std::optional<Figures> child(const QString &self, const QStringList &args)
{
    QProcess p;
    p.start(self, args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> words = p.readAllStandardOutput().trimmed().split(' ');
    if (words.size() != 2)
        return std::nullopt;
    return Figures{words[0].toDouble(), words[1].toDouble()};
}

void printSpread(const char *name, std::vector<double> v, const char *unit, double scale)
{
    std::sort(v.begin(), v.end());
    std::printf("%-22s median %9.1f %s  min %9.1f  max %9.1f\n", name, bench::median(v) / scale,
                unit, v.front() / scale, v.back() / scale);
}

} // namespace

int main(int argc, char *argv[])
{
    bench::offscreenUnlessSet();
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode.startsWith("--"))
        return runChild(mode, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString(), argc, argv);

    QCoreApplication application(argc, argv);
    const int rounds = bench::countArgument(argc, argv, 1, 20, 1);
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir folder;
    const QString census = folder.filePath(u"census"_s);
    {
        QProcess p;
        p.start(self, {u"--census"_s, census});
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            std::fprintf(stderr, "the census failed\n");
            return 1;
        }
        const QList<QByteArray> words = p.readAllStandardOutput().trimmed().split(' ');
        std::printf("the start makes %s windows with %s controls\n", words.value(0).constData(),
                    words.value(1).constData());
    }
    std::vector<double> time, memory, floorTime, floorMemory;
    for (int r = 0; r < rounds; ++r) {
        const std::optional<Figures> real = child(self, {u"--program"_s});
        const std::optional<Figures> floor = child(self, {u"--floor"_s, census});
        if (!real || !floor) {
            std::fprintf(stderr, "a child failed\n");
            return 1;
        }
        time.push_back(real->nanoseconds);
        memory.push_back(real->peakKiB);
        floorTime.push_back(floor->nanoseconds);
        floorMemory.push_back(floor->peakKiB);
    }
    std::printf("%d starts of each, by turns, each in a process of its own\n", rounds);
    printSpread("start-up", time, "ms", 1e6);
    printSpread("floor", floorTime, "ms", 1e6);
    printSpread("peak memory", memory, "KiB", 1);
    printSpread("floor", floorMemory, "KiB", 1);
    bench::printRatio("startup", bench::median(time) / bench::median(floorTime));
    bench::printRatio("memory", bench::median(memory) / bench::median(floorMemory));
    return 0;
}
