// Romanian wording of the DOCX engine's failures.
#include "documents/docx/docx_error.h"

namespace {
QString textFor(ZipError::Kind kind)
{
    switch (kind) {
    case ZipError::Kind::Invalid:
        return QStringLiteral("Fișierul nu este un document Word (.docx) valid.");
    case ZipError::Kind::TooLarge:
        return QStringLiteral("Documentul depășește dimensiunea permisă.");
    case ZipError::Kind::WriteFailed:
        break;
    }
    return QStringLiteral("Documentul Word nu a putut fi scris.");
}
} // namespace

DocxError::DocxError(const ZipError &cause)
    : std::runtime_error(textFor(cause.kind()).toStdString()), m_kind(cause.kind()), m_detail(cause.detail())
{
}

QString DocxError::text() const
{
    return textFor(m_kind);
}
