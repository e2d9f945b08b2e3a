// Load Roster on any file: either the roster is refused and the game sheet
// stays exactly as it was, or the first period is selected and the fifteen
// names stand in the player buttons and both copies. A loaded roster saves
// as a file that loads the same names again.

#include "Require.h"
#include "files/Roster.h"
#include "sheet/GameSheet.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace sheet;
using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    GameSheet sheet;
    sheet.selectPeriod(Period::Second);
    for (int p = 1; p <= PlayerCount; ++p)
        sheet.setText(sheet.player(p).name, u"before"_s);
    std::vector<QString> before;
    for (CellId id = 0; id < sheet.cellCount(); ++id)
        before.push_back(sheet.text(id));

    if (!files::loadRoster(sheet, bytes)) {
        require(sheet.selectedPeriod() == Period::Second);
        for (CellId id = 0; id < sheet.cellCount(); ++id)
            require(sheet.text(id) == before[size_t(id)]);
        return 0;
    }

    require(sheet.selectedPeriod() == Period::First);
    const QStringList names = files::rosterNames(sheet);
    require(names.size() == PlayerCount);
    for (int p = 1; p <= PlayerCount; ++p) {
        const PlayerLine &line = sheet.player(p);
        require(sheet.text(line.nameLabel) == names.at(p - 1));
        require(sheet.text(sheet.find(Form::MinPlyd, u"txtp"_s + QString::number(p)))
                == names.at(p - 1));
    }
    for (CellId id = 0; id < sheet.cellCount(); ++id) {
        const QString &key = GameSheet::table().name(id).name;
        if (!key.startsWith(u"cmdp"_s) && !key.startsWith(u"lblp"_s))
            require(sheet.text(id) == before[size_t(id)]);
    }

    QStringList saved = names;
    for (QString &name : saved)
        name.replace(u'"', u'\'');
    require(files::readRosterFile(files::rosterFile(names)) == saved);
    return 0;
}
