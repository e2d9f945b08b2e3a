#include "app/Session.h"

#include "app/StatWindow.h"

namespace app {

Session::Session(QObject *parent) : QObject(parent)
{
    m_windows.define(QString::fromLatin1(StatWindow::Name),
                     [this] { return new StatWindow(&m_sheet, &m_windows); });
}

Session::~Session() = default;

StatWindow *Session::stat()
{
    return m_windows.get<StatWindow>();
}

} // namespace app
