#pragma once
// The document plug-ins (documents/plugins/): small libraries beside the
// executable that hold what only documents need (qpdf, zint, libxml2, libzip,
// libxlsxwriter), loaded with QLibrary the first time a document asks, so
// that start-up maps none of them. A plug-in is looked for next to the
// executable, in a lib folder beside it, in the installed lib/velatro3 folder
// and last in the build tree (where the tests and benchmarks run).
#include <QString>
#include <QStringList>

#include <cstddef>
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

    // The table of functions that the plug-in's exported `symbol` hands out
    // (a C struct whose first member is its own size), fetched once per load
    // and kept; one of another size is refused as another plug-in's. Throws
    // MissingPlugin as function() does.
    template<typename Table>
    const Table &table(const char *symbol)
    {
        return *static_cast<const Table *>(fetchTable(symbol, sizeof(Table)));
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
    void *resolveLocked(const char *symbol);
    const void *fetchTable(const char *symbol, size_t size);
    const char *m_baseName;
    std::mutex m_mutex;
    std::unique_ptr<QLibrary> m_library;
    int m_generation = -1;
    const void *m_table = nullptr;       // what fetchTable() handed out for this load...
    const char *m_tableSymbol = nullptr; // ...asked for by this name
};

} // namespace documents
