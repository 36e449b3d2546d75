#pragma once
// Carrying a contract over: the suggested number of the copy, the copy's
// dates (a monthly contract moves one month on, the day kept or clamped to
// the month's end), the new contract sent to the back end and the copy of
// its text modules. Widget-free; the dialog sits on top.
#include "modules/contracte/contracte_records.h"
#include "modules/contracte/contracte_services.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QCoroTask>
#include <functional>
#include <optional>

namespace Contracte::Duplicare {

// The start of every copy: its source's client, category and remarks, as a
// draft without the signature.
template<typename R>
R ciornaDin(const R &sursa)
{
    R copie;
    copie.clientId = sursa.clientId;
    copie.categorieId = sursa.categorieId;
    copie.observatii = sursa.observatii;
    copie.status = QStringLiteral("draft");
    copie.aplicaSemnatura = false;
    return copie;
}

// The copy's number: the trailing digits one higher, keeping their width
// ("015" → "016", "9" → "10"); "-copie" appended when the number does not
// end in digits or they do not fit a 64-bit whole number.
QString numarSugerat(const QString &numar);
// The first suggestion (numarSugerat, again and again) that no number of
// `folosite` holds (compared without surrounding blanks).
QString numarLiber(const QString &numar, const QStringList &folosite);
// The same day one month on; a day the next month lacks becomes its last
// day (31 January → 28 or 29 February), and a month's last day stays the
// last (28 February → 31 March, 30 April → 31 May).
QDate lunaUrmatoare(const QDate &d);
// The copy's title: where `titlu` names the month of `dinLuna` (a whole
// word, any case, a year after it included) that month becomes the one of
// `inLuna`, written in the same case; any other title stays as it is.
QString titluMutat(const QString &titlu, const QDate &dinLuna, const QDate &inLuna);
// Monthly means a `tip_periodicitate` of exactly "lunar".
bool esteLunar(const Contract &c);
// A stored "yyyy-MM-dd" date (none when it does not read).
std::optional<QDate> dataStocata(const QString &text);

// What the dialog opens with.
struct Propunere {
    QString numar;
    QDate inregistrare;
    QDate inceput;
    std::optional<QDate> sfarsit; // none when the source has no end
    bool lunar = false;
    QString titlu;         // the dialog's
    QString titluContract; // the copy's own title
};
// None when the source's start date, or an end date it has, does not read.
// `folosite`: the numbers the subscriber's contracts already hold.
std::optional<Propunere> propune(const Contract &sursa, const QDateTime &acum, const QStringList &folosite = {});
// "Duplică contract pe <Luna> <an>" for a monthly copy, else "Duplică contract".
QString titluDialog(bool lunar, const QDate &inceput);

// What the user confirmed in the dialog.
struct Alegere {
    QString numar;
    QDate inregistrare;
    QDate inceput;
    std::optional<QDate> sfarsit;
    std::optional<QString> titlu; // none: the source's
};
// The new contract: the source's client, category, title, periodicity,
// value and remarks with the chosen number and dates, the month of the
// start as the regeneration month, a draft without signature, and none of
// the employment or inspection fields.
Contract contractNou(const Contract &sursa, const Alegere &alegere);

// The modules of a `get_module` reply as `set_module` takes them:
// `modul_id` (else `id`) and `ordine` (else 0), in the reply's order; none
// when the reply is refused.
std::optional<QList<ModulAtasat>> moduleCopiate(const json::object &reply);
// The new contract's id: `data.id`, else the reply's own `id`.
std::optional<qint64> idNou(const json::object &addReply);

// The outcome the list shows.
struct Rezultat {
    enum class Nivel { succes, avertisment, eroare };
    Nivel nivel = Nivel::succes;
    QString mesaj;
    // A contract was created: the list reloads.
    bool creat = false;
};
// A copy of any document kind with attached modules: the add, the read of
// the source's modules (empty when the source has no id) and their write
// onto the copy; the texts of the outcome.
struct CopieDocument {
    std::function<QCoro::Task<json::object>()> adauga;
    std::function<QCoro::Task<json::object>()> citesteModule;
    std::function<QCoro::Task<json::object>(qint64 id, QList<ModulAtasat> module)> scrieModule;
    QString mesajSucces;    // "Adresă duplicată"
    QString undeSeAtaseaza; // where the user attaches them by hand: "detaliile adresei"
};
// The add; then, when it succeeded, the source's modules (`modul_id` else
// `id`) written onto the copy only with a known new id and a non-empty
// list. A copy without its modules is a warning, never a plain success.
QCoro::Task<Rezultat> copiaza(CopieDocument c, std::function<bool()> continua = {});

// Creates the copy and copies the source's modules onto it. A refused
// add creates nothing; a copy whose modules could not follow is reported
// as the partial success it is. `continua` is asked after each answer: when
// it says no (its caller is gone), nothing further is sent.
QCoro::Task<Rezultat> executa(const ContracteService &svc, Contract sursa, Alegere alegere, std::function<bool()> continua = {});

} // namespace Contracte::Duplicare
