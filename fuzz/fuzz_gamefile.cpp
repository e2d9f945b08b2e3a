// Import Game File on any file, on a session without windows: either the
// file is refused and the game stays exactly as it was, or it is imported
// whole (the first period selected, the overtime count a number from 0 to 99
// or unset, the names in their copies, the minutes in both columns and the
// seconds agreeing); and a game so imported saves as a file that imports and
// saves again as the same bytes, and does so still with a count typed on past
// the largest number or booked on at it and a second more on court for every
// player, each count and each player's minutes reading as they did.

#include "GuiApplication.h"
#include "Require.h"
#include "app/Clearing.h"
#include "app/Session.h"
#include "files/GameFile.h"
#include "files/Roster.h"
#include "sheet/GameSheet.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace sheet;
using namespace Qt::StringLiterals;

namespace {

// One session for the whole run (the shot chart's court is drawn when it is
// made); each input starts from the same game.
app::Session &session()
{
    makeGuiApplication("fuzz_gamefile");
    static app::Session s;
    return s;
}

void startFromTheSameGame(GameSheet &sheet)
{
    for (CellId id = 0; id < sheet.cellCount(); ++id)
        sheet.setText(id, GameSheet::table().designText(id));
    files::setRosterNames(sheet, {u"4 before"_s, u"5 before"_s});
    sheet.setText(sheet.playerCell(3, StatColumn::Points), u"12"_s);
    sheet.setChecked(sheet.player(2).periodMarks[1], true);
    sheet.selectPeriod(Period::Second);
    sheet.setOtQuestion(u"1"_s);
    sheet.setOppQtrs(5);
    sheet.setHomeQtrs(QString());
}

QByteArray save(app::Session &s)
{
    s.clock().refreshTimeColumns();
    files::setPeriodCounts(s.sheet());
    return files::gameFile(s.sheet());
}

} // namespace

// Qt's libraries keep no frame pointers, so the sanitizer's fast unwinder
// reads a new stack for nearly every allocation inside them and keeps each
// one, a few kilobytes an input: two frames are kept instead.
extern "C" const char *__asan_default_options()
{
    return "malloc_context_size=2";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    app::Session &s = session();
    GameSheet &sheet = s.sheet();
    startFromTheSameGame(sheet);
    std::vector<QString> before;
    for (CellId id = 0; id < sheet.cellCount(); ++id)
        before.push_back(sheet.text(id));
    const app::GameClearing clear(s.sheet(), s.own(), s.opponent());

    if (!files::importGameFile(sheet, bytes, clear).isEmpty()) {
        for (CellId id = 0; id < sheet.cellCount(); ++id)
            require(sheet.text(id) == before[size_t(id)]);
        require(sheet.selectedPeriod() == Period::Second);
        require(sheet.otQuestion() == u"1"_s && sheet.oppQtrs() == 5);
        return 0;
    }

    require(sheet.selectedPeriod() == Period::First);
    const QString ot = sheet.otQuestion();
    require(ot.isEmpty()
            || (ot.toInt() >= 0 && ot.toInt() <= 99 && QString::number(ot.toInt()) == ot));
    for (int p = 1; p <= PlayerCount; ++p) {
        const PlayerLine &line = sheet.player(p);
        require(sheet.text(line.nameLabel) == sheet.text(line.name));
        require(sheet.text(line.mainMinutes) == sheet.text(line.minutes));
        require(sheet.text(line.minutes) == clockText(qint64(sheet.number(line.seconds))));
        for (CellId mark : line.periodMarks)
            require(sheet.text(mark) == u"0"_s || sheet.text(mark) == u"1"_s);
    }
    for (int k = 0; k < 3; ++k)
        require(sheet.text(sheet.team().udefName[k]).size() == 5);

    const QByteArray first = save(s);
    require(files::importGameFile(sheet, first, clear).isEmpty());
    require(save(s) == first);

    // A count typed on past the largest number or booked on at it, and a
    // second more on court for every player, the longest minutes too: the
    // game still saves as a file that imports, each count and each player's
    // minutes reading as they did.
    const CellId typed = sheet.team().hiddenPoints;
    sheet.setText(typed, sheet.text(typed) + u"999999999999999"_s);
    const CellId booked = sheet.playerCell(1, StatColumn::Fgm);
    sheet.add(booked, 3);
    for (int p = 1; p <= PlayerCount; ++p)
        sheet.setChecked(sheet.player(p).onCourt, true);
    s.clock().addOneSecond();
    std::vector<QString> minutes;
    for (int p = 1; p <= PlayerCount; ++p)
        minutes.push_back(sheet.text(sheet.player(p).minutes));
    const double typedNumber = sheet.number(typed), bookedNumber = sheet.number(booked);
    const QByteArray second = save(s);
    require(files::importGameFile(sheet, second, clear).isEmpty());
    require(sheet.number(typed) == typedNumber && sheet.number(booked) == bookedNumber);
    for (int p = 1; p <= PlayerCount; ++p) {
        const PlayerLine &line = sheet.player(p);
        require(sheet.text(line.minutes) == minutes[size_t(p - 1)]);
        require(sheet.text(line.minutes) == clockText(qint64(sheet.number(line.seconds))));
    }
    require(save(s) == second);
    return 0;
}
