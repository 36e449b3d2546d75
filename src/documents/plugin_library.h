#pragma once
// The document plug-ins (documents/plugins/): small libraries beside the
// executable that hold what only documents need (qpdf, zint), loaded with
// QLibrary the first time a document asks, so that start-up maps none of
// them. A plug-in is looked for next to the executable, in a lib folder
// beside it, in the installed lib/velatro3 folder and last in the build tree
// (where the tests and benchmarks run).
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <stdexcept>

class QLibrary;

namespace documents {

// A plug-in that cannot be found or loaded, or lacks its function: the
// application is incomplete, not the user's data wrong.
class MissingPlugin : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PluginLibrary {
public:
    // `baseName` without prefix or suffix, as the build names the target.
    explicit PluginLibrary(const char *baseName);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary &) = delete;
    PluginLibrary &operator=(const PluginLibrary &) = delete;

    // The exported function `symbol`, loading the plug-in on the first call;
    // throws MissingPlugin with a Romanian text naming the file, worded to
    // follow "…: " in the caller's message.
    template<typename F>
    F function(const char *symbol)
    {
        return reinterpret_cast<F>(resolve(symbol));
    }

    // The file name looked for ("libvelatro_qpdf.so").
    QString fileName() const;
    // The plug-in's path where it is found first, or "" when nowhere.
    QString locate() const;

    // The folders looked in, in order.
    static QStringList searchDirs();
    // Tests: look only in `dirs` from now on (an empty list restores the
    // usual folders); what was loaded is looked for again.
    static void setSearchDirsForTests(const QStringList &dirs);

private:
    void *resolve(const char *symbol);
    const char *m_baseName;
    std::mutex m_mutex;
    std::unique_ptr<QLibrary> m_library;
    int m_generation = -1;
};

} // namespace documents
