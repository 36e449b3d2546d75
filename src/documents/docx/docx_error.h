#pragma once
// The one failure of the DOCX engine: a package that is not a readable Word
// document, one over the size caps, or a document that could not be written.
// text() is what the user reads, after the caller's own prefix
// ("Eroare substituire: ", "Eroare la procesare DOCX: ", "Eroare Word: ").
#include "documents/zip/zip_archive.h"

#include <QString>

#include <stdexcept>

class DocxError : public std::runtime_error {
public:
    explicit DocxError(const ZipError &cause);
    // A package refused for what it holds, with its own wording.
    DocxError(ZipError::Kind kind, const QString &text, const QString &detail);
    ZipError::Kind kind() const { return m_kind; }
    QString text() const;
    // The archive's technical detail, for logs and tests.
    QString detail() const { return m_detail; }

private:
    ZipError::Kind m_kind;
    QString m_text; // empty: the kind's wording
    QString m_detail;
};
