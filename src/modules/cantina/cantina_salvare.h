#pragma once
// How the canteen hands a generated document to the user: into Downloads
// (else the private working folder, never the shared temporary one: the
// reports carry names and CNPs), under a safe name, written 0600 and flushed,
// replacing a file of the same name, then opened with the default
// application.
#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <boost/json.hpp>
#include <functional>

namespace Cantina {

enum class Tipar {
    Factura, // letters, digits, "_" and "-" kept; ".pdf" added after
    Fisier,  // letters, digits, "_", "-" and "." kept
};

// Every other character (a letter with diacritics, a blank, "/") becomes one
// "_" (ASCII letters only count as letters). A name left empty or made of
// dots only gets a leading "_", so it never names a folder.
QString numeSigur(const QString &name, Tipar tipar);
// "Factura_<serie>_<numar>" (the invoice's id when it has no number).
QString numeFactura(const boost::json::object &factura);

// The folder: Downloads when it exists or can be made, else the private
// working folder; "" when neither can be had.
QString folderSalvare();

struct Salvat {
    QString path;
    QString folder;
    bool deschis = false; // the default application took it
};

// Writes `bytes` under the safe form of `name` in folderSalvare(), calls
// `inainteDeDeschidere` with the path (while `owner` lives), then opens the
// file. Throws std::runtime_error (the reason in Romanian) when it cannot be written.
QCoro::Task<Salvat> salveazaSiDeschide(QByteArray bytes, QString name, Tipar tipar, QPointer<QObject> owner,
                                       std::function<void(const QString &)> inainteDeDeschidere = {});

} // namespace Cantina
