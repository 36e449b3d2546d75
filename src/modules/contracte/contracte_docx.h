#pragma once
// The Word export of the contract, letter and minutes previews: a centred
// title, the number line, the text modules (a bold title, then one paragraph
// per line of text) and a borderless two-column signature table; or a
// letter's layout. Each preview passes its own title and signature headings
// (a contract's are the defaults). Written through the shared DOCX writer.
#include "core/json/json_read.h"
#include "documents/docx/docx_error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Contracte {

// What the title line and the two signature columns say.
struct DocxAntet {
    QString titlu = QStringLiteral("Contract prestări servicii informatice");
    QString semnaturaStanga = QStringLiteral("PRESTATORUL DE SERVICII INFORMATICE,");
    QString semnaturaDreapta = QStringLiteral("BENEFICIAR,");
    QString functieDreapta = QStringLiteral("Director,"); // the line under the beneficiary
};

// A letter: "Destinatar:" and the recipient, the number and date at the
// right, the subject, then one signer's block at the right.
struct DocxScrisoare {
    QStringList antet;  // the sender's letterhead lines above all, the first bold; empty: none
    QString destinatar; // empty: the line stays empty
    QString numar, data, subiect;
    QString functie = QStringLiteral("Director,");
    QString semnatar;
};

class DocxGenerator {
public:
    DocxGenerator() = delete;

    // The package's bytes. `module`: maps with `titlu` and `continut` (any
    // value, shown as text). Throws DocxError only when the archive cannot be
    // written.
    static QByteArray genereaza(const std::optional<QString> &beneficiar, const QString &data,
                                const QList<json::object> &module, const QString &numar, const DocxAntet &antet = {});

    // The same package laid out as a letter.
    static QByteArray genereazaScrisoare(const DocxScrisoare &scrisoare, const QList<json::object> &module);
    static QString _documentScrisoare(const DocxScrisoare &scrisoare, const QList<json::object> &module);

    // The text of "word/document.xml".
    static QString _document(const std::optional<QString> &beneficiar, const QString &data,
                             const QList<json::object> &module, const QString &numar, const DocxAntet &antet = {});
};

} // namespace Contracte
