#pragma once
// The chart's files: a data file of six lines (the five typed boxes and the
// name of the picture) and the picture, a BMP of the court with its stamps,
// beside it. The stamps themselves are not kept: an import shows the saved
// court as a picture.
//
// The data file is plain text, one value a line, each ended by CR LF:
//     scene name, date, point score, left team, right team, "<scene>.bmp"
// in the program's code page (see files::encodeRecordText). The picture is
// named after the scene and always lies in the data file's folder.

#include "platform/WholeFile.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace shotchart {

class ShotChart;

// The five boxes in the order of the file.
struct ChartText {
    QString sceneName;
    QString date;
    QString score;
    QString leftTeam;
    QString rightTeam;

    bool operator==(const ChartText &) const = default;
};

// The boxes as the chart shows them now.
ChartText chartText(const ShotChart &chart);

// Whether a scene name can name the picture: not "." or "..", and none of
// \ / : * ? " < > | or a control character.
bool isUsableSceneName(const QString &sceneName);
QString pictureFileName(const QString &sceneName);

// The data file's bytes: the five values, then the picture's name.
QByteArray chartDataFile(const ChartText &text);

struct ChartDataFile {
    ChartText text;
    QString picture; // line 6 as it stands
};
// Reads a data file line by line as written, a line ended by CR LF, LF or
// CR; lines after the sixth are passed over. nullopt with fewer than six.
std::optional<ChartDataFile> readChartDataFile(const QByteArray &bytes);

// The file name that a data file's picture line names: whatever folder or
// drive the line puts before it is dropped. Empty when no name is left.
QString pictureNameOnly(const QString &pictureLine);

// Writes the picture beside `dataPath` under the scene's name and the data
// file as one save (platform::writeWholeFiles): both names checked and both
// files written and synced before either replaces its earlier file, so a
// failure leaves the earlier pair as it was. A data file that would be the
// picture itself (its name, or a link of either to the other) is refused.
platform::SaveResult writeChart(const ShotChart &chart, const QString &dataPath);

// Whether saving the chart of `sceneName` as `dataPath` would replace a
// picture there that the data file does not name already (as a new data
// file names none), which may be another chart's. A re-save over the data
// file that names it is none, nor is a save that writeChart refuses anyway.
bool replacesAnotherPicture(const QString &sceneName, const QString &dataPath);

// Reads a data file and its picture (by its file name alone, from the data
// file's folder, as BMP only), then shows the picture as the court and sets
// the five boxes. Both are read through files::readRegularFile, so a FIFO
// under either name is refused rather than waited on. False, with nothing
// changed, when either cannot be read or the picture is not whole
// (readWholeBmp).
bool importChart(ShotChart &chart, const QString &dataPath);

// The picture that a BMP file's bytes decode to, when Qt's reader sets
// every pixel of it from the file: nullopt when the header promises more
// pixels than the file can hold, or when the reader fails, leaves a pixel
// unset (a coding that ends early, runs it clips at a row's end, a delta
// past pixels, pixels said to start before where it starts them), reads
// past the file's end (a cut file) or sets a pixel to an index past the
// palette.
std::optional<QImage> readWholeBmp(const QByteArray &bytes);

// ---- the commands
// Where a save is asked from: the chart's own File menu, or the main
// window's, which also needs the date and the score and says more.
enum class SaveFrom { ChartWindow, MainWindow };
enum class SaveOutcome { Saved, BoxMissing, NameRefused, Cancelled, NoFileName, Declined, Failed };

// "Save Shot Chart": checks the boxes, asks for the data file (offering
// `dialogFile`, which keeps the confirmed path; until then the dialog opens
// in platform::dialogFolder()), asks before it replaces a
// picture the data file does not name (No, the default, is Declined: nothing
// written, nothing kept, nothing more shown) and writes both files, showing
// the messages of the window it is asked from. What the window does after is
// the caller's.
SaveOutcome saveChartCommand(const ShotChart &chart, SaveFrom from, QString &dialogFile);

// "Import Shot Chart": asks for a data file (offering `dialogFile`, which
// keeps the confirmed path; until then the dialog opens in
// platform::dialogFolder()) and imports it; "Error loading file" when that
// fails. A cancel shows nothing.
void importChartCommand(ShotChart &chart, QString &dialogFile);

} // namespace shotchart
