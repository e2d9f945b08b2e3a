#pragma once
// Files written whole or not at all: the game and roster files, the shot
// chart's pair, the settings file and a print's PDF. The bytes go into a file
// of their own beside the target, are synced and checked whole, and only then
// is that file renamed over the target, so a file of that name stays as it
// was unless the new one is complete.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// How a save ended.
struct SaveResult {
    // Why the save failed; empty when every file is in place and on the disk.
    QString why;
    // With a why: every new file took its name all the same, and only the
    // sync of the folder after failed, so they may not outlast a power cut.
    // Otherwise a failed save leaves every earlier file as it was.
    bool inPlace = false;
    // A sentence for each file that the save could not put back or take
    // away again, naming where it lies: an earlier file that could not be
    // put back (never deleted), a copy of one, an unfinished new file.
    // Empty unless the call that takes one away or puts it back failed.
    QStringList left;

    // A save refused before anything was written.
    static SaveResult refused(const QString &why)
    {
        SaveResult result;
        result.why = why;
        return result;
    }

    bool saved() const { return why.isEmpty(); }
    // The sentences of `left`, each on a line of its own after a line
    // break, for the end of a message; empty when there are none.
    QString leftText() const;
};

// Writes the bytes as the file at `path`, whole or not at all.
SaveResult writeWholeFile(const QString &path, const QByteArray &bytes);

// A file to write: its path and its bytes.
struct WholeFile {
    QString path;
    QByteArray bytes;
};

// Writes files that belong together as one save: every name is checked
// without making anything under it (a name too long for its folder, a
// folder, a read-only file fail here) and every file written out and synced
// before the first replaces its earlier file; then they are renamed into
// place back to back, in the order given. Should a rename fail (a character
// the file system refuses, say), the files already replaced get their
// earlier versions back. So any failure before the renames are done leaves
// every earlier file as it was, and a save killed before a rename leaves no
// file under that name. Only a kill between two renames leaves the first
// file new and the next one as it was. Nothing the save made stays behind
// unless `left` names it.
SaveResult writeWholeFiles(const QList<WholeFile> &files);

class PendingFile;

// One file written whole in pieces, as its bytes are made (a PDF's pages):
// open() checks the name and makes the file beside it, write() appends,
// commit() puts it in place as writeWholeFile() does. Dropped before its
// commit, it leaves nothing behind.
class WholeFileWriter {
public:
    explicit WholeFileWriter(const QString &path);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter &) = delete;
    WholeFileWriter &operator=(const WholeFileWriter &) = delete;

    // Empty when the file could be made, otherwise why not.
    QString open();
    // False once a write failed; commit() then says why.
    bool write(const char *data, qint64 size);
    SaveResult commit();

private:
    std::unique_ptr<PendingFile> m_file;
};

} // namespace platform
