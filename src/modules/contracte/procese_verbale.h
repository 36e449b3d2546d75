#pragma once
// The minutes' own rules, widget-free: carrying minutes over onto the next
// reference month (period, proposed date, number, the new record and the
// copy of its text modules), the form's state and the record a save sends,
// the contract suggestions of the chosen client, the placeholders of the
// minutes' text, the details rows and the status a saved text leaves.
#include "modules/contracte/contracte_records.h"
#include "modules/contracte/contracte_duplicare.h"
#include "modules/contracte/contracte_previzualizare.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/documente_lista.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QCoroTask>

#include <functional>
#include <optional>

namespace Contracte::ProceseVerbale {

// --- carrying minutes over ---

struct Perioada {
    OptInt luna, an;
    bool completa() const { return luna && an; }
};
// One month on (12 → 1 of the next year) when both values are given;
// otherwise both as they are (a lone value is carried over).
Perioada perioadaUrmatoare(const Perioada &p);
Perioada perioadaDin(const ProcesVerbal &pv);
// The day `zi` of a month; a day the month lacks becomes its last day.
QDate ziuaInLuna(int an, int luna, int zi);
// The copy's date: in the advanced month on the source's day (today's day
// when `data_pv` does not read), clamped to the month's end; today when the
// period is not complete.
QDate dataPropusa(const ProcesVerbal &sursa, const QDate &azi);
// "Perioadă referință: luna 1 / 2025 (auto-incrementat)"; "" when the
// advanced period is not complete.
QString notaPerioada(const Perioada &p);

struct Propunere {
    QString numar;
    QDate data;
    Perioada perioada;
    QString nota;
};
Propunere propune(const ProcesVerbal &sursa, const QDate &azi);

// The copy: the source's client, category, contract, title, value, currency
// and remarks, the confirmed number (trimmed) and date, the advanced period
// whatever date was picked, a draft without signature.
ProcesVerbal pvNou(const ProcesVerbal &sursa, const QString &numar, const QDate &data, const Perioada &perioada);

// The copy for the shared duplication: the add of pvNou with the advanced
// period, then the source's modules (when it has an id) onto the new id.
Duplicare::CopieDocument copie(ContracteAdminService &admin, const ProcesVerbal &sursa, const QString &numar, const QDate &data);

// --- texts ---

// "Ciornă", "Finalizat", "Trimis"; any other value as stored.
QString statusLabel(const QString &status);
// Saving the text moves a draft to "finalizat"; every other status stays.
QString statusDupaSalvare(const QString &status);
// "<numar> — <titlu>".
QString textContract(const Contract &c);
// The "Anul ref." field: a whole number, or none.
OptInt citesteAn(const QString &typed);

// The contracts offered for the typed text: those of the chosen client
// (all contracts without one) whose number or title contains it, any case.
QList<int> contracteSugerate(const QList<Contract> &contracte, const std::optional<Client> &client, const QString &typed);
bool clientPotrivitPv(const Client &c, const QString &typed);

// The minutes' text with its placeholders filled in their fixed order;
// names left over show as "[name]".
QString inlocuiestePlaceholdere(const QString &text, const ProcesVerbal &pv, const std::optional<Client> &client,
                                const QMap<QString, QString> &unitate = {});

// The minutes' kind of preview: "PRESTATORUL,", the minutes' title and
// "Nr. … din …", the PDF's narrower margins and gaps, "PV nr. …" from page 2,
// "PV_" files; saving the text moves a draft to "finalizat".
TipPrevizualizare descriereProcesVerbal(ContracteAdminService &admin, const ProcesVerbal &pv, const std::optional<Client> &client);

// The "Detalii" rows, label and value, in order (hidden rows left out).
QList<std::pair<QString, QString>> randuriDetalii(const ProcesVerbal &pv);

// --- the list ---

// The minutes as a row of the shared documents list: searched in title,
// number, client and contract number; ordered by `data_pv`.
RandDocument randPv(const ProcesVerbal &pv);
// A row's two lines: "<numar> • <client>" and "<dd/MM/yyyy>[ • Contract <numar>]".
QString liniaNumar(const ProcesVerbal &pv);
QString liniaData(const ProcesVerbal &pv);
// The delete question.
QString intrebareStergere(const ProcesVerbal &pv);

// --- the form ---

struct Formular {
    QString numar, titlu, valoare, observatii, an;
    std::optional<Client> client;
    std::optional<CategorieContract> categorie;
    std::optional<Contract> contract;
    // The user chose or cleared one: a stored id the lists lack no longer holds.
    bool categorieSchimbata = false;
    bool contractSchimbat = false;
    QString moneda = QStringLiteral("RON");
    QString status = QStringLiteral("draft");
    QDate data;
    OptInt luna;
    std::optional<ProcesVerbal> editat;

    // A new form (`pv` none) or one filled from the stored minutes, their
    // client, category and contract found among the loaded lists.
    static Formular din(const std::optional<ProcesVerbal> &pv, const QList<Client> &clienti,
                        const QList<CategorieContract> &categorii, const QList<Contract> &contracte, const QDate &azi);
    void alegeCategorie(std::optional<CategorieContract> c);
    void alegeContract(std::optional<Contract> c);

    struct Salvare {
        std::optional<ProcesVerbal> pv;
        QMap<QString, QString> erori; // field key → message under it
        QString mesaj;                // "Selectați un client"
    };
    // Field keys: "numar_pv", "titlu", "valoare_totala", "client".
    Salvare salvare() const;
};

} // namespace Contracte::ProceseVerbale

Q_DECLARE_METATYPE(Contracte::ProcesVerbal)
