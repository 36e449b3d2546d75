#pragma once
// The one failure of the workbook engine. Screens show text() as it is; the
// kind lets an import choose its own wording and lets tests tell refusals
// apart; detail() carries the technical cause (libxlsxwriter's or the XML
// reader's message, the part concerned) and is never shown to the user.
#include <QString>

#include <stdexcept>

namespace xlsx {

class Error : public std::runtime_error {
public:
    enum class Kind {
        Encode,           // the workbook could not be encoded
        FileWrite,        // the file could not be written or put in place
        FileRead,         // the file could not be opened
        NotZip,           // not a ZIP archive (nor an old .xls)
        LegacyXls,        // an Excel 97-2003 file (or a password-protected workbook)
        NoWorkbook,       // a ZIP without a workbook part
        MissingPart,      // a sheet or other named part is absent
        BrokenXml,        // a part is not well-formed XML
        BadReference,     // a shared-string index, cell reference or size out of range
        TooLarge,         // a part inflates past the caps
        MissingComponent, // a part of the application itself (a plug-in) is missing
    };
    Error(Kind kind, const QString &text, const QString &detail = {});
    Kind kind() const { return m_kind; }
    QString text() const { return m_text; }
    QString detail() const { return m_detail; }

    // The message of a workbook that could not be encoded.
    static QString generareText() { return QStringLiteral("Eroare la generarea Excel"); }

private:
    Kind m_kind;
    QString m_text;
    QString m_detail;
};

} // namespace xlsx
