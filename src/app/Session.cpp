#include "app/Session.h"

#include "app/PlayMinderWindow.h"
#include "app/StatWindow.h"
#include "entry/StatEntry.h"
#include "reports/ReportWindows.h"
#include "shotchart/ChartWindow.h"

namespace app {

Session::Session(QObject *parent) : QObject(parent)
{
    m_windows.define(QString::fromLatin1(StatWindow::Name),
                     [this] { return new StatWindow(&m_sheet, &m_windows, &m_clock); });
    m_windows.define(QString::fromLatin1(PlayMinderWindow::Name),
                     [this] { return new PlayMinderWindow(&m_sheet, &m_windows); });
    reports::defineReportWindows(m_windows, m_sheet);
    m_windows.define(QString::fromLatin1(shotchart::ChartWindow::Name),
                     [this] { return new shotchart::ChartWindow(&m_sheet, &m_windows); });
    entry::watchUserStatNames(m_sheet, this);
}

Session::~Session() = default;

StatWindow *Session::stat()
{
    return m_windows.get<StatWindow>();
}

} // namespace app
