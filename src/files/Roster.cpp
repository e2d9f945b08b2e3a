/*
 * Reads and writes the fifteen player names kept in the player buttons' name cells, and carries
 * out the Roster menu's commands. rosterNames and setRosterNames are the only way the commands
 * reach those cells, and setRosterNames also copies each name into its label. A save turns the
 * names into one record with rosterFile and hands the bytes to platform::writeWholeFile. A load
 * gets its bytes from openSourceFile, turns away a game data file, and then passes the bytes
 * through readRosterFile and setRosterNames, selecting the first period in between.
 */
#include "files/Roster.h"

#include "files/GameFile.h"
#include "files/RecordFile.h"
#include "files/RosterEditor.h"
#include "forms/Modal.h"
#include "platform/Platform.h"
#include "platform/WholeFile.h"

using namespace Qt::StringLiterals;

namespace files {

namespace {

using sheet::PlayerCount;

// A failure is told in a plain box: no icon, no title of its own.
void tell(const QString &text)
{
    platform::message(text);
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
    // names.value gives an empty text for a slot past the list's end, so a short or empty list
    // still writes all fifteen cells.
    for (int p = 1; p <= PlayerCount; ++p)
        sheet.setText(sheet.player(p).name, names.value(p - 1));
    // The labels copy each name cell as it reads after the first loop, not the list itself, so a
    // label always matches its button.
    for (int p = 1; p <= PlayerCount; ++p)
        sheet.setText(sheet.player(p).nameLabel, sheet.text(sheet.player(p).name));
}

QByteArray rosterFile(const QStringList &names)
{
    Record record;
    // Always fifteen fields: a missing name is written as an empty quoted text, never left out.
    for (int p = 1; p <= PlayerCount; ++p)
        record.append(Field::quoted(names.value(p - 1)));
    return recordFile({record});
}

std::optional<QStringList> readRosterFile(const QByteArray &bytes)
{
    // Checked on the raw bytes, before any decoding or parsing.
    if (bytes.size() > MaxRosterFileSize || bytes.contains('\0'))
        return std::nullopt;
    // The first fifteen fields are the names; whatever follows is ignored.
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
        askFile(FileDialog::Save, u"Select the destination file"_s, QString());
    if (!path)
        return;
    const platform::SaveResult saved =
        platform::writeWholeFile(*path, rosterFile(rosterNames(context.sheet)));
    if (saved.saved())
        return;
    // Only a folder that could not be synced leaves the new file in place.
    const QString kept = saved.inPlace
        ? u"The file holds the new roster, but it may not outlast a power cut."_s
        : u"An earlier file of that name is left as it was."_s;
    tell(
        u"The roster could not be saved to \"%1\": %2.\n%3"_s.arg(shownPath(*path), saved.why, kept)
        + saved.leftText());
}

void loadRosterCommand(const CommandContext &context)
{
    // Set before the file dialog, so a cancelled load sets it too.
    context.clock.setNonstartup(1);
    const std::optional<SourceFile> file = openSourceFile(
        context, MaxRosterFileSize,
        u"The roster could not be read from \"%1\": %2.\nThe player names are unchanged."_s);
    if (!file)
        return;
    // A game data file would give names such as "Name" and "QTRS".
    if (readGameFile(file->bytes).isGameFile())
        tell(u"\"%1\" is a game data file, not a roster: File > Import Game File reads it.\nThe "
             u"player names are unchanged."_s.arg(shownPath(file->path)));
    else if (!loadRoster(context.sheet, file->bytes))
        tell(u"\"%1\" holds no roster.\nThe player names are unchanged."_s.arg(
            shownPath(file->path)));
}

void clearRosterCommand(const CommandContext &context)
{
    // An empty list: every slot gets names.value's empty text.
    setRosterNames(context.sheet, QStringList());
}

void editRosterCommand(const CommandContext &context)
{
    context.clock.setNonstartup(1);
    // On the stack: runModal returns only once the dialog has closed, and the editor is destroyed
    // right after.
    RosterEditor editor(context.sheet, context.owner);
    editor.setModal(true);
    forms::runModal(editor);
}

} // namespace files
