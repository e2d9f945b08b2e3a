// What a click on the shot chart's court (a stamp) and an "UNDO" cost on the
// shown chart window with 100, 1,000 and 10,000 stamps already on the court.
// Each is timed in one loop with its floor, plain Qt doing the same screen
// work: for the stamp a marker scaled beforehand drawn by AND onto a court
// picture that a widget shows, that widget repainting the marker's square,
// and the count label's new text; for the undo the square put back from a
// kept copy of the court, the count and the picture of the marker in hand.
//
// The program starts with a new user's settings. The scorekeeper here keeps
// the chart open while marking shots (the box "Auto-Return after clicking on
// shot chart" unticked), so that the figures are the court's own work.
//
// Run from a Release build, on the offscreen platform:
//     BUILD_DIR=build-rel BUILD_TYPE=Release scripts/build.sh
//     QT_QPA_PLATFORM=offscreen build-rel/bench/bench_chart [runs]
#include "BenchSupport.h"
#include "app/ProgramStart.h"
#include "app/Session.h"
#include "shotchart/ChartWindow.h"
#include "shotchart/ShotChart.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;
using shotchart::Marker;
using shotchart::MarkerColour;

namespace {

using Clock = QElapsedTimer;
using bench::median;
using bench::settle;

// A press and release of the left button, as the scorekeeper clicks.
void click(QWidget *widget, const QPoint &at)
{
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// The markers put in hand in turn, and where they are stamped: the same
// sequence for the program and its floor.
struct Shots {
    std::mt19937 random{27};
    QPoint at() { return {int(random() % 775), int(random() % 392)}; }
    static Marker marker(int i)
    {
        return {i % 2 ? MarkerColour::Green : MarkerColour::Yellow, 1 + i % 15};
    }
};

// ---- the program
struct Program {
    fakes::FakePlatform fake;
    app::Session session;
    shotchart::ChartWindow *chart = nullptr;

    Program()
    {
        fake.install();
        session.startUp();
        sheet::GameSheet &sheet = session.sheet();
        sheet.setChecked(sheet.automatic().returnShotChart, false);
        chart = session.windows().get<shotchart::ChartWindow>();
        for (int slot = 1; slot <= shotchart::SlotCount; ++slot)
            model().drawNumber(slot, u"%1"_s.arg(slot + 10));
        chart->show();
        settle();
    }
    shotchart::ShotChart &model() { return session.chart(); }
    QWidget *court() const { return chart->box(u"pic1"_s); }
    void undo() const { chart->control<QPushButton>(u"Command1"_s)->click(); }
};

// ---- the floor: a plain window with a court, the count, the marker in hand
// and an undo button
class FloorCourt : public QWidget {
public:
    QImage picture, kept;
    QPixmap inHand;
    QImage marker;
    QLabel *count = nullptr;
    QLabel *monitor = nullptr;
    QRect last;
    int stamps = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.drawImage(event->rect().topLeft(), picture, event->rect());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        last = QRect(event->position().toPoint() - QPoint(8, 8), marker.size());
        QPainter p(&picture);
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.drawImage(last.topLeft(), marker);
        p.end();
        update(last);
        count->setText(QString::number(++stamps));
    }

public:
    void undo()
    {
        QPainter p(&picture);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(last.topLeft(), kept, last);
        p.end();
        update(last);
        count->setText(QString::number(--stamps));
        monitor->setPixmap(inHand);
    }
};

struct Floor {
    QWidget window;
    FloorCourt *court = new FloorCourt;
    QPushButton *undoButton = new QPushButton(u"UNDO"_s);

    explicit Floor(Program &p)
    {
        court->setParent(&window);
        court->setGeometry(0, 16, 775, 392);
        court->count = new QLabel(&window);
        court->count->setGeometry(480, 440, 25, 17);
        court->monitor = new QLabel(&window);
        court->monitor->setGeometry(376, 408, 49, 49);
        undoButton->setParent(&window);
        undoButton->setGeometry(8, 440, 65, 25);
        QObject::connect(undoButton, &QPushButton::clicked, court, &FloorCourt::undo);
        const QImage &shown = p.model().court();
        court->picture = shown.copy();
        court->kept = shown.copy();
        court->marker = p.model()
                            .markerPicture(Shots::marker(0))
                            .scaled(24, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
        court->inHand = QPixmap::fromImage(p.model().markerPicture(Shots::marker(1)));
        court->stamps = int(p.model().stamps().size());
        window.resize(792, 624);
        window.show();
        settle();
    }
};

// A figure's timings and its floor's, in nanoseconds.
struct Figure {
    QByteArray name;
    std::vector<double> real, floor;
};

// Stamps the court up to `count` stamps, each with the next marker in hand.
void fill(Program &p, Shots &shots, size_t count)
{
    while (p.model().stamps().size() < count) {
        const int i = int(p.model().stamps().size());
        p.model().putInHand(Shots::marker(i));
        p.model().stamp(shots.at());
    }
    settle();
}

// A stamp and its undo at `count` stamps, each followed by its floor.
std::pair<Figure, Figure> measure(Program &p, Shots &shots, size_t count, int runs)
{
    fill(p, shots, count);
    Floor floor(p);
    Figure stamp{"stamp_" + QByteArray::number(qulonglong(count)), {}, {}};
    Figure undo{"undo_" + QByteArray::number(qulonglong(count)), {}, {}};
    Clock clock;
    const auto time = [&clock](std::vector<double> &into, const auto &work) {
        clock.start();
        work();
        settle();
        into.push_back(double(clock.nsecsElapsed()));
    };
    for (int i = 0; i < runs; ++i) {
        p.model().putInHand(Shots::marker(i));
        settle();
        const QPoint at = shots.at();
        time(stamp.real, [&] { click(p.court(), at); });
        time(stamp.floor, [&] { click(floor.court, at); });
        time(undo.real, [&] { p.undo(); });
        time(undo.floor, [&] { floor.undoButton->click(); });
    }
    return {stamp, undo};
}

} // namespace

int main(int argc, char *argv[])
{
    bench::offscreenUnlessSet();
    QApplication application(argc, argv);
    app::setUpLookAndFeel(application);
    const int runs = bench::countArgument(argc, argv, 1, 200, 10);

    auto program = std::make_unique<Program>();
    Program &p = *program;
    Shots shots;

    std::printf("medians over %d runs, offscreen, every click followed by its repaint\n", runs);
    std::vector<Figure> figures;
    for (size_t count : {size_t(100), size_t(1000), size_t(10000)}) {
        const long before = bench::statusKiB("VmRSS");
        const auto [stamp, undo] = measure(p, shots, count, runs);
        const long after = bench::statusKiB("VmRSS");
        std::printf("%zu stamps: resident %ld KiB (%+ld KiB since the last count)\n", count, after,
                    after - before);
        bench::printBeside(stamp.name.constData(), stamp.real, stamp.floor);
        bench::printBeside(undo.name.constData(), undo.real, undo.floor);
        std::printf("undo / stamp x%.2f\n", median(undo.real) / median(stamp.real));
        figures.push_back(stamp);
        figures.push_back(undo);
    }
    for (const Figure &f : figures)
        bench::printRatio(f.name.constData(), median(f.real) / median(f.floor));
    return 0;
}
