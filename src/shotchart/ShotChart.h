#pragma once
// The shot chart as part of the game: the court with the stamps made on it,
// the list of those stamps, the stamp size, the palette of numbered markers
// and the marker in hand, which the next click on the court stamps; and the
// chart's typed boxes (scene name, score, date and the two team names),
// which are cells of the game sheet. The chart window only shows it; the
// chart's file and print-out read it here.

#include "sheet/GameSheet.h"
#include "shotchart/Marker.h"
#include "shotchart/ScaledMarkers.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <array>
#include <optional>
#include <vector>

namespace shotchart {

inline constexpr int SlotCount = 15;
// A palette marker's picture is this many pixels square.
inline constexpr int PaletteEdge = 48;
// The stamp size of a new chart, in pixels.
inline constexpr int StartStampSize = 24;

// One click on the court: the marker stamped, where (the click, in the
// court's pixels) and how large. The click lies a third of the size into
// the stamp from its top and left edges.
struct Stamp {
    Marker marker;
    QPoint at;
    int size = StartStampSize;

    bool operator==(const Stamp &) const = default;
};

class ShotChart : public QObject {
    Q_OBJECT
public:
    explicit ShotChart(sheet::GameSheet &sheet, QObject *parent = nullptr);

    // ---- the marker in hand
    // None until a marker is first put in hand.
    std::optional<Marker> markerInHand() const { return m_inHand; }
    // Its picture as it was when it was put in hand; null until then.
    const QImage &pictureInHand() const { return m_pictureInHand; }
    // `MarkerToHand`: the next stamp is this marker, with the palette's
    // picture of it at this moment. Nothing else changes.
    void putInHand(const Marker &marker);

    // ---- the palette
    // The current picture of a palette marker (slot 1..15, PaletteEdge
    // pixels) or of a plain marker (slot 0, TileEdge pixels).
    QImage markerPicture(const Marker &marker) const;
    // The number drawn on a slot's two markers, "" while they are blank.
    QString number(int slot) const;
    // `NumberToPics`: draws a number of exactly two digits ("07") on both
    // markers of a slot; any other text leaves them blank.
    void drawNumber(int slot, const QString &twoDigits);
    // Every marker of the palette blank again.
    void eraseNumbers();

    // ---- the court and its stamps
    // The court is drawn on its first use: a start makes the chart but shows
    // no court until the window does.
    const QImage &court() const
    {
        drawCleanCourt();
        return m_court;
    }
    const QImage &cleanCourt() const
    {
        drawCleanCourt();
        return m_clean;
    }
    // Whether the court has been drawn yet.
    bool courtDrawn() const { return !m_clean.isNull(); }
    // The stamps drawn over the court's base, the clean court or the
    // picture last imported, in the order of the clicks.
    const std::vector<Stamp> &stamps() const { return m_stamps; }
    // The count the window shows: every stamp since the last reset, those
    // under an imported picture too.
    size_t count() const { return m_covered + m_stamps.size(); }
    // `numsize`: the edge of the next stamp, in pixels.
    int stampSize() const { return m_size; }
    void setStampSize(int pixels);
    // A click on the court: stamps the marker in hand there and records it.
    // With nothing in hand nothing happens; returns whether it stamped.
    bool stamp(const QPoint &at);
    // Takes the last stamp away: the court becomes its base with the stamps
    // that remain, each put in hand again with the palette's picture of it
    // now, at its own size. So the marker in hand and the stamp size become
    // those of the last remaining stamp. False when there was none to take
    // (none since an import: its picture is never taken away).
    bool undo();
    // A clean court and no stamps; the marker in hand, the stamp size and
    // the palette stay.
    void reset();
    // Shows a picture as the court (an imported chart), from its top left
    // on a white court of the court's size, cut where it is larger. The
    // picture becomes the base the next stamps are drawn over, so an undo
    // goes back to it and never further, and the stamps before it still
    // count but are no longer drawn; a reset goes back to the clean court.
    void setCourt(const QImage &picture);

    const sheet::ChartCells &cells() const { return m_sheet.table().chart(); }
    sheet::GameSheet &sheet() const { return m_sheet; }

Q_SIGNALS:
    void markerInHandChanged();
    // A slot's two markers were drawn again.
    void paletteChanged(int slot);
    // The list of stamps changed, and the court's picture within `area`
    // (all of it when it was drawn anew).
    void courtChanged(const QRect &area);

private:
    // The court as its base with the first `count` stamps drawn by the
    // palette's pictures as they were when it was kept.
    struct Checkpoint {
        size_t count;
        QImage court;
    };

    // Draws the clean court and the court as it, once.
    void drawCleanCourt() const;
    void setInHand(const Marker &marker);
    const QImage &picture(const Marker &marker) const;
    void drawStamp(size_t index, const QImage &picture, const QRect &area);
    void drawStamps(size_t from, size_t to, const QRect &area);
    void redraw(const QRect &area);
    // No stamps drawn, and the court its base `base`, as a reset or an
    // import leaves it.
    void startFrom(const QImage &base);
    void keepCheckpoint(size_t count);
    void dropCheckpointsAfter(size_t count);

    sheet::GameSheet &m_sheet;
    std::optional<Marker> m_inHand;
    QImage m_pictureInHand;
    std::array<QString, SlotCount> m_numbers;
    // By colour (yellow, green), then slot - 1.
    std::array<std::array<QImage, SlotCount>, 2> m_palette;
    // The two plain markers, made once so that their stretched pictures
    // are kept too.
    std::array<QImage, 2> m_plain;
    ScaledMarkers m_scaled;
    // Null until the court is first used; whatever draws on the court or
    // reads it goes through drawCleanCourt() first.
    mutable QImage m_clean;
    // What the stamps are drawn over: the clean court, or an imported
    // picture.
    mutable QImage m_base;
    mutable QImage m_court;
    // The stamps made before the last import: counted, never drawn again.
    size_t m_covered = 0;
    std::vector<Stamp> m_stamps;
    // The square each stamp covers.
    std::vector<QRect> m_squares;
    int m_size = StartStampSize;
    // Whether the court is its base with every stamp drawn by the palette's
    // pictures of now: then an undo changes only the last stamp's square. A
    // stamp whose picture in hand the palette has since changed, or a new
    // number on a stamped slot, ends that until the court is drawn anew.
    bool m_inStep = true;
    // By count; every one is still a redraw with the palette of now.
    std::vector<Checkpoint> m_checkpoints;
    size_t m_spacing;
};

} // namespace shotchart
