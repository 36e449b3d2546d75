// See xlsx_error.h.
#include "documents/xlsx/xlsx_error.h"

namespace xlsx {

// what() carries the user's text as UTF-8; the technical cause is reachable only through detail().
Error::Error(Kind kind, const QString &text, const QString &detail)
    : std::runtime_error(text.toStdString())
    , m_kind(kind)
    , m_text(text)
    , m_detail(detail)
{}

} // namespace xlsx
