#pragma once
// Shared by the fuzz targets: a failed property ends the run loudly, so
// libFuzzer keeps the input that broke it.
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void require(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A user message fit for a widget: short, no control characters.
inline void requireShowable(const QString &text, qsizetype limit, const char *what)
{
    require(text.size() <= limit + 1, what);
    for (QChar c : text)
        require(c.category() != QChar::Other_Control || c == u'\n', what);
}

} // namespace fuzz
