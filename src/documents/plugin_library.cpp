// Finding and loading the document plug-ins. A plug-in stays loaded for the
// rest of the run (QLibrary does not unload on destruction), so functions
// handed out stay valid.
#include "documents/plugin_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <atomic>

namespace documents {

namespace {

// Where the build writes the plug-ins; compiled in for this file only.
#ifndef VELATRO_PLUGIN_BUILD_DIR
#define VELATRO_PLUGIN_BUILD_DIR ""
#endif

// Finds a plug-in file, loads it and hands out its functions or its table. Single functions and
// table fetches both go through resolveLocked(), which loads the library under the object's
// m_mutex when none is held or the folders have changed. Those folders are process-wide, guarded
// by a mutex of their own, and a generation counter tells each PluginLibrary that its loaded copy
// is out of date.
std::mutex g_testDirsMutex;
QStringList g_testDirs;
bool g_testDirsSet = false;
std::atomic<int> g_generation{0};

QString missingText(const QString &file, const QString &why)
{
    return QStringLiteral("componenta „%1” a aplicației %2; reinstalați aplicația").arg(file, why);
}

} // namespace

PluginLibrary::PluginLibrary(const char *baseName)
    : m_baseName(baseName)
{}

PluginLibrary::~PluginLibrary() = default;

QString PluginLibrary::fileName() const { return QStringLiteral("lib%1.so").arg(QString::fromLatin1(m_baseName)); }

QStringList PluginLibrary::searchDirs()
{
    {
        std::lock_guard lock(g_testDirsMutex);
        if (g_testDirsSet)
            return g_testDirs;
    }
    QStringList dirs;
    if (QCoreApplication::instance()) {
        // The application path needs a QCoreApplication; without one only the build folder
        // remains. From /opt/x/bin the list is /opt/x/bin, /opt/x/bin/lib, /opt/x/lib/velatro3.
        const QString app = QCoreApplication::applicationDirPath();
        dirs << app << app + QStringLiteral("/lib") << QDir::cleanPath(app + QStringLiteral("/../lib/velatro3"));
    }
    const QString build = QStringLiteral(VELATRO_PLUGIN_BUILD_DIR);
    if (!build.isEmpty() && !dirs.contains(build))
        dirs << build;
    return dirs;
}

void PluginLibrary::setSearchDirsForTests(const QStringList &dirs)
{
    std::lock_guard lock(g_testDirsMutex);
    g_testDirs = dirs;
    g_testDirsSet = !dirs.isEmpty();
    // Raised even for an unchanged list, so the next request of every PluginLibrary searches
    // again.
    ++g_generation;
}

QString PluginLibrary::locate() const
{
    const QString name = fileName();
    for (const QString &dir : searchDirs()) {
        const QFileInfo f(dir + QLatin1Char('/') + name);
        if (f.isFile())
            return f.absoluteFilePath();
    }
    return QString();
}

void *PluginLibrary::resolve(const char *symbol)
{
    std::lock_guard lock(m_mutex);
    return resolveLocked(symbol);
}

void *PluginLibrary::resolveLocked(const char *symbol)
{
    const int generation = g_generation.load();
    if (!m_library || m_generation != generation) {
        // Dropped before the search: if locating or loading then throws, m_library stays null and
        // the next call tries again.
        m_library.reset();
        const QString path = locate();
        if (path.isEmpty())
            throw MissingPlugin(missingText(fileName(), QStringLiteral("lipsește")).toStdString());
        auto library = std::make_unique<QLibrary>(path);
        if (!library->load())
            throw MissingPlugin(missingText(path, QStringLiteral("nu poate fi încărcată")).toStdString());
        m_library = std::move(library);
        m_generation = generation;
        m_table = nullptr;
    }
    void *f = reinterpret_cast<void *>(m_library->resolve(symbol));
    if (!f)
        throw MissingPlugin(missingText(m_library->fileName(), QStringLiteral("nu este cea potrivită")).toStdString());
    return f;
}

const void *PluginLibrary::fetchTable(const char *symbol, size_t size)
{
    std::lock_guard lock(m_mutex);
    // The name is compared by address, not text; an equal string stored elsewhere merely fetches
    // the table again.
    if (m_table && m_tableSymbol == symbol && m_library && m_generation == g_generation.load())
        return m_table;
    using Fetch = const void *(*)();
    // m_mutex is already held and not recursive, so calling resolve() here would deadlock.
    const auto fetch = reinterpret_cast<Fetch>(resolveLocked(symbol));
    // Every table opens with its own size: one built from other headers differs.
    const void *table = fetch();
    if (!table || *static_cast<const size_t *>(table) != size)
        throw MissingPlugin(missingText(m_library->fileName(), QStringLiteral("nu este cea potrivită")).toStdString());
    // Kept only after the size check, so a refused table is never served from the cache.
    m_table = table;
    m_tableSymbol = symbol;
    return table;
}

} // namespace documents
