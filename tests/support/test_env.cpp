/*
 * Points QSettings and HOME at one temporary folder per process, so settings opened afterwards
 * stay out of the user's own; code that reads either must run after init().
 */
#include "test_env.h"

#include <QCoreApplication>
#include <QSettings>
#include <memory>

namespace TestEnv {
namespace {
// Null until init() has run; destroying it at exit removes the folder.
std::unique_ptr<QTemporaryDir> g_dir;
}

void init()
{
    QCoreApplication::setOrganizationName(QStringLiteral("velatro"));
    QCoreApplication::setApplicationName(QStringLiteral("velatro3"));
    g_dir = std::make_unique<QTemporaryDir>();
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, g_dir->path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, g_dir->path());
    qputenv("HOME", g_dir->path().toLocal8Bit());
}

void ensure()
{
    if (!g_dir)
        init();
}

QString settingsDir() { return g_dir ? g_dir->path() : QString(); }

void clearSettings()
{
    QSettings s;
    s.clear();
    s.sync();
}
} // namespace TestEnv
