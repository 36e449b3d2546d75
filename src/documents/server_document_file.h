#pragma once
// The last step of every document the server renders for the user to open
// (the attendance register, the staffing documents, the printed class
// catalogues): the checked bytes are written where the user finds them
// again, Downloads (else Documents), as a file of the user's alone (0600, an
// older file of the name replaced, never followed) under a safe base name,
// then handed to the default application. Screens phrase the outcome.
#include <QByteArray>
#include <QString>
#include <QCoroTask>
#include <stdexcept>

namespace ServerDocument {

struct Saved {
    QString path;
    qint64 size = 0;     // bytes written
    bool opened = false; // the default application took the file
    QString openError;   // the opener's reason when it did not
};

// The folder: Downloads when it exists or can be made, else Documents, else
// the private working folder; "" when none can be had.
QString folder();

// Writes and opens; throws std::runtime_error with the reason (Romanian)
// when the file cannot be written. The bytes were checked by the caller.
// `into` replaces folder() (a screen's own place, a test's).
QCoro::Task<Saved> saveAndOpen(QString name, QByteArray bytes, QString into = QString());

// The size as the messages show it: kilobytes rounded to a whole number,
// halves up.
qint64 kilobytes(qint64 bytes);

} // namespace ServerDocument
