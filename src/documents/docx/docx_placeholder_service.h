#pragma once
// Fills and lists the {{name}} placeholders of a Word document (DOCX), in
// memory. The body, headers, footers, footnotes and endnotes are handled as
// UTF-8 texts with regular expressions, never parsed into a tree; every other
// entry of the package is copied as it was, compressed bytes included.
//
// A word processor often splits a placeholder over several runs (a letter
// corrected, a piece made bold). Before any reading, runs are joined again
// where the joined text completes a placeholder; a stray brace with no
// placeholder behind it leaves its runs and their formatting alone. A
// placeholder whose runs a proofing mark or a bookmark keeps apart is found
// in the paragraph's text and moved whole into the run where it begins.
//
// All operations throw DocxError when the bytes are not a readable package or
// go past the size caps.
#include "documents/docx/docx_error.h"
#include "documents/zip/zip_archive.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The snippets of text around each occurrence of one placeholder.
struct PlaceholderContexts {
    QString name;
    QStringList contexts; // "…" + text around the occurrence + "…"
    bool operator==(const PlaceholderContexts &) const = default;
};

class DocxPlaceholderService {
public:
    DocxPlaceholderService() = delete;

    // The document with each placeholder whose name is in `values` replaced by
    // its value (escaped for XML); other placeholders stay as typed. A
    // vertical tab in a value becomes a line break where the value sits in a
    // run's text.
    static QByteArray substitute(const QByteArray &docx, const QMap<QString, QString> &values);
    // Placeholder names of the processed parts, once each, sorted by character code.
    static QStringList extractPlaceholders(const QByteArray &docx);
    // What a reader of the document would still see between double braces,
    // in the text of the processed parts: the placeholders no value filled
    // and the ones no value can fill ({{nume elev}}), once each, sorted.
    // Asked of a filled document before it is saved.
    static QStringList unfilledPlaceholders(const QByteArray &docx);
    // For "word/document.xml" only: each name, in order of first occurrence,
    // with the text around every occurrence. Empty without that entry.
    static QList<PlaceholderContexts> extractPlaceholdersWithContext(const QByteArray &docx);

    // Whether an entry is one of the parts whose placeholders are handled.
    static bool _shouldProcessFile(const QString &entryName);
    // The part's XML with the runs of split placeholders joined.
    static QString _normalizeRunsForPlaceholders(const QString &xml);
    // The part's XML with the placeholders found in `values` replaced.
    static QString _replacePlaceholders(const QString &xml, const QMap<QString, QString> &values);
    // Text escaped for XML: & first, then <, >, " and '. Characters XML
    // forbids (control characters, a vertical tab among them) are dropped.
    static QString _escapeXml(const QString &text);
    // The same for the text of a run (inside <w:t>): a vertical tab, Word's
    // line break when pasted as text, closes the text and adds a <w:br/>.
    static QString _escapeRunText(const QString &text);

    // What a package may make the engine inflate.
    static ZipLimits limits();
};
