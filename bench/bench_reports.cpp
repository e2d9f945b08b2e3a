// How long each text report takes to come out as a PDF, for a game with
// figures in it: players named, entries booked in four periods, the
// opponent's totals and the game information filled in. Leaves the last PDF
// of each report in the output folder (first argument, else
// ./bench-reports) to be looked at. Each report is timed by turns with its
// floor: the same texts, in the same fonts and boxes, written with QPainter
// into a landscape QPdfWriter of the same folder (the items collected once,
// outside the loop).
//
//     QT_QPA_PLATFORM=offscreen bench/bench_reports [folder] [rounds]
#include "PlainCopy.h"
#include "app/ProgramStart.h"
#include "app/Session.h"
#include "app/StatWindow.h"
#include "forms/FormWindow.h"
#include "platform/QtPlatform.h"
#include "reports/GameInfoWindow.h"
#include "reports/MoreStatsWindow.h"
#include "reports/PrintItems.h"
#include "reports/PrintedReports.h"
#include "reports/ReportWindows.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using namespace sheet;
using app::StatWindow;

namespace {

// A game of four quarters with most columns in use.
void playGame(app::Session &session)
{
    GameSheet &s = session.sheet();
    StatWindow *stat = session.stat();
    const char *const names[] = {"4 Ada Lovelac", "5 Bo Hart",  "10 Cy Young", "11 Di Prince",
                                 "12 Ed Norton",  "14 Fay Ray", "20 Gus Grim", "21 Hal Jordan",
                                 "22 Ivy Lane",   "23 Jo March"};
    // The names as the roster editor writes them: the buttons, then the copies.
    for (int p = 1; p <= 10; ++p)
        s.setText(s.table().find(u"stat/cmdp%1"_s.arg(p)), QString::fromLatin1(names[p - 1]));
    for (int p = 1; p <= 10; ++p)
        s.setText(s.table().find(u"frmHiddenStats/lblp%1"_s.arg(p)),
                  QString::fromLatin1(names[p - 1]));
    const char *const userStats[] = {"Charges", "Deflections", "Tips"};
    for (int k = 0; k < 3; ++k)
        s.setText(s.table().find(u"stat/Text%1"_s.arg(k + 1)), QString::fromLatin1(userStats[k]));

    using entry::StatButton;
    const StatButton buttons[] = {StatButton::Fgm,    StatButton::FgMiss,  StatButton::Ftm,
                                  StatButton::FtMiss, StatButton::Tpm,     StatButton::TpMiss,
                                  StatButton::Ast,    StatButton::To,      StatButton::Stl,
                                  StatButton::DReb,   StatButton::OReb,    StatButton::PFoul,
                                  StatButton::Blk,    StatButton::Udef1,   StatButton::Udef2,
                                  StatButton::Udef3,  StatButton::TechFoul};
    const int buttonCount = int(std::size(buttons));
    int step = 0;
    for (Period q : {Period::First, Period::Second, Period::Third, Period::Fourth}) {
        s.selectPeriod(q);
        for (int k = 0; k < 24; ++k, ++step) {
            stat->cmdp_Click(1 + (step * 7) % 10);
            stat->statButton_Click(buttons[(step * 5) % buttonCount]);
        }
    }
    for (int p = 1; p <= 10; ++p)
        s.setText(
            s.player(p).mainMinutes,
            u"00:%1:%2"_s.arg(8 + p * 2).arg(QString::number(p * 5 % 60).rightJustified(2, u'0')));

    // The opponent's totals and points by period as its window would leave them.
    const int opp[] = {21, 48, 0, 9, 14, 0, 4, 15, 0, 11, 13, 6, 22, 9, 31, 17, 55, 2, 1};
    const OpponentLine &o = s.opponent();
    for (int c = 0; c < OppColumnCount; ++c) {
        const CellId main = o.mainCopy[size_t(c)];
        if (main != NoCell)
            s.setText(main, QString::number(opp[c]));
    }
    s.setText(s.table().find(u"stat/txtoppfgper"_s), u"43.75%"_s);
    s.setText(s.table().find(u"stat/txtoppftper"_s), u"64.29%"_s);
    s.setText(s.table().find(u"stat/txtopp3ptper"_s), u"26.67%"_s);
    const int oppPoints[] = {12, 15, 11, 17};
    int running = 0;
    for (int q = 0; q < 4; ++q) {
        running += oppPoints[q];
        s.setText(s.period(Period(q)).oppPoints, QString::number(oppPoints[q]));
        s.setText(s.period(Period(q)).oppFouls, QString::number(q + 2));
        s.setText(s.period(Period(q)).oppRunning, QString::number(running));
    }
    s.setText(o.totalPoints, QString::number(running));
    s.setText(o.totalFouls, u"14"_s);

    const GameInfoFields &g = s.gameInfo();
    s.setText(g.homeTeam, u"Riverside Tigers"_s);
    s.setText(g.visitingTeam, u"Hillcrest Lions"_s);
    s.setText(g.date, u"03/09/2024"_s);
    s.setText(g.location, u"Riverside High School Gym"_s);
    s.setText(g.officials[0], u"M. Alvarez"_s);
    s.setText(g.officials[1], u"T. Brooks"_s);
    s.setText(g.officials[2], u"K. Chen"_s);
    s.setText(g.attendance, u"412"_s);
    // The score table as "View/Enter Game Info" fills it.
    reports::showGameInformation(session.windows(), false);
    // The points copies as View > More Stats leaves them, for the bars to replace.
    stat->showmorestats();
}

// Logs the boxes a command would show instead of waiting for a click.
class LoggedBoxes : public fakes::FakeMessageBoxes {
public:
    platform::Answer show(const platform::Message &message) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
        return fakes::FakeMessageBoxes::show(message);
    }
};

using bench::median;

// The floor of a report: every collected text drawn into its box on one
// landscape page of a PDF, with plain Qt.
void plainPdf(const QString &path, const reports::PrintItems &items, const QString &title)
{
    QPdfWriter pdf(path);
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setTitle(title);
    QPainter p(&pdf);
    // Twips to the writer's device units.
    const double scale = pdf.resolution() / 1440.0;
    p.drawText(QPointF(0, 0), title);
    for (const reports::PrintItemList *list :
         {&items.pictures, &items.labels, &items.texts, &items.buttons})
        for (const reports::PrintItem &item : *list) {
            if (item.caption.isEmpty())
                continue;
            QFont f(item.font ? item.font->family : u"Tahoma"_s);
            f.setPointSizeF(item.font ? item.font->pointSize : 8.25);
            f.setBold(item.font && item.font->bold);
            p.setFont(f);
            const int align = item.alignment == reports::TextAlign::Right ? Qt::AlignRight
                : item.alignment == reports::TextAlign::Centre            ? Qt::AlignHCenter
                                                                          : Qt::AlignLeft;
            p.drawText(QRectF(item.left * scale, item.top * scale, item.width * scale,
                              item.height * scale),
                       align | Qt::AlignTop, item.caption);
        }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    app::setUpLookAndFeel(application);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"bench-reports"_s;
    const int rounds = bench::countArgument(argc, argv, 2, 20, 1);
    QDir().mkpath(folder);

    // The fakes answer the boxes and keep the settings; the pages go into
    // PDF files of our own choosing, never to a printer.
    fakes::FakePlatform fake;
    fake.install();
    LoggedBoxes boxes;
    platform::QtPrinter printer;
    platform::Services services = fake.services();
    services.messages = &boxes;
    services.printer = &printer;
    platform::install(services);

    app::Session session;
    session.startUp();
    QElapsedTimer setUp;
    setUp.start();
    playGame(session);
    std::printf("game booked in %.1f ms\n", setUp.nsecsElapsed() / 1e6);

    const struct {
        const char *file;
        const char *figure;
        bool (*print)(forms::WindowRegistry &);
        const char *window;
    } reportList[] = {
        {"your-stats.pdf", "your_stats", reports::printYourStats, StatWindow::Name},
        {"hidden-stats.pdf", "hidden_stats", reports::printHiddenStats,
         reports::MoreStatsWindow::Name},
        {"game-info.pdf", "game_info", reports::printGameInfo, reports::GameInfoWindow::Name},
    };
    std::vector<std::pair<const char *, double>> ratios;
    for (const auto &report : reportList) {
        const QString pdf = QDir(folder).filePath(QString::fromLatin1(report.file));
        const QString floorPdf =
            QDir(folder).filePath(u"plain-"_s + QString::fromLatin1(report.file));
        printer.choose(QString(), pdf);
        if (!report.print(session.windows())) {
            std::fprintf(stderr, "%s: printing failed\n", report.file);
            return 1;
        }
        forms::FormWindow *w = session.windows().find(QString::fromLatin1(report.window));
        reports::PrintItems items;
        if (QLatin1StringView(report.window) == QLatin1StringView(StatWindow::Name))
            reports::collectMainScreenItems(items, *w);
        else
            reports::collectFormItems(items, *w);
        std::vector<double> times, floors;
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer timer;
            timer.start();
            if (!report.print(session.windows())) {
                std::fprintf(stderr, "%s: printing failed\n", report.file);
                return 1;
            }
            times.push_back(timer.nsecsElapsed() / 1e6);
            timer.start();
            plainPdf(floorPdf, items, QString::fromLatin1(report.file));
            floors.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::printf("%-18s median %7.2f ms  min %7.2f ms  max %7.2f ms  (%d rounds, %lld bytes)"
                    " | floor %7.2f ms (%lld bytes) x%.2f\n",
                    report.file, median(times), *std::min_element(times.begin(), times.end()),
                    *std::max_element(times.begin(), times.end()), rounds,
                    static_cast<long long>(QFileInfo(pdf).size()), median(floors),
                    static_cast<long long>(QFileInfo(floorPdf).size()),
                    median(times) / median(floors));
        ratios.push_back({report.figure, median(times) / median(floors)});
    }

    // The collection alone, without the printer.
    for (const char *name :
         {StatWindow::Name, reports::MoreStatsWindow::Name, reports::GameInfoWindow::Name}) {
        forms::FormWindow *w = session.windows().find(QString::fromLatin1(name));
        std::vector<double> times;
        reports::PrintItems items;
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer timer;
            timer.start();
            if (QLatin1StringView(name) == QLatin1StringView(StatWindow::Name))
                reports::collectMainScreenItems(items, *w);
            else
                reports::collectFormItems(items, *w);
            times.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::printf("collect %-14s median %7.3f ms\n", name, median(times));
    }
    std::printf("PDFs in %s\n", qPrintable(QDir(folder).absolutePath()));
    for (const auto &[figure, value] : ratios)
        bench::printRatio(figure, value);
    return 0;
}
