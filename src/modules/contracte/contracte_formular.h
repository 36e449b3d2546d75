#pragma once
// The contract form's state, widget-free: what the fields hold, how a
// stored contract fills them, the employment (CIM) and inspection sections
// a category calls for, the natural-person client's auto-fill, and the
// record a save sends (keys as Contract::toJson writes them). A hidden
// section keeps its values while the form is open but sends none.
#include "modules/contracte/contracte_records.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <optional>

namespace Contracte {

struct ContractFormular {
    // The text fields, by the key the record sends them under.
    QMap<QString, QString> texte;
    QString periodicitate = QStringLiteral("anual");
    bool regenerare = false;
    QString moneda = QStringLiteral("RON");
    QString status = QStringLiteral("draft");
    std::optional<TipDurata> durata;
    std::optional<TipNorma> norma;
    std::optional<TipInspectie> tipInspectie;
    std::optional<GradVizat> gradVizat;
    QDate inregistrare, inceput;
    std::optional<QDate> sfarsit, dataRegistru;
    std::optional<Client> client;
    std::optional<CategorieContract> categorie;
    std::optional<Client> cadru;
    // The user chose or cleared a category: the stored one no longer holds.
    bool categorieSchimbata = false;
    std::optional<Contract> editat;

    QString text(const QString &key) const { return texte.value(key); }
    void setText(const QString &key, const QString &v) { texte.insert(key, v); }

    // A new form (no contract) or one filled from `c`, its client, category
    // and assessed teacher found among the loaded lists (first match by id).
    static ContractFormular din(const std::optional<Contract> &c, const QList<Client> &clienti,
                                const QList<CategorieContract> &categorii, const QDate &azi);

    bool sectiuneCIM() const { return categorie && categorie->esteCIM(); }
    bool sectiuneInspectie() const { return categorie && categorie->esteContractServiciiMetodist(); }
    void alegeCategorie(std::optional<CategorieContract> c);
    // Choosing a client; a natural person fills empty hours, salary and title.
    void alegeClient(const Client &c);

    struct Salvare {
        std::optional<Contract> contract;
        // Field key → message under it.
        QMap<QString, QString> erori;
        // A message of the form's own ("Selectați un client").
        QString mesaj;
    };
    Salvare contract() const;

    // The text field keys: general, then CIM, then inspection.
    static const QStringList &cheiCIM();
    static const QStringList &cheiInspectie();
};

// The natural-person clients with a CNP: the teachers an inspection may assess.
QList<Client> clientiPF(const QList<Client> &clienti);
// "denumire (cif)" / "denumire (CNP …)".
QString textClient(const Client &c);
QString textCadru(const Client &c);
bool clientPotrivit(const Client &c, const QString &query);
bool categoriePotrivita(const CategorieContract &c, const QString &query);
bool cadruPotrivit(const Client &c, const QString &query);

} // namespace Contracte
