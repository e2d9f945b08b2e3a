// How long each text report takes to come out as a PDF, for a game with
// figures in it: players named, entries booked in four periods, the
// opponent's totals and the game information filled in. Leaves the last PDF
// of each report in the output folder (first argument, else
// ./bench-reports) to be looked at. Each report is timed by turns with its
// floor: the same page (the texts in their fonts at their places and the
// lines, as the program's first print of the report drew them, written down
// untimed) drawn with QPainter into a QPdfWriter of the same page layout
// and resolution in the same folder, written through a QSaveFile (synced,
// then given its name) and its folder synced after, as the program writes
// its PDFs, so that both pay the same disk work.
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
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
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

// The page a report drew, as the printer was asked to draw it: the fonts
// set, the texts at their top left and the lines, in twips. Taken once from
// the program's own print job, untimed, for the floor to draw again.
struct PageOp {
    enum Kind { Font, Text, Line } kind;
    platform::PrintFont font;
    QPointF from, to;
    QString text;
};

// Passes a print job through to the real printer's and writes down what
// was drawn.
class PageRecorder : public platform::Printer {
public:
    explicit PageRecorder(platform::Printer &real) : m_real(real) { }

    QList<PageOp> ops;
    bool landscape = false;
    QString documentName;

    std::unique_ptr<platform::PrintJob> begin(const platform::PrintOptions &options) override
    {
        ops.clear();
        landscape = options.landscape;
        documentName = options.documentName;
        std::unique_ptr<platform::PrintJob> job = m_real.begin(options);
        return job ? std::make_unique<Job>(std::move(job), ops) : nullptr;
    }
    QString errorText() const override { return m_real.errorText(); }

private:
    class Job : public platform::PrintJob {
    public:
        Job(std::unique_ptr<platform::PrintJob> real, QList<PageOp> &ops)
            : m_real(std::move(real)), m_ops(ops)
        {
            m_ops.append({PageOp::Font, m_real->font(), {}, {}, {}});
        }
        QSizeF pageSize() const override { return m_real->pageSize(); }
        platform::PrintFont font() const override { return m_real->font(); }
        void setFont(const platform::PrintFont &font) override
        {
            m_ops.append({PageOp::Font, font, {}, {}, {}});
            m_real->setFont(font);
        }
        double textWidth(const QString &text) const override { return m_real->textWidth(text); }
        double lineHeight() const override { return m_real->lineHeight(); }
        void drawText(double x, double y, const QString &text) override
        {
            m_ops.append({PageOp::Text, {}, QPointF(x, y), {}, text});
            m_real->drawText(x, y, text);
        }
        void drawLine(double x1, double y1, double x2, double y2) override
        {
            m_ops.append({PageOp::Line, {}, QPointF(x1, y1), QPointF(x2, y2), {}});
            m_real->drawLine(x1, y1, x2, y2);
        }
        void drawImage(int x, int y, int w, int h, const QImage &image) override
        {
            m_real->drawImage(x, y, w, h, image);
        }
        void newPage() override { m_real->newPage(); }
        bool finish() override { return m_real->finish(); }
        void abort() override { m_real->abort(); }
        QString errorText() const override { return m_real->errorText(); }
        QString pdfFile() const override { return m_real->pdfFile(); }

    private:
        std::unique_ptr<platform::PrintJob> m_real;
        QList<PageOp> &m_ops;
    };

    platform::Printer &m_real;
};

// The floor's page, made ready once: each font as a QFont, each text at its
// baseline and each line, in the writer's device units.
struct PlainPage {
    QPageLayout layout;
    int resolution = 1200;
    QString title;
    struct Step {
        PageOp::Kind kind;
        qsizetype font;
        QPointF from, to;
        QString text;
    };
    QList<QFont> fonts;
    QList<Step> steps;
};

QFont plainFont(const platform::PrintFont &f)
{
    QFont font(f.family);
    font.setPointSizeF(f.pointSize > 0 ? f.pointSize : platform::PrintFont().pointSize);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

PlainPage plainPage(const PageRecorder &recorded)
{
    PlainPage page;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(recorded.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    page.layout = printer.pageLayout();
    page.resolution = printer.resolution();
    page.title = recorded.documentName;
    // The baselines are measured on a writer like the floor's own.
    QBuffer scratch;
    scratch.open(QIODevice::WriteOnly);
    QPdfWriter measure(&scratch);
    measure.setPageLayout(page.layout);
    measure.setResolution(page.resolution);
    const auto device = [&](QPointF twips) { return twips * page.resolution / 1440.0; };
    qsizetype font = -1;
    for (const PageOp &op : recorded.ops) {
        switch (op.kind) {
        case PageOp::Font:
            page.fonts.append(plainFont(op.font));
            font = page.fonts.size() - 1;
            break;
        case PageOp::Text: {
            const double ascent = QFontMetricsF(page.fonts[font], &measure).ascent();
            page.steps.append(
                {PageOp::Text, font, device(op.from) + QPointF(0, ascent), {}, op.text});
            break;
        }
        case PageOp::Line:
            page.steps.append({PageOp::Line, font, device(op.from), device(op.to), {}});
            break;
        }
    }
    return page;
}

// The floor of a report: the same page, its texts in their fonts at their
// places and its lines with the same pen, drawn with plain Qt into a PDF
// file that is synced and then takes its name, the folder synced after so
// that the name lasts too. False when it was not written.
bool plainPdf(const QString &path, const PlainPage &page)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter pdf(&file);
    pdf.setPageLayout(page.layout);
    pdf.setResolution(page.resolution);
    pdf.setTitle(page.title);
    QPainter p(&pdf);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                     | QPainter::SmoothPixmapTransform);
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, page.resolution / 144.0));
    p.setPen(pen);
    qsizetype font = -1;
    for (const PlainPage::Step &step : page.steps) {
        if (step.kind == PageOp::Line) {
            p.drawLine(step.from, step.to);
            continue;
        }
        if (step.font != font)
            p.setFont(page.fonts[step.font]);
        font = step.font;
        p.drawText(step.from, step.text);
    }
    if (!p.end() || !file.commit())
        return false;
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const bool synced = ::fsync(folder) == 0;
    return ::close(folder) == 0 && synced;
}

// Whether a PDF came out; when not, says so.
bool cameOut(bool written, const char *file, const char *why)
{
    if (!written)
        std::fprintf(stderr, "%s: %s\n", file, why);
    return written;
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
        // The pages go into the report's file, as if chosen in the print
        // dialog for each print.
        printer.printNextJobInto(pdf);
        // The first print, untimed, is written down for the floor.
        PageRecorder recorder(printer);
        services.printer = &recorder;
        platform::install(services);
        const bool printed = report.print(session.windows());
        services.printer = &printer;
        platform::install(services);
        if (!cameOut(printed, report.file, "printing failed"))
            return 1;
        const PlainPage page = plainPage(recorder);
        // The floor's first PDF, untimed too, so that every timed round of
        // both replaces a file of its own.
        if (!cameOut(plainPdf(floorPdf, page), report.file, "the floor's PDF was not written"))
            return 1;
        std::vector<double> times, floors;
        for (int r = 0; r < rounds; ++r) {
            printer.printNextJobInto(pdf);
            QElapsedTimer timer;
            timer.start();
            if (!cameOut(report.print(session.windows()), report.file, "printing failed"))
                return 1;
            times.push_back(timer.nsecsElapsed() / 1e6);
            timer.start();
            if (!cameOut(plainPdf(floorPdf, page), report.file, "the floor's PDF was not written"))
                return 1;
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
