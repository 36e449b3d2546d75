#pragma once
// The last step of every document the server renders for the user to open
// (the attendance register, the staffing documents): the checked bytes are
// written as a private file (0600 in the user's 0700 working folder, an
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

// Writes and opens; throws std::runtime_error with the reason (Romanian)
// when the file cannot be written. The bytes were checked by the caller.
QCoro::Task<Saved> saveAndOpen(QString name, QByteArray bytes);

// The size as the messages show it: kilobytes rounded to a whole number,
// halves up.
qint64 kilobytes(qint64 bytes);

} // namespace ServerDocument
