#pragma once
// The application object that drawing and the windows' models need, made
// once for the whole run under the target's name.

#include <QByteArray>
#include <QGuiApplication>

inline void makeGuiApplication(const char *name)
{
    static QByteArray program(name);
    static int argc = 1;
    static char *argv[] = {program.data(), nullptr};
    static QGuiApplication application(argc, argv);
}
