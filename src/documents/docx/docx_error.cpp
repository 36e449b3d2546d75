// Romanian wording of the DOCX engine's failures.
#include "documents/docx/docx_error.h"

namespace {
// Turns an archive failure into the Romanian sentence the user reads, keeping its kind and
// technical detail beside it. Only the missing-component sentence includes the detail.
QString textFor(ZipError::Kind kind, const QString &detail)
{
    switch (kind) {
    case ZipError::Kind::Invalid:
        return QStringLiteral("Fișierul nu este un document Word (.docx) valid.");
    case ZipError::Kind::TooLarge:
        return QStringLiteral("Documentul depășește dimensiunea permisă.");
    case ZipError::Kind::WriteFailed:
        break;
    case ZipError::Kind::MissingComponent:
        return QStringLiteral("Documentul Word nu a putut fi prelucrat: %1.").arg(detail);
    }
    return QStringLiteral("Documentul Word nu a putut fi scris.");
}
} // namespace

// m_text stays empty here, so text() builds the sentence again from kind and detail.
DocxError::DocxError(const ZipError &cause)
    : std::runtime_error(textFor(cause.kind(), cause.detail()).toStdString())
    , m_kind(cause.kind())
    , m_detail(cause.detail())
{}

// An empty text makes text() fall back to the kind's wording, while what() stays empty.
DocxError::DocxError(ZipError::Kind kind, const QString &text, const QString &detail)
    : std::runtime_error(text.toStdString())
    , m_kind(kind)
    , m_text(text)
    , m_detail(detail)
{}

QString DocxError::text() const { return m_text.isEmpty() ? textFor(m_kind, m_detail) : m_text; }
