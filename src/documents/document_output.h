#pragma once
// Where the secretariat's client-made PDFs (matriculation sheets,
// certificates, school situations) go and how they are handed to the user:
// the output folder, the boxed CNP and C.I.F. rows, the file name and the
// write-and-open step. One implementation, parameterised per document kind.
//
// These documents hold personal data, so they live in a folder of the user's
// own (0700) under Documents and are written 0600; never beside the program,
// where every local account could read them.
#include "documents/pdf/pdf_blocks.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace DocumentOutput {

// What differs between the three document kinds.
struct Parametri {
    QString folder;       // the output folder's name
    bool cnpCasete;       // the document prints the CNP in boxes
    bool cifCasete;       // the document prints the C.I.F. in boxes
    QString prefixFisier; // fixed start of the file name; empty: the document type
};

// "velatro3_foi_matricole", CNP and C.I.F. boxes, named after the document type.
const Parametri &foaieMatricola();
// "velatro3_secretariat", C.I.F. boxes only, "ADEVERINTA_…".
const Parametri &adeverinta();
// "velatro3_secretariat", CNP and C.I.F. boxes, "SITUATIE_SCOLARA_…".
const Parametri &situatie();

// The output folder `holder`/`folder` (holder: the user's Documents folder
// when empty), created 0700 when missing (an existing one with wider rights
// is narrowed to 0700, a link refused) and proved writable by a test file
// that is removed again. When that fails the folder is made under
// `rezerva` (empty: the application's private data folder) without a test.
// Never fails; the path may still be unwritable in the worst case.
QString _folderTemporar(const QString &folder, const QString &holder = QString(), const QString &rezerva = QString());

// The CNP text of a document: the number in decimal, left-padded with "0" to
// 13; empty (blank boxes) when there is no CNP.
QString textCnp(qint64 cnp);
// The same for a CNP the server sent as text: trimmed, left-padded with "0"
// to 13 (a longer one stays whole); empty when there is none.
QString textCnp(const QString &cnp);
// The C.I.F. text of a document: its digits only, left-padded with blanks to 8.
QString textCif(const QString &cif);

// 13 boxes of 18 pt, box i holding the text's character i as it is.
pdf::BlockPtr _cnpCasete(const QString &text);
// "C.I.F. " and one 16 pt box per character, at least 8 (padding blanks stay empty).
pdf::BlockPtr _cifCasete(const QString &text);

// Every run of characters other than letters, digits, "_" and "-" becomes one "_".
QString curataNume(const QString &part);
// The file name: the prefix (or the cleaned document type and "_"), the
// cleaned name, "_", the time stamp "yyyyMMdd_HHmmss", ".pdf".
QString numeFisier(const Parametri &p, const QString &tipDocument, const QString &nume,
                   const QDateTime &cand = QDateTime::currentDateTime());

// Writes the bytes to `folder`/`fileName` (PrivateFiles::writeFile: 0600,
// flushed to disk, an older file or a link under that name replaced) and, while `ecran` still exists, opens the file
// with the default application; when that fails, `mesaj` gets
// "Nu s-a putut deschide PDF: " and the reason. Throws std::runtime_error
// when the file cannot be written. `inainteDeDeschidere`, when given, gets
// the path once the file is written and before it is opened (a "saved"
// note that should not wait for the opener). Yields the file's path.
QCoro::Task<QString> scrieSiDeschide(QByteArray bytes, QString folder, QString fileName, QPointer<QObject> ecran,
                                     std::function<void(const QString &)> mesaj,
                                     std::function<void(const QString &)> inainteDeDeschidere = {});

// Writes `bytes` into `folder` under the safe base name of `name` (a name
// from the server cannot leave the folder or hide itself), as
// PrivateFiles::writeFile does (0600, made new, a link never followed). A
// missing folder is made as the user's alone (0700); an existing one keeps
// its rights. Yields the path; throws std::runtime_error when the folder or
// the file cannot be made.
QString scrieInDosar(const QString &folder, const QString &name, const QByteArray &bytes);

// The whole tail of a document kind: its folder under `holder`, its file
// name stamped now, then scrieSiDeschide. Yields the file's path.
QCoro::Task<QString> predaDocument(Parametri p, QByteArray bytes, QString tipDocument, QString nume, QPointer<QObject> ecran,
                                   std::function<void(const QString &)> mesaj, QString holder = QString());

} // namespace DocumentOutput
