#pragma once
// The shot chart `frmChart`: the court on which shots are stamped, the
// palette of numbered markers, the marker in hand, the stamp size, undo and
// reset, the chart's typed boxes and its menus. It shows the chart's model
// (ShotChart) and hands the clicks to it.

#include "forms/FormWindow.h"
#include "shotchart/Marker.h"

namespace forms {
class CommandRegistry;
class WindowRegistry;
class PictureBox;
} // namespace forms

namespace shotchart {

class ShotChart;

class ChartWindow : public forms::FormWindow {
    Q_OBJECT
public:
    static constexpr const char *Name = "frmChart";

    ChartWindow(ShotChart &chart, forms::WindowRegistry *windows);

    ShotChart &chart() const { return m_chart; }
    forms::PictureBox *box(const QString &name, int index = -1) const;
    // The client area as it shows now, every control drawn as on the screen,
    // whether the window is shown or not: what the print-out prints.
    QImage windowImage() const;

public Q_SLOTS:
    // A press of any mouse button on the court stamps the marker in hand.
    void pic1_MouseDown(const QPoint &at);
    // A click on a palette marker puts it in hand.
    void ypic_Click(int slot);
    void gpic_Click(int slot);
    void Combo1_Click(int position);
    // Both "UNDO" buttons and Chart > "Undo Last Number Placed".
    void undoLastStamp();
    void mnuresetchart_Click();
    void mnusetplaynumbers_Click();
    void mnuerasepnumbers_Click();
    void mnuexit_Click();
    void mnumainscreen_Click();
    void mnuinstructions_Click();
    // File > "Import Shot Chart" and "Save Shot Chart": the chart's data
    // file and picture, through the window's own file dialog.
    void mnuopen_Click();
    void mnusave_Click();
    // File > "Print Shot Chart": the printer selection, then the window's
    // picture on one landscape page; a failure shows nothing.
    void mnuprint_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    // With "Auto-Return after clicking on shot chart" ticked, the chart
    // steps aside for the main window after a stamp.
    void returnAfterStamp();
    void showCourt(const QRect &area);
    void showPalette(int slot);
    void showMarkerInHand();

    ShotChart &m_chart;
    forms::PictureBox *m_court = nullptr;
    // The path the window's file dialog offers again: its last confirmed one.
    QString m_dialogFile;
};

// Shows the chart, restored from minimised and in front, without the focus:
// "View Shot Chart", View > "&Shot Chart" and the automatic display.
void showChart(forms::WindowRegistry &windows);

// The main window's "Save Shot Chart": saves the chart as its own File menu
// does, but also needs the date and the score; a missing box brings the
// chart up, a cancel or a failure the main window, maximised.
void saveChartFromMainWindow(forms::WindowRegistry &windows, QString &dialogFile);
// The main window's "Print Shot Chart": the chart's picture on one landscape
// page of the printer at once, without a dialog and without showing the chart.
void printChartFromMainWindow(forms::WindowRegistry &windows);

// The chart's commands on the main window.
void registerCommands(forms::CommandRegistry &commands, forms::WindowRegistry &windows);

} // namespace shotchart
