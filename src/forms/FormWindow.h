#pragma once
// A long-lived window of the program: its controls are made from a layout
// table in twips, the controls that show a cell of the game sheet follow that
// cell (and hand typing back to it), its close box only hides it, and "show"
// brings it back in the normal state with the focus.

#include "forms/CaptionButton.h"
#include "forms/ControlRow.h"
#include "sheet/GameSheet.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace forms {

class WindowRegistry;

// A picture box: a picture, or a short text in its place, that tells of the
// presses on it (the shot chart's court and palette take their clicks here).
class PictureBox : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

Q_SIGNALS:
    // Any button pressed, at a point of the box.
    void mouseDown(const QPoint &at, Qt::MouseButton button);
    // The left button pressed and released on the box.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_leftDown = false;
};

// Gives `label` the picture `draw` makes when the label is first shown or
// painted, and not before; once drawn it stays. A window hidden at the start
// so draws no picture that no one sees.
void drawWhenShown(QLabel *label, std::function<QPixmap()> draw);

// Draws a label's, a check box's or an option's caption that does not fit
// its box in a narrower face of its size, so that it shows whole; anything
// else is left as it is.
void fitCaption(QWidget *control);

// A control as the window made it: its layout row and its widget.
struct Placed {
    ControlRow row;
    QWidget *widget = nullptr;
    sheet::CellId cell = sheet::NoCell;
};

// The look a window is made with: its caption, its font, its background and
// its frame. A fixed border has no maximise button, and a minimise button
// unless told otherwise.
struct Chrome {
    QString title;
    FontSpec font;
    std::optional<QColor> background;
    bool fixedBorder = false;
    bool centredOnFirstShow = false;
    bool minimiseButton = true;
};

class FormWindow : public QMainWindow {
    Q_OBJECT
public:
    // `form` names the window's cells in the game sheet (none for windows
    // that hold no cell of the game).
    FormWindow(const QString &name, std::optional<sheet::Form> form, sheet::GameSheet *sheet,
               WindowRegistry *windows, QWidget *parent = nullptr);
    ~FormWindow() override;

    // The load routine, run once right after the window is created. It
    // works on the game and on this window; it never makes another window.
    virtual void load() { }

    void applyChrome(const Chrome &chrome);

    sheet::GameSheet *sheet() const { return m_sheet; }
    WindowRegistry *windows() const { return m_windows; }
    std::optional<sheet::Form> form() const { return m_form; }

    // The client area: fixed size in twips, the window does not rearrange.
    void setClientSize(int widthTwips, int heightTwips);
    QWidget *client() const { return m_client; }

    // Creates the controls of a layout table, in order; frames must come
    // before the controls they hold.
    void build(std::span<const ControlRow> table);
    void build(const std::vector<ControlRow> &table) { build(std::span<const ControlRow>(table)); }

    QWidget *control(const QString &name, int index = -1) const;
    template <class T> T *control(const QString &name, int index = -1) const
    {
        return qobject_cast<T *>(control(name, index));
    }
    const std::vector<Placed> &placed() const { return m_placed; }
    const Placed *placedControl(const QString &name, int index = -1) const;

    // Show, restore from minimised, raise and give the focus.
    void showNormalAndFocus();
    // Show and restore from minimised without asking for the focus.
    void showNormalState();
    // Hide, mark minimised (as the "Back to Main Screen" buttons leave it).
    void hideMinimised();
    // "Back to Main Screen": hide, marked minimised, then show the main
    // window with the focus, restored when it was minimised.
    void hideMinimisedAndShowMain();

    // Whether the close box only hides the window (true for long-lived ones).
    void setHidesOnClose(bool on) { m_hidesOnClose = on; }

    // Runs `handler` when the button `name` is clicked.
    template <class W> void onClick(const QString &name, void (W::*handler)())
    {
        if (auto *b = control<QAbstractButton>(name))
            connect(b, &QAbstractButton::clicked, static_cast<W *>(this), handler);
        else
            qWarning("No button %s on %s", qPrintable(name), qPrintable(objectName()));
    }

    // Lets every cell narrower than `maxTwips` draw a text that does not fit
    // its box in a narrower face of the same height, and smaller only where
    // the narrowest does not hold it (down to a legible minimum), so a
    // percentage shows whole in a narrow cell. The cell keeps its place, its
    // size and its text; its layout font stays in placed().
    void fitCellTexts(int maxTwips);
    struct CellFit;

    // Finishes what the window's looks leave for its first show, or for a
    // picture of it made while it hides: fits the design captions that do
    // not fit their boxes (fitCaption; measuring loads a font for each face
    // tried) and runs the drawings handed to drawWhenFinished. Each runs once.
    void finishLooks() const;

    // Sets a control's background and text colours.
    static void setColours(QWidget *widget, std::optional<QColor> back, std::optional<QColor> fore);

protected:
    // Leaves `draw` to finishLooks(), so that a window made hidden at the
    // start draws no picture that no one sees.
    void drawWhenFinished(std::function<void()> draw) { m_drawings.push_back(std::move(draw)); }

    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *make(const ControlRow &row, QWidget *parent);
    void joinOptionGroup(QRadioButton *option, QWidget *parent);
    void bind(QWidget *widget, const ControlRow &row, sheet::CellId cell);
    void showCell(sheet::CellId cell);

    QString m_name;
    std::optional<sheet::Form> m_form;
    sheet::GameSheet *m_sheet;
    WindowRegistry *m_windows;
    QWidget *m_client = nullptr;
    std::vector<Placed> m_placed;
    QHash<QString, QWidget *> m_byName;
    QMultiHash<sheet::CellId, QWidget *> m_byCell;
    QHash<QWidget *, QButtonGroup *> m_optionGroups;
    std::vector<std::unique_ptr<CellFit>> m_cellFits;
    bool m_hidesOnClose = true;
    bool m_centreOnShow = false;
    mutable std::vector<QPointer<QWidget>> m_captionsToFit;
    mutable std::vector<std::function<void()>> m_drawings;
};

} // namespace forms
