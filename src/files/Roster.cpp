#include "files/Roster.h"

#include "files/RecordFile.h"
#include "files/RosterEditor.h"
#include "forms/Commands.h"
#include "forms/FormWindow.h"
#include "forms/WindowRegistry.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace files {

namespace {

using sheet::PlayerCount;

enum class Dialog { Open, Save };

// The roster's file dialog; nullopt when cancelled (or when the program runs
// without its desktop).
std::optional<QString> askRosterFile(Dialog kind, const QString &title, const QString &initialName)
{
    platform::FileDialogs *dialogs = platform::services().files;
    if (!dialogs)
        return std::nullopt;
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = u"All files (*.*)|*.*|Text files|*.txt"_s;
    request.filterIndex = 2;
    request.defaultExtension = u"txt"_s;
    request.initialName = initialName;
    return kind == Dialog::Open ? dialogs->openFile(request) : dialogs->saveFile(request);
}

// A failure is told in a plain box: no icon, no title of its own.
void tell(const QString &text)
{
    platform::message(text);
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QStringList rosterNames(const sheet::GameSheet &sheet)
{
    QStringList names;
    for (int p = 1; p <= PlayerCount; ++p)
        names.append(sheet.text(sheet.player(p).name));
    return names;
}

void setRosterNames(sheet::GameSheet &sheet, const QStringList &names)
{
    for (int p = 1; p <= PlayerCount; ++p)
        sheet.setText(sheet.player(p).name, names.value(p - 1));
    for (int p = 1; p <= PlayerCount; ++p)
        sheet.setText(sheet.player(p).nameLabel, sheet.text(sheet.player(p).name));
}

QByteArray rosterFile(const QStringList &names)
{
    Record record;
    for (int p = 1; p <= PlayerCount; ++p)
        record.append(Field::quoted(names.value(p - 1)));
    return recordFile({record});
}

std::optional<QStringList> readRosterFile(const QByteArray &bytes)
{
    if (bytes.size() > MaxRosterFileSize || bytes.contains('\0'))
        return std::nullopt;
    const QList<Field> fields = RecordReader(bytes).take(PlayerCount);
    if (fields.isEmpty())
        return std::nullopt;
    QStringList names;
    for (int p = 1; p <= PlayerCount; ++p)
        names.append(p <= fields.size() ? fields.at(p - 1).text : QString());
    return names;
}

bool loadRoster(sheet::GameSheet &sheet, const QByteArray &bytes)
{
    const std::optional<QStringList> names = readRosterFile(bytes);
    if (!names)
        return false;
    // Entries go to the first period again, even when its option is disabled.
    sheet.selectPeriod(sheet::Period::First);
    setRosterNames(sheet, *names);
    return true;
}

void saveRosterCommand(const CommandContext &context)
{
    const std::optional<QString> path =
        askRosterFile(Dialog::Save, u"Select the destination file"_s, QString());
    if (!path)
        return;
    const QString error = writeWholeFile(*path, rosterFile(rosterNames(context.sheet)));
    if (!error.isEmpty())
        tell(u"The roster could not be saved to \"%1\": %2.\nAn earlier file of that name is "
             u"left as it was."_s.arg(shown(*path), error));
}

void loadRosterCommand(const CommandContext &context)
{
    context.clock.setNonstartup(1);
    const std::optional<QString> path =
        askRosterFile(Dialog::Open, u"Select the source file"_s, context.filename);
    if (!path)
        return;
    context.filename = *path;

    QFile file(*path);
    // One byte beyond the limit tells a file too large to be a roster, also
    // where the size is not known beforehand.
    const QByteArray bytes =
        file.open(QIODevice::ReadOnly) ? file.read(MaxRosterFileSize + 1) : QByteArray();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        tell(
            u"The roster could not be read from \"%1\": %2.\nThe player names are unchanged."_s.arg(
                shown(*path), file.errorString()));
        return;
    }
    if (!loadRoster(context.sheet, bytes))
        tell(u"\"%1\" holds no roster.\nThe player names are unchanged."_s.arg(shown(*path)));
}

void clearRosterCommand(const CommandContext &context)
{
    setRosterNames(context.sheet, QStringList());
}

void editRosterCommand(const CommandContext &context)
{
    context.clock.setNonstartup(1);
    RosterEditor editor(context.sheet, context.owner);
    editor.exec();
}

void registerCommands(forms::CommandRegistry &commands, sheet::GameSheet &sheet,
                      gameclock::GameClock &clock, QString &filename,
                      const forms::WindowRegistry &windows)
{
    const auto add = [&](const QString &name, void (*command)(const CommandContext &)) {
        commands.add(name, [&sheet, &clock, &filename, &windows, command] {
            command({sheet, clock, filename, windows.find(sheet::Form::Stat)});
        });
    };
    add(u"mnuRosterEdit"_s, editRosterCommand);
    add(u"mnuloadroster"_s, loadRosterCommand);
    add(u"mnusaveroster"_s, saveRosterCommand);
    add(u"mnuclearroster"_s, clearRosterCommand);
}

} // namespace files
