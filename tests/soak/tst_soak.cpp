// A long game through the real windows of one session: user actions drawn at
// random from a fixed seed (player and stat buttons, take-backs, the
// opponent's entries and shooters, periods, on-court boxes, the clock and its
// ticks, Reset Stats, the shot chart, the game and roster files), every box
// and dialog answered through the fakes, and after each action the rules
// that hold whatever was clicked before it. A break names the seed, the
// action and the twenty actions before it.
//
//     HOOPLEDGER_SOAK_ACTIONS   how many actions (default 3000)
//     HOOPLEDGER_SOAK_SEED      the seed (default 20)
//
// The same seed gives the same game on the same build.
#include "../app/AppFixture.h"
#include "../files/FileChecks.h"
#include "GameRules.h"
#include "app/PlayMinderWindow.h"
#include "app/StatLayout.h"
#include "clock/GameClock.h"
#include "clock/MinutesPlayedWindow.h"
#include "clock/SetCounterDialog.h"
#include "files/GameFile.h"
#include "files/Roster.h"
#include "files/RosterEditor.h"
#include "forms/Modal.h"
#include "opponent/OpponentWindow.h"
#include "shotchart/ChartFiles.h"
#include "shotchart/ChartWindow.h"
#include "shotchart/NumbersWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <deque>
#include <random>

using namespace Qt::StringLiterals;
using namespace sheet;

namespace {

// Reads the variable as a 64-bit whole number. An unset or empty variable, or text such as "abc",
// fails toLongLong and gives the fallback. "0" or "-5" parse and come back as they are.
qint64 environmentNumber(const char *name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

// The resident memory of this process in KiB, from /proc (0 where there is none).
qint64 residentKiB()
{
    // Only Linux has this file. Elsewhere the open fails and the size reads 0, so the memory
    // figures in the log are then meaningless, not a break.
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line reads like "VmRSS:   123456 kB". mid(6) drops the tag, trimmed leaves "123456 kB",
    // and the first word before the space is the number of KiB.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// The boxes the program may show in any game; every other box tells of a
// failure.
bool expectedBox(const QString &text)
{
    // Built once and matched against the whole text of each box. A box whose wording differs by
    // even a letter counts as unexpected.
    static const QStringList expected = {
        u"Please select player first."_s,
        u"Takeback was successful."_s,
        u"Advance to next quarter?"_s,
        u"You will be prompted upon saving game data if you had more than one overtime "
        u"quarter."_s,
        u"Make sure to save your shot chart in a separate file from the menu File|Save Shot "
        u"Chart before exiting HoopLedger."_s,
        u"Your game data file has been saved."_s,
        u"Please Enter Player Numbers between 1 to 99 only"_s,
    };
    // The overtime complaint begins with whatever was typed, so only its fixed tail is matched.
    // For example, the "two" typed by a save gives a box that ends this way and passes.
    return expected.contains(text)
        || text.endsWith(u"is no number of overtime periods: type a "
                         u"whole number from 0 to 99."_s);
}

// Names the roster editor types: blanks, letters beyond Latin-1, quote
// marks, the longest name the editor keeps.
const QStringList RosterPool = {
    u"4 Ann Lee"_s, u"12 Émile Roy"_s, u"7 Zoë"_s,         u"23 Łukasz"_s, u""_s,
    u"33 O'Neil"_s, u"5 Jo-Jo Day"_s,  u"10 Müller-Lüd"_s, u"99 Ōta"_s,    u"8 \"Ace\" Cruz"_s};
// What the scorekeeper types into the boxes of names, places and dates:
// commas, quote marks, blanks, letters the Windows code page lacks.
const QStringList TextPool = {
    u"Eagles"_s,     u"Smith, J."_s,  u"O'Brien"_s,  u"\"Big\" Ed"_s, u"Zürich Hall"_s,
    u"Łódź Arena"_s, u"12/03/2024"_s, u"  "_s,       u""_s,           u"1,024"_s,
    u"a\""_s,        u"日本"_s,       u"Rebounds"_s, u"x"_s};
// What the Set Counter dialog's boxes and the player numbers receive.
const QStringList MinutesPool = {u"75"_s, u""_s, u"abc"_s, u"-5"_s, u"0"_s};
const QStringList SecondsPool = {u""_s, u"abc"_s, u"70"_s, u"-5"_s, u"30"_s, u"59"_s};
const QStringList NumberPool = {u"7"_s, u"07"_s, u"123"_s, u""_s,
                                u"x"_s, u"0"_s,  u"99"_s,  u"5.5"_s};

// A text as it comes back from a record file, which has no escape for a
// double quote.
QString asFileKeepsIt(QString text)
{
    // Every double quote becomes an apostrophe, so "\"Big\" Ed" is expected back as "'Big' Ed".
    // The expectations of the save, import and roster actions go through this before comparing.
    return text.replace(u'"', u'\'');
}

// The warnings of the program and of Qt during an action, each a break; the
// offscreen platform's notes on what it cannot do are no fault of ours.
QStringList g_warnings;
// The handler that was installed before keepWarnings. init saves it and cleanup puts it back, and
// keepWarnings forwards to it so messages still reach the usual output.
QtMessageHandler g_previousHandler = nullptr;
void keepWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Only warnings, criticals and fatals are kept. Any of them whose text begins with the
    // offscreen plugin's note is not kept, whatever its type.
    if (type != QtDebugMsg && type != QtInfoMsg
        && !text.startsWith(u"This plugin does not support"_s))
        g_warnings << text;
    // Every message is passed on except the plugin's notes at warning level, which are silenced. A
    // critical with that prefix is still passed on but not kept.
    if (type != QtWarningMsg || !text.startsWith(u"This plugin does not support"_s))
        g_previousHandler(type, context, text);
}

} // namespace

// The fixture supplies the session, the main window stat, the fake desktop desk, sheet(),
// button(), start() and stop(), which the actions and checks below use.
class SoakTest : public apptest::MainWindowTest {
    Q_OBJECT

    struct Action {
        // The key under which the action is tallied in m_counts and shown in the closing log.
        const char *name;
        // A relative weight, compared only with the weights of the actions possible at that
        // moment.
        double weight;
        // Tells whether the action can be drawn now. An action whose answer is false is left out
        // of that draw.
        bool (SoakTest::*possible)();
        // Performs the action and returns the line kept among the last actions of a break report.
        QString (SoakTest::*run)();
        // It may set the minutes played (a reset or an import).
        bool setsMinutes = false;
    };

    // Seeded once in randomGame. Every choice made by the actions draws from it in turn, so one
    // more or one fewer draw anywhere changes the rest of the game.
    std::mt19937_64 m_random;
    quint64 m_seed = 0;
    // Holds game.txt, roster.txt, chart.txt and whatever the chart save writes beside it. It lasts
    // the life of the test object.
    QTemporaryDir m_folder;
    QString m_gamePath, m_rosterPath;
    // The descriptions of the last twenty actions, oldest first. randomGame drops the front once
    // there are more.
    std::deque<QString> m_recent;
    // Filled by the action and the checks after it; if anything is in it when the checks end, the
    // game fails.
    QStringList m_problems;
    // How the next modal dialog is answered; a dialog nobody expects is a break.
    std::function<void(QDialog &)> m_dialogAnswer;
    // The seconds of this action in which the clock ran with time left
    // (a tick action), -1 for any other action.
    qint64 m_runningSeconds = -1;
    // Kept in a QMap so the closing tally prints in order of action name.
    QMap<QString, qint64> m_counts;

    // The windows are looked up through the session on each use, not kept, so a window closed and
    // made again is still reached.
    opponent::OpponentWindow *opp() { return session->windows().get<opponent::OpponentWindow>(); }
    shotchart::ChartWindow *chart() { return session->windows().get<shotchart::ChartWindow>(); }
    gameclock::GameClock &clock() { return session->clock(); }

    // ---- drawing at random
    int draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    // True with probability p; chance(0.6) is Yes six times in ten.
    bool chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    // Picks an element with equal odds. The list must not be empty: draw(0, -1) has no valid
    // result. shooter and period are drawn only when their predicates found at least one option.
    template <class List> auto oneOf(const List &list) -> decltype(list[0])
    {
        // draw is inclusive at both ends, so a list of 8 draws an index from 0 to 7.
        return list[draw(0, int(std::size(list)) - 1)];
    }

    // ---- the user's hands
    void problem(const QString &text) { m_problems << text; }
    // Clicks a button as the user does: only an enabled one.
    void press(QAbstractButton *button, const QString &what)
    {
        // A missing or disabled button is recorded as a problem instead of clicked, so any action
        // that reaches a dead button breaks the game at once.
        if (!button)
            return problem(what + u": no such button"_s);
        if (!button->isEnabled())
            return problem(what + u": the button is disabled"_s);
        button->click();
    }
    // An index of -1 means a lone control. Otherwise the index picks one member of a control
    // array, and it is named in the problem text as "frmNumbers/Check1(3)".
    void press(forms::FormWindow *window, const QString &name, int index = -1)
    {
        press(window->control<QAbstractButton>(name, index),
              window->objectName() + u'/' + name + (index < 0 ? QString() : u"(%1)"_s.arg(index)));
    }
    // Chooses a menu item of a window.
    void choose(forms::FormWindow *window, const QString &name)
    {
        // A missing menu item is a problem; trigger() runs the item as a menu click would.
        if (QAction *item = window->findChild<QAction *>(name))
            item->trigger();
        else
            problem(window->objectName() + u": no menu item "_s + name);
    }
    // Menu items of the main window.
    void menu(const QString &name) { choose(stat, name); }
    // Presses the main window's chart button only when the chart is hidden, so every chart action
    // has the chart shown first.
    void showChart()
    {
        if (!chart()->isVisible())
            press(stat, u"cmdshotchart"_s);
    }
    // Collects the buttons name1 to nameN that exist and are enabled. A missing one is skipped,
    // not reported.
    QList<QAbstractButton *> enabledOf(forms::FormWindow *window, const QString &name, int from,
                                       int to)
    {
        QList<QAbstractButton *> found;
        for (int k = from; k <= to; ++k) {
            auto *b = window->control<QAbstractButton>(name + QString::number(k));
            if (b && b->isEnabled())
                found << b;
        }
        return found;
    }

    // ---- the actions
    bool always() { return true; }
    // Only the first stat button is looked at. checkScreens checks after each action that all of
    // them share one state, so one stands for all.
    bool statButtonsOn() { return stat->statButton(app::statButtonNames().front())->isEnabled(); }
    // The main window's take-back button, as checked by checkScreens against its team.
    bool takebackOn() { return button(u"cmdtakeback"_s)->isEnabled(); }
    // Uses the same search as shooter(), so shooter() always finds at least one button.
    bool shooterOn() { return !enabledOf(opp(), u"cmdp"_s, 1, ShooterCount).isEmpty(); }
    // True when some period option is enabled and is not the one already chosen. period() builds
    // exactly this list, so it is never empty when drawn.
    bool otherPeriodOn()
    {
        for (Period q : AllPeriods)
            if (stat->periodOption(q)->isEnabled() && !stat->periodOption(q)->isChecked())
                return true;
        return false;
    }
    // init removes the game file, so importing is possible only after some save in this game wrote
    // it.
    bool gameSaved() { return QFile::exists(m_gamePath); }

    // Any player button from 1 to PlayerCount, with equal odds.
    QString choosePlayer()
    {
        // Player slots are numbered from 1 here, like the control names cmdp1 and up.
        const int p = draw(1, PlayerCount);
        press(stat, u"cmdp%1"_s.arg(p));
        return u"player %1"_s.arg(p);
    }
    // Drawn only when the stat buttons are on; the name is one of the stat window's stat buttons,
    // all of equal odds.
    QString statButton()
    {
        const std::vector<QString> &names = app::statButtonNames();
        const QString name = oneOf(names);
        press(stat, name);
        return name;
    }
    QString takeback()
    {
        press(stat, u"cmdtakeback"_s);
        return u"cmdtakeback"_s;
    }
    // Opens the opponent window with the main window's Command3 when it is hidden, then presses
    // one of the fourteen entry buttons. A disabled one is a break.
    QString opponentEntry()
    {
        static const char *const names[] = {"cmdOppFGM", "cmdOpp3PTM", "cmdOppFTM",  "cmdoppfga",
                                            "cmdOpp3pa", "cmdoppfta",  "cmdOppAst",  "cmdOppStl",
                                            "cmdOppTo",  "cmdoppDreb", "cmdOppOReb", "cmdOppBs",
                                            "cmdopppf",  "cmdopptf"};
        // press needs the window shown for its buttons to take the click the way the user's would.
        if (!opp()->isVisible())
            press(stat, u"Command3"_s);
        const QString name = QString::fromLatin1(oneOf(names));
        press(opp(), name);
        return u"opponent "_s + name;
    }
    // Shown first as in opponentEntry; the take-back is pressed whatever the state of the
    // opponent's record, so the button must always be enabled.
    QString opponentTakeback()
    {
        if (!opp()->isVisible())
            press(stat, u"Command3"_s);
        press(opp(), u"cmdopptakeback"_s);
        return u"opponent cmdopptakeback"_s;
    }
    // b is never null here: the action is only possible when enabledOf found a button.
    QString shooter()
    {
        QAbstractButton *b = oneOf(enabledOf(opp(), u"cmdp"_s, 1, ShooterCount));
        press(b, u"shooter"_s);
        return u"opponent shooter "_s + b->objectName();
    }
    // Presses box k of the numbers window's Check1 control array.
    QString opponentNumberBox()
    {
        auto *numbers = session->windows().get<shotchart::NumbersWindow>();
        const int k = draw(1, ShooterCount);
        press(numbers, u"Check1"_s, k);
        return u"frmNumbers Check1(%1)"_s.arg(k);
    }
    // Chooses uniformly among the enabled, unchosen period options; see otherPeriodOn.
    QString period()
    {
        QList<QAbstractButton *> options;
        for (Period q : AllPeriods)
            if (stat->periodOption(q)->isEnabled() && !stat->periodOption(q)->isChecked())
                options << stat->periodOption(q);
        QAbstractButton *o = oneOf(options);
        press(o, u"period"_s);
        return o->objectName();
    }
    // Half the time the on-court box of the main window, otherwise the box of the same player on
    // the minutes window.
    QString onCourt()
    {
        const int p = draw(1, PlayerCount);
        if (chance(0.5)) {
            press(stat, u"chkp%1"_s.arg(p));
            return u"stat chkp%1"_s.arg(p);
        }
        press(session->windows().get<gameclock::MinutesPlayedWindow>(), u"Check%1"_s.arg(p));
        return u"frmminplyd Check%1"_s.arg(p);
    }
    // One press of the clock button, starting or stopping it.
    QString startStop()
    {
        press(stat, u"cmdNewClockStartStop"_s);
        return u"cmdNewClockStartStop"_s;
    }
    // Seconds pass: each timer that runs ticks as the event loop would tick
    // it, the minutes timer first (it was started first).
    QString ticks()
    {
        // Nine stretches in ten last 1 to 40 seconds; one in ten lasts 60 to 900, long enough to
        // run a short period out.
        const int seconds = chance(0.1) ? draw(60, 900) : draw(1, 40);
        // Set to 0, not -1, so checkMinutes knows this was a tick action even when the clock never
        // ran.
        m_runningSeconds = 0;
        for (int s = 0; s < seconds; ++s) {
            // Tested before the second's timers fire, so a second counts when the clock was
            // running with time left at its start. The second in which it runs out still counts.
            if (clock().isRunning() && !clock().hasRunOut())
                ++m_runningSeconds;
            // The timer slots are called directly, because randomGame's processEvents leaves
            // timers out; the minutes slot comes first.
            if (clock().tmrtimeouttime()->isActive())
                clock().tmrtimeouttime_Timer();
            if (clock().tmrtimeouttimesk()->isActive())
                clock().tmrtimeouttimesk_Timer();
        }
        return u"%1 s of ticks"_s.arg(seconds);
    }
    // The reset asks first. Yes six times in ten; checkDesktop clears an answer the program did
    // not use.
    QString resetClock()
    {
        const bool yes = chance(0.6);
        desk->fake.messages.answers = {yes ? platform::Answer::Yes : platform::Answer::No};
        press(stat, u"cmdNewClockReset"_s);
        return u"cmdNewClockReset, "_s + (yes ? u"Yes"_s : u"No"_s);
    }
    // Nine times in ten the minutes are a number, mostly 0 to 2. Otherwise they come from
    // MinutesPool, whose blank, letters and negatives test the dialog's refusals.
    QString setCounter()
    {
        // Short periods, so that the clock runs out now and then.
        const QString minutes = chance(0.1)
            ? oneOf(MinutesPool)
            : QString::number(chance(0.8) ? draw(0, 2) : draw(0, 60));
        // Seconds likewise: a number 0 to 59, or one in ten from SecondsPool, such as "70" or
        // "-5".
        const QString seconds = chance(0.1) ? oneOf(SecondsPool) : QString::number(draw(0, 59));
        const bool ok = chance(0.85);
        // Captured by value and run by the ModalAnswer in randomGame when the dialog opens.
        // Another dialog class in its place is recorded as a problem.
        m_dialogAnswer = [=, this](QDialog &dialog) {
            auto *d = qobject_cast<gameclock::SetCounterDialog *>(&dialog);
            if (!d)
                return problem(u"Set Counter opened "_s + dialog.objectName());
            d->txtCounter()->setText(minutes);
            d->txtseconds()->setText(seconds);
            // The dialog's own click handlers are called, OK 85% of the time.
            ok ? d->cmdOK_Click() : d->cmdCancel_Click();
        };
        press(stat, u"cmdNewSetCounter"_s);
        return u"cmdNewSetCounter \"%1\" min \"%2\" s, %3"_s.arg(minutes, seconds,
                                                                 ok ? u"OK"_s : u"Cancel"_s);
    }
    // Marked setsMinutes in the table, since clearing the stats may zero the minutes.
    QString resetStats()
    {
        menu(u"mnusetalltozero"_s);
        return u"mnusetalltozero"_s;
    }
    // A left click at a random point inside pic1, from (0,0) to one short of its width and height.
    QString stamp()
    {
        showChart();
        forms::PictureBox *court = chart()->box(u"pic1"_s);
        // Drawn after showChart, so the court has its shown size.
        const QPoint at(draw(0, court->width() - 1), draw(0, court->height() - 1));
        QTest::mouseClick(court, Qt::LeftButton, {}, at);
        return u"court at %1,%2"_s.arg(at.x()).arg(at.y());
    }
    // Command1 or Command2 of the chart, with even odds.
    QString undoStamp()
    {
        showChart();
        const QString name = chance(0.5) ? u"Command1"_s : u"Command2"_s;
        press(chart(), name);
        return u"frmChart "_s + name;
    }
    // A click on one of the SlotCount green or yellow palette markers.
    QString paletteMarker()
    {
        showChart();
        const QString name = chance(0.5) ? u"gpic"_s : u"ypic"_s;
        const int k = draw(1, shotchart::SlotCount);
        QTest::mouseClick(chart()->box(name, k), Qt::LeftButton);
        return u"frmChart %1(%2)"_s.arg(name).arg(k);
    }
    // The chart's Reset Chart menu item.
    QString resetChart()
    {
        choose(chart(), u"mnuresetchart"_s);
        return u"frmChart mnuresetchart"_s;
    }
    // Toggles one of the five automatic behaviours of the play minder window.
    QString playMinderBox()
    {
        static const char *const names[] = {"chkautostopclock", "chkautoreturnopp",
                                            "chkautodisplayshotchart", "chkautodisplayoppschart",
                                            "chkautoreturnshotchart"};
        const QString name = QString::fromLatin1(oneOf(names));
        press(session->windows().get<app::PlayMinderWindow>(), name);
        return u"frmplayminder "_s + name;
    }

    // File > Save, the overtime question and the file dialog answered.
    QString save(bool mayCancel)
    {
        // Collects the tail of the action's description: how the overtime question and the file
        // dialog were answered.
        QString how;
        // The overtime question is asked only when the sheet flags it with "1". The answer given
        // is a count from 0 to 3.
        if (session->sheet().otQuestion() == u"1"_s) {
            const QString count = QString::number(draw(0, 3));
            // A nullopt input means the question was cancelled. No file path is queued then, since
            // the save is expected to stop there. A queued path left over would be flagged by
            // checkDesktop.
            if (mayCancel && chance(0.15)) {
                desk->fake.messages.inputs = {std::nullopt};
                how = u", overtime question cancelled"_s;
            } else if (chance(0.15)) {
                // "two" is refused first; the complaint box it brings is one expectedBox allows.
                // The program must then ask again, or the count stays in the queue and
                // checkDesktop reports it.
                desk->fake.messages.inputs = {u"two"_s, count};
                how = u", overtime \"two\", then "_s + count;
            } else {
                desk->fake.messages.inputs = {count};
                how = u", overtime "_s + count;
            }
        }
        // Empty on purpose: after a cancelled question nothing else is prepared.
        if (how.endsWith(u"cancelled"_s)) {
        } else if (mayCancel && chance(0.1)) {
            desk->fake.files.savePaths = {std::nullopt};
            how += u", file dialog cancelled"_s;
        } else {
            desk->fake.files.savePaths = {m_gamePath};
        }
        menu(u"mnufilesave"_s);
        return u"mnufilesave"_s + how;
    }
    // A save that may be cancelled at either step.
    QString saveGame() { return save(true); }
    // Queues the saved path for the open dialog; drawn only when gameSaved is true.
    QString importGame()
    {
        desk->fake.files.openPaths = {m_gamePath};
        menu(u"mnuFileOpen"_s);
        return u"mnuFileOpen"_s;
    }
    // Save, then import what was saved: the cells from which Save wrote the
    // file come back, and the copies the import writes show them, but for
    // what the file cannot keep (a double quote is written as an
    // apostrophe) and what the import writes differently on purpose: the
    // user stat names come back cut or padded with full stops to five
    // characters, their buttons and headings showing the same.
    QString saveAndImport()
    {
        // Nothing is cancelled here, so the save must end with its confirmation box.
        const QString saved = save(false);
        if (!desk->fake.messages.texts().contains(u"Your game data file has been saved."_s))
            problem(u"the game was not saved"_s);
        // Maps every cell the file records to its text as the file keeps it. Every copy the import
        // writes (field.into) is expected to show the same text.
        QMap<CellId, QString> expected;
        for (const files::GameRecordLayout &record : files::gameFileLayout())
            for (const files::GameField &field : record) {
                // A field with no cell is written from elsewhere and has no sheet text to compare.
                if (field.cell == NoCell)
                    continue;
                const QString text = asFileKeepsIt(sheet().text(field.cell));
                expected[field.cell] = text;
                for (CellId id : field.into)
                    expected[id] = text;
            }
        // The name labels show the name imported for the same player.
        for (int p = 1; p <= PlayerCount; ++p)
            expected[sheet().player(p).nameLabel] = expected[sheet().player(p).name];
        const TeamCells &team = sheet().team();
        // The three user stat names come back as five characters: "Rebounds" becomes "Rebou", "x"
        // becomes "x....", a blank becomes ".....". The name cell, button and heading all expect
        // that.
        for (int k = 0; k < 3; ++k) {
            const QString name = (expected[team.udefName[k]] + u"....."_s).left(5);
            for (CellId id : {team.udefName[k], team.udefButton[k], team.udefHeading[k]})
                expected[id] = name;
        }
        // The saved bytes are read before the import, to compare with a fresh write afterwards.
        const files::GameFileReading file = files::readGameFile(filetest::contents(m_gamePath));

        importGame();
        QStringList wrong;
        // At most eight mismatches are listed, in the map's CellId order, to keep the report
        // short.
        for (auto it = expected.cbegin(); it != expected.cend() && wrong.size() < 8; ++it)
            if (sheet().text(it.key()) != it.value())
                wrong << u"%1 holds \"%2\", saved \"%3\""_s.arg(
                    GameSheet::table().name(it.key()).key(), sheet().text(it.key()), it.value());
        if (!wrong.isEmpty())
            problem(u"the import of the game just saved gives "_s + wrong.join(u"; "_s));
        // Saved again, it is the same file but for the names.
        const files::GameFileReading again = files::readGameFile(files::gameFile(sheet()));
        // A reading that is no game file reports the problems of both readings together.
        if (!file.isGameFile() || !again.isGameFile())
            problem(u"the saved game is no game file: "_s + file.problem + again.problem);
        else if (file.records.size() != again.records.size())
            problem(u"the imported game saves a different number of records"_s);
        else
            for (size_t r = 0; r < file.records.size(); ++r)
                for (qsizetype f = 0; f < file.records[r].size(); ++f)
                    if (files::gameFileLayout()[r][size_t(f)].kind != files::GameFieldKind::StatName
                        && file.records[r].at(f) != again.records[r].value(f))
                        problem(
                            u"field %1 of record %2 saves as \"%3\" after the import, \"%4\" "
                            u"before"_s.arg(f + 1)
                                .arg(r + 1)
                                .arg(again.records[r].value(f).text, file.records[r].at(f).text));
        // The action reads as the save's own description followed by the import.
        return saved + u", then mnuFileOpen"_s;
    }
    // Save Roster, then Load Roster of that file: the same names.
    QString saveAndLoadRoster()
    {
        // The names as the roster file will give them back, double quotes turned to apostrophes.
        QStringList names = files::rosterNames(sheet());
        for (QString &name : names)
            name = asFileKeepsIt(name);
        // Both paths are queued before the menu items run; each must be taken by its own file
        // dialog.
        desk->fake.files.savePaths = {m_rosterPath};
        menu(u"mnusaveroster"_s);
        desk->fake.files.openPaths = {m_rosterPath};
        menu(u"mnuloadroster"_s);
        // Any difference prints both lists joined with bars.
        if (files::rosterNames(sheet()) != names)
            problem(u"the roster came back as "_s + files::rosterNames(sheet()).join(u'|')
                    + u" for "_s + names.join(u'|'));
        return u"mnusaveroster, then mnuloadroster"_s;
    }
    // One slot set to a name from RosterPool, the blank and the longest name included. OK eight
    // times in ten, Cancel otherwise, when no change should follow.
    QString editRoster()
    {
        const int slot = draw(1, PlayerCount);
        const QString name = oneOf(RosterPool);
        const bool ok = chance(0.8);
        m_dialogAnswer = [=, this](QDialog &dialog) {
            auto *editor = qobject_cast<files::RosterEditor *>(&dialog);
            if (!editor)
                return problem(u"Edit Roster opened "_s + dialog.objectName());
            editor->txtPlayer(slot)->setText(name);
            (ok ? editor->cmdOK() : editor->cmdCancel())->click();
        };
        menu(u"mnuRosterEdit"_s);
        return u"mnuRosterEdit %1 \"%2\", %3"_s.arg(slot).arg(name).arg(ok ? u"OK"_s : u"Cancel"_s);
    }
    // Clears the roster without a confirmation box, since none is answered here.
    QString clearRoster()
    {
        menu(u"mnuclearroster"_s);
        return u"mnuclearroster"_s;
    }

    // Types into a box of names, places or dates as the user types: the
    // old text selected and replaced.
    QString typeText()
    {
        // The nineteen text cells a user can type into, across the game info, opponent, team and
        // chart windows.
        const GameInfoFields &g = sheet().gameInfo();
        const OpponentLine &o = sheet().opponent();
        const TeamCells &t = sheet().team();
        const ChartCells &c = GameSheet::table().chart();
        const CellId cells[] = {g.homeTeam,     g.visitingTeam, g.date,         g.location,
                                g.officials[0], g.officials[1], g.officials[2], g.attendance,
                                o.teamName,     o.location,     o.date,         t.udefName[0],
                                t.udefName[1],  t.udefName[2],  c.sceneName,    c.date,
                                c.score,        c.leftTeam,     c.rightTeam};
        const CellId cell = oneOf(cells);
        const QString text = oneOf(TextPool);
        const QString key = GameSheet::table().name(cell).key();
        QLineEdit *box = nullptr;
        // The cell's table entry names its window and control. Either one not found is a problem,
        // and the action ends there.
        if (forms::FormWindow *w = session->windows().find(GameSheet::table().name(cell).form))
            box = w->control<QLineEdit>(GameSheet::table().name(cell).name);
        if (!box) {
            problem(u"no box shows "_s + key);
            return key;
        }
        // The old text is selected so typing replaces it; for an empty text, Backspace deletes the
        // selection and leaves the box blank.
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        return u"typed \"%1\" into %2"_s.arg(text, key);
    }
    QString playerNumbers()
    {
        // One to three slots, numbers set straight into the boxes with setText rather than typed,
        // then OK (Command1). Values like "123" or "5.5" test the refusal box.
        auto *numbers = session->windows().get<shotchart::NumbersWindow>();
        QStringList typed;
        for (int n = draw(1, 3); n > 0; --n) {
            const int slot = draw(1, shotchart::SlotCount);
            const QString number = oneOf(NumberPool);
            numbers->numberBox(slot)->setText(number);
            typed << u"%1=\"%2\""_s.arg(slot).arg(number);
        }
        press(numbers, u"Command1"_s);
        return u"frmNumbers "_s + typed.join(u' ') + u", OK"_s;
    }
    // One of the first five entries of the stamp size list.
    QString stampSize()
    {
        showChart();
        const int position = draw(0, 4);
        chart()->control<QComboBox>(u"Combo1"_s)->setCurrentIndex(position);
        return u"frmChart Combo1 %1"_s.arg(position);
    }
    // The ways between the windows: their buttons, the View menu, the close box.
    QString goToWindow()
    {
        // Each way names a window, a control and whether it is a menu item. The last, with an
        // empty window, closes a shown window.
        static const struct {
            const char *window;
            const char *name;
            bool menuItem;
        } ways[] = {
            {"stat", "cmdminplyd", false},
            {"stat", "cmdshotchart", false},
            {"stat", "Command3", false},
            {"stat", "mnushowgame", true},
            {"stat", "mnushowhidden", true},
            {"stat", "mnuViewMinsPlayed", true},
            {"stat", "mnushowplayminder", true},
            {"frmOpponentsStats", "Command15", false},
            {"frmOpponentsStats", "Command1", false},
            {"frmOpponentsStats", "Command3", false},
            {"frmOpponentsStats", "cmdGameInfo", false},
            {"frmHiddenStats", "Command1", false},
            {"frmHiddenStats", "cmdGameInfo", false},
            {"frmGameInfo", "Command2", false},
            {"frmGameInfo", "Command3", false},
            {"frmGameInfo", "Command4", false},
            {"frmGameInfo", "Command5", false},
            {"frmminplyd", "Command1", false},
            {"frmplayminder", "Command1", false},
            {"frmChart", "mnumainscreen", true},
            {"", "close", false},
        };
        // Only ways whose window is shown can be taken. The close way is always among them, so the
        // list is never empty.
        QList<int> open;
        for (int k = 0; k < int(std::size(ways)); ++k) {
            forms::FormWindow *w = session->windows().find(QString::fromLatin1(ways[k].window));
            // An empty window name marks the close way.
            if (!*ways[k].window || (w && w->isVisible()))
                open << k;
        }
        const auto &way = ways[oneOf(open)];
        const QString name = QString::fromLatin1(way.name);
        if (!*way.window) {
            // Any shown window but the main one can be closed; with none shown, the action does
            // nothing.
            QList<forms::FormWindow *> shown;
            for (forms::FormWindow *w : session->windows().created())
                if (w != stat && w->isVisible())
                    shown << w;
            if (shown.isEmpty())
                return u"no window to close"_s;
            forms::FormWindow *w = oneOf(shown);
            w->close();
            return w->objectName() + u" closed"_s;
        }
        // Found again by name; the window is shown, since its way was in open.
        forms::FormWindow *w = session->windows().find(QString::fromLatin1(way.window));
        if (way.menuItem)
            choose(w, name);
        else
            press(w, name);
        return w->objectName() + u'/' + name;
    }
    // The output of a print is cleared by checkDesktop along with the printer requests.
    QString print()
    {
        static const char *const items[] = {"mnuprintyourstats", "mnuprinthiddenstats",
                                            "mnuprintgameinfo", "mnuprintshotchart"};
        const QString name = QString::fromLatin1(oneOf(items));
        menu(name);
        return name;
    }
    // The files of the soak's folder with their bytes.
    QMap<QString, QByteArray> folderFiles() const
    {
        // Only files, by name, with their bytes, so two snapshots compare equal only when nothing
        // was added, removed or rewritten.
        QMap<QString, QByteArray> files;
        for (const QString &name : QDir(m_folder.path()).entryList(QDir::Files))
            files.insert(name, filetest::contents(m_folder.filePath(name)));
        return files;
    }
    // The chart's File menu: Save Shot Chart, then Import Shot Chart of that
    // file: the same court and boxes.
    QString saveAndImportChart()
    {
        const ChartCells &c = GameSheet::table().chart();
        // A scene name the chart files refuse is replaced by "Game", so the save can go ahead.
        if (!shotchart::isUsableSceneName(sheet().text(c.sceneName)))
            sheet().setText(c.sceneName, u"Game"_s);
        // The boxes and the court as they were before the save. The court is in RGB32, so a change
        // of pixel format alone does not count as a difference.
        const shotchart::ChartText text = shotchart::chartText(session->chart());
        const QImage court = session->chart().court().convertToFormat(QImage::Format_RGB32);
        const QString path = m_folder.filePath(u"chart.txt"_s);
        // A scene name the data file does not name yet finds the picture of
        // an earlier scene of that name: the save asks first, and a No
        // leaves every file as it was.
        const bool asks = shotchart::replacesAnotherPicture(text.sceneName, path);
        // Without a question the answer is Yes; with one, Yes seven times in ten.
        const bool yes = !asks || chance(0.7);
        // Taken before the save, for the No case.
        const QMap<QString, QByteArray> files = folderFiles();
        desk->fake.messages.answers = {yes ? platform::Answer::Yes : platform::Answer::No};
        // The path is queued even for No. checkDesktop requires it taken, so the file dialog must
        // come before the question.
        desk->fake.files.savePaths = {path};
        choose(chart(), u"mnusave"_s);
        // The question must be the first box shown, offering Yes and No with No as the default. It
        // is then removed, since its text is not among expectedBox's.
        if (asks) {
            const platform::Message question = desk->fake.messages.shown.value(0);
            if (question.buttons != platform::Buttons::YesNo
                || question.defaultButton != platform::Answer::No)
                problem(u"the save did not ask before it replaced the picture"_s);
            else
                desk->fake.messages.shown.removeFirst();
        }
        // After a No, the folder must hold exactly the bytes it held before.
        if (!yes) {
            if (folderFiles() != files)
                problem(u"a save answered No changed the files"_s);
            return u"frmChart mnusave, No"_s;
        }
        // A blank court in between, so that only the import brings the
        // picture back.
        session->chart().setCourt(QImage());
        desk->fake.files.openPaths = {path};
        choose(chart(), u"mnuopen"_s);
        const shotchart::ChartText back = shotchart::chartText(session->chart());
        // ChartText is compared with ==, so a mismatch is tested as its negation.
        if (!(back == text))
            problem(u"the chart's boxes came back as %1|%2|%3|%4|%5"_s.arg(
                back.sceneName, back.date, back.score, back.leftTeam, back.rightTeam));
        if (session->chart().court().convertToFormat(QImage::Format_RGB32) != court)
            problem(u"the chart's court came back different"_s);
        return u"frmChart mnusave, then mnuopen"_s;
    }

    // Built once. The setsMinutes flag is true only for reset stats, save and import game, and
    // import game. If all 31 actions are possible, the weights sum to 91.45, so a stat button
    // comes up about 18 times in 91.45, near one draw in five.
    const std::vector<Action> &actions()
    {
        using S = SoakTest;
        static const std::vector<Action> table = {
            {"player button", 14, &S::always, &S::choosePlayer},
            {"stat button", 18, &S::statButtonsOn, &S::statButton},
            {"take-back", 4, &S::takebackOn, &S::takeback},
            {"opponent entry", 14, &S::always, &S::opponentEntry},
            {"opponent take-back", 4, &S::always, &S::opponentTakeback},
            {"opponent shooter", 3, &S::shooterOn, &S::shooter},
            {"opponent number box", 1, &S::always, &S::opponentNumberBox},
            {"period option", 1.5, &S::otherPeriodOn, &S::period},
            {"on-court box", 3, &S::always, &S::onCourt},
            {"clock start/stop", 4, &S::always, &S::startStop},
            {"clock ticks", 6, &S::always, &S::ticks},
            {"clock reset", 1.5, &S::always, &S::resetClock},
            {"set counter", 1, &S::always, &S::setCounter},
            {"reset stats", 0.3, &S::always, &S::resetStats, true},
            {"chart stamp", 6, &S::always, &S::stamp},
            {"chart undo", 3, &S::always, &S::undoStamp},
            {"chart palette", 1, &S::always, &S::paletteMarker},
            {"chart reset", 0.2, &S::always, &S::resetChart},
            {"automatic behaviour", 0.5, &S::always, &S::playMinderBox},
            {"save game", 0.4, &S::always, &S::saveGame},
            {"save and import game", 0.4, &S::always, &S::saveAndImport, true},
            {"import game", 0.2, &S::gameSaved, &S::importGame, true},
            {"save and load roster", 0.3, &S::always, &S::saveAndLoadRoster},
            {"edit roster", 0.3, &S::always, &S::editRoster},
            {"clear roster", 0.05, &S::always, &S::clearRoster},
            {"typing", 1, &S::always, &S::typeText},
            {"player numbers", 0.3, &S::always, &S::playerNumbers},
            {"stamp size", 0.3, &S::always, &S::stampSize},
            {"window", 2, &S::always, &S::goToWindow},
            {"print", 0.1, &S::always, &S::print},
            {"save and import chart", 0.1, &S::always, &S::saveAndImportChart},
        };
        return table;
    }

    // ---- the rules that hold after any action
    // The minutes move only with the ticks of a running clock, a second for
    // each player on court in each second the clock runs with time left.
    void checkMinutes(const std::vector<double> &secondsBefore, bool setsMinutes)
    {
        // Both timers must run exactly while the clock reads as running, whatever the action.
        const bool clockTimer = clock().tmrtimeouttimesk()->isActive();
        const bool minutesTimer = clock().tmrtimeouttime()->isActive();
        if (clockTimer != clock().isRunning() || minutesTimer != clock().isRunning())
            problem(
                u"the clock's button reads \"%1\" with its timer %2 and the minutes timer %3"_s.arg(
                    sheet().text(sheet().clock().startStop), clockTimer ? u"on"_s : u"off"_s,
                    minutesTimer ? u"on"_s : u"off"_s));
        for (int p = 1; p <= PlayerCount; ++p) {
            const PlayerLine &line = sheet().player(p);
            const double seconds = sheet().number(line.seconds);
            // countProblem reports a seconds count that breaks the rules for counts; an empty
            // string means none.
            if (const QString wrong =
                    soak::countProblem(sheet(), line.seconds, u"seconds of player %1"_s.arg(p));
                !wrong.isEmpty())
                problem(wrong);
            // The minutes window shows the player's whole seconds as clock text.
            if (sheet().text(line.minutes) != clockText(qint64(seconds)))
                problem(u"player %1 has %2 s shown as %3"_s.arg(p).arg(seconds).arg(
                    sheet().text(line.minutes)));
            // A second of the clock shows the minutes and the quarters played
            // on the main window.
            int marks = 0;
            // Counts the player's quarter marks on the minutes window.
            for (CellId mark : line.periodMarks)
                marks += sheet().isChecked(mark) ? 1 : 0;
            // Checked only after an action in which the clock ran, since a running second is what
            // updates the main window.
            if (m_runningSeconds > 0
                && (sheet().text(line.mainMinutes) != sheet().text(line.minutes)
                    || sheet().number(sheet().playerCell(p, StatColumn::Qtrs)) != marks))
                problem(u"player %1's minutes and quarters show %2 and %3 on the main window, "
                        u"%4 and %5 marks on the minutes window"_s.arg(p)
                            .arg(sheet().text(line.mainMinutes),
                                 sheet().text(sheet().playerCell(p, StatColumn::Qtrs)),
                                 sheet().text(line.minutes))
                            .arg(marks));
            // A reset or an import may set any minutes, so the gain is not checked.
            if (setsMinutes)
                continue;
            // For example, 12 running seconds give 12 s to each player on court and 0 to the rest.
            // A non-tick action has m_runningSeconds at -1, and everyone gains 0.
            const double expected = m_runningSeconds > 0 && sheet().isChecked(line.onCourt)
                ? double(m_runningSeconds)
                : 0;
            const double gained = seconds - secondsBefore[size_t(p - 1)];
            // Exact comparison: seconds are counted one at a time, so the gain is a whole number.
            if (gained != expected)
                problem(u"player %1 gained %2 s of minutes where %3 s ran on the clock"_s.arg(p)
                            .arg(gained)
                            .arg(sheet().isChecked(line.onCourt)
                                     ? std::max<qint64>(m_runningSeconds, 0)
                                     : 0));
        }
    }

    // What the windows show agrees with the game.
    void checkScreens()
    {
        // Each placed control tied to a cell must show the cell. Line edits and labels by text,
        // check boxes and option buttons by checked state, other buttons by caption. A wrong
        // checked state is reported as "the box the other way".
        for (forms::FormWindow *w : session->windows().created()) {
            for (const forms::Placed &p : w->placed()) {
                if (p.cell == NoCell)
                    continue;
                const QString &text = sheet().text(p.cell);
                QString shown;
                if (auto *edit = qobject_cast<QLineEdit *>(p.widget))
                    shown = edit->text();
                else if (auto *label = qobject_cast<QLabel *>(p.widget))
                    shown = label->text();
                else if (qobject_cast<QCheckBox *>(p.widget)
                         || qobject_cast<QRadioButton *>(p.widget))
                    shown = static_cast<QAbstractButton *>(p.widget)->isChecked()
                            == sheet().isChecked(p.cell)
                        ? text
                        : u"the box the other way"_s;
                else if (auto *b = qobject_cast<QAbstractButton *>(p.widget))
                    shown = b->text();
                else
                    continue;
                if (shown != text)
                    problem(u"%1/%2 shows \"%3\" for \"%4\""_s.arg(
                        w->objectName(), p.row.objectName(), shown, text));
            }
        }
        // Every stat button, the take-back and the red player button must agree with the own
        // team's state.
        const bool on = session->own().statButtonsEnabled();
        for (const QString &name : app::statButtonNames())
            if (stat->statButton(name)->isEnabled() != on)
                problem(name + u" is not enabled as its team says"_s);
        if (takebackOn() != session->own().takebackEnabled())
            problem(u"cmdtakeback is not enabled as its team says"_s);
        for (int p = 1; p <= PlayerCount; ++p)
            if ((stat->playerButton(p)->face() == Qt::red) != (session->own().redSlot() == p))
                problem(u"player button %1 is not red as its team says"_s.arg(p));
        // Each opponent shooter button is enabled exactly when the opponent side says that player
        // is.
        for (int k = 1; k <= ShooterCount; ++k)
            if (opp()->shooterButton(k)->isEnabled() != session->opponent().playerEnabled(k))
                problem(u"shooter %1 is not enabled as its team says"_s.arg(k));
        // Each period option's enabled and checked state must match the sheet.
        for (Period q : AllPeriods) {
            if (stat->periodOption(q)->isEnabled() != sheet().isPeriodEnabled(q))
                problem(u"option %1 is not enabled as the game says"_s.arg(periodTag(q)));
            if (stat->periodOption(q)->isChecked() != (sheet().selectedPeriod() == q))
                problem(u"option %1 is not checked as the game says"_s.arg(periodTag(q)));
        }
    }

    // The boxes and dialogs of the action: only the expected boxes, every
    // answer prepared for a dialog taken.
    void checkDesktop()
    {
        // Runs first after each action, so its warnings and boxes belong to that action alone.
        fakes::FakePlatform &f = desk->fake;
        for (const QString &text : f.messages.texts())
            if (!expectedBox(text))
                problem(u"a box said \""_s + text + u'"');
        // Every queued path must have been taken by a file dialog, and every queued input by the
        // overtime question.
        if (!f.files.savePaths.isEmpty() || !f.files.openPaths.isEmpty())
            problem(u"a file dialog was not shown"_s);
        if (!f.messages.inputs.isEmpty())
            problem(u"the overtime question was not asked"_s);
        if (m_dialogAnswer)
            problem(u"the dialog was not shown"_s);
        // std::exchange takes the warnings and leaves the list empty for the next action.
        for (const QString &warning : std::exchange(g_warnings, {}))
            problem(u"a warning: "_s + warning);
        // The records and any unused answers are cleared without complaint, so each action starts
        // with an empty desktop.
        f.messages.shown.clear();
        f.messages.answers.clear();
        f.messages.inputRequests.clear();
        f.files.openRequests.clear();
        f.files.saveRequests.clear();
        f.printer.clear();
        f.files.printerRequests.clear();
    }

    // Lists the first twelve problems, then the last actions numbered. For example, a break at
    // action 57 with twenty kept actions numbers them 38 to 57.
    QString report(qint64 number, qint64 total)
    {
        QString text =
            u"The game broke at action %1 of %2 (seed %3):\n  "_s.arg(number).arg(total).arg(m_seed)
            + m_problems.mid(0, 12).join(u"\n  "_s) + u"\nThe last actions:\n"_s;
        qint64 n = number - qint64(m_recent.size()) + 1;
        for (const QString &a : m_recent)
            text += u"  %1 %2\n"_s.arg(n++).arg(a);
        // The rerun line stops at the action that broke, since the same seed replays the same
        // game.
        text += u"Again with HOOPLEDGER_SOAK_SEED=%1 HOOPLEDGER_SOAK_ACTIONS=%2"_s.arg(m_seed).arg(
            number);
        return text;
    }

public:
    // Read each time it is called; negative values are possible and make the game loop not run.
    static qint64 actionCount() { return environmentNumber("HOOPLEDGER_SOAK_ACTIONS", 3000); }
    // Before the application is made: QtTest's watchdog ends a test function
    // after five minutes, which a long game outlasts; ten milliseconds an
    // action more are given, unless the environment says otherwise.
    static void initMain()
    {
        // A timeout the caller set is kept. Otherwise it is five minutes plus 10 ms an action:
        // 3000 actions give 330000 ms. A negative count adds nothing.
        if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
            qputenv("QTEST_FUNCTION_TIMEOUT",
                    QByteArray::number(300000 + 10 * std::max<qint64>(actionCount(), 0)));
    }

private Q_SLOTS:
    // A new session for the test function; its main window is shown so its controls take clicks.
    void init()
    {
        start();
        stat->show();
        m_gamePath = m_folder.filePath(u"game.txt"_s);
        m_rosterPath = m_folder.filePath(u"roster.txt"_s);
        // No game file until a save in this game writes one; see gameSaved.
        QFile::remove(m_gamePath);
        // Beeps do nothing here.
        platform::services().hooks.beep = [] {};
        // Keeps the earlier handler so keepWarnings can forward to it and cleanup can restore it.
        g_previousHandler = qInstallMessageHandler(keepWarnings);
    }
    // The handler is restored before the session stops.
    void cleanup()
    {
        qInstallMessageHandler(g_previousHandler);
        stop();
    }

    void randomGame()
    {
        const qint64 total = actionCount();
        // A negative seed in the environment becomes a large unsigned value.
        m_seed = quint64(environmentNumber("HOOPLEDGER_SOAK_SEED", 20));
        m_random.seed(m_seed);
        // Lives for the whole game and answers every modal dialog. It takes m_dialogAnswer,
        // clearing it, before calling it, so one answer serves one dialog. An answer nobody took
        // is reported by checkDesktop.
        const forms::ModalAnswer modal([this](QDialog &dialog) {
            if (!m_dialogAnswer)
                return problem(u"a dialog nobody expected: "_s + dialog.objectName());
            const auto answer = std::exchange(m_dialogAnswer, nullptr);
            answer(dialog);
        });

        // Taken before the first action, for the memory line of the closing log.
        const qint64 memoryAtStart = residentKiB();
        QElapsedTimer elapsed;
        elapsed.start();
        std::vector<double> secondsBefore(PlayerCount);
        for (qint64 number = 1; number <= total; ++number) {
            // Only the possible actions and their weights take part in the draw.
            std::vector<const Action *> possible;
            std::vector<double> weights;
            for (const Action &a : actions())
                if ((this->*a.possible)()) {
                    possible.push_back(&a);
                    weights.push_back(a.weight);
                }
            // Draws an index into possible with odds in proportion to the weights.
            const Action &action = *possible[std::discrete_distribution<size_t>(
                weights.begin(), weights.end())(m_random)];
            // The seconds before the action, for checkMinutes to measure the gain.
            for (int p = 1; p <= PlayerCount; ++p)
                secondsBefore[size_t(p - 1)] = sheet().number(sheet().player(p).seconds);
            // -1 marks a non-tick action; ticks() alone sets it otherwise.
            m_runningSeconds = -1;

            // Runs the action and keeps its description.
            m_recent.push_back((this->*action.run)());
            if (m_recent.size() > 20)
                m_recent.pop_front();
            ++m_counts[QString::fromLatin1(action.name)];
            // What the event loop does between two clicks, but the timers:
            // their ticks are the actions' own.
            QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
            // Objects deleted later are deleted now, before the checks look at the windows.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            // Desktop first, then the game rules, the minutes and the screens. All problems of the
            // action are gathered before any failure.
            checkDesktop();
            m_problems << soak::GameRules(sheet()).breaks();
            checkMinutes(secondsBefore, action.setsMinutes);
            checkScreens();
            // QFAIL ends the test function at the first action with a problem.
            if (!m_problems.isEmpty())
                QFAIL(qPrintable(report(number, total)));
            // A progress line every 20000 actions.
            if (number % 20000 == 0)
                qInfo("%lld actions, %.0f s, resident memory %lld KiB", number,
                      elapsed.elapsed() / 1000.0, residentKiB());
        }

        // The closing summary: speed, memory at start and end, the stamps left on the court, and
        // how often each action ran.
        const double seconds = elapsed.elapsed() / 1000.0;
        qInfo("%lld actions (seed %llu) in %.1f s, %.0f actions/s; resident memory %lld KiB at the "
              "start, %lld KiB at the end; %zu stamps on the court",
              total, m_seed, seconds, double(total) / seconds, memoryAtStart, residentKiB(),
              session->chart().stamps().size());
        // The tally prints in action name order, as QMap keeps it.
        for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
            qInfo("  %-22s %lld", qPrintable(it.key()), it.value());
    }
};

// QTEST_MAIN calls initMain before the application is made, so the timeout is set in time.
QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
