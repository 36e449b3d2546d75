/*
 * Holds the logic of the minutes' screens apart from their widgets: duplicating a record, filling
 * its document text, describing its preview, listing it and editing it in a form. A duplication
 * moves the reference period on by one month, and propune and copie both derive that step from the
 * source through perioadaUrmatoare. Formular::din loads a record into the form's fields, the alege
 * methods note what the user picked, and salvare checks the fields and builds the record to send.
 * The period's month and year are each optional, and the texts shown use them only as a pair.
 */
#include "modules/contracte/procese_verbale.h"

#include "modules/contracte/contracte_duplicare.h"
#include "core/json/json_fields.h"
#include "modules/contracte/contracte_previzualizare.h"
#include "modules/contracte/contracte_texte.h"

#include <algorithm>

namespace Contracte::ProceseVerbale {

namespace {
const QString k20 = QString(20, QLatin1Char('_'));
} // namespace

Perioada perioadaDin(const ProcesVerbal &pv) { return Perioada{pv.perioadaReferintaLuna, pv.perioadaReferintaAn}; }

Perioada perioadaUrmatoare(const Perioada &p)
{
    // An incomplete period comes back as it is; this test also guards the dereferences below.
    if (!p.completa())
        return p;
    // December rolls over: 12/2024 becomes 1/2025. Other months are not checked, so 13 becomes 14
    // and is caught later by ziuaInLuna.
    if (*p.luna == 12)
        return Perioada{1, *p.an + 1};
    return Perioada{*p.luna + 1, *p.an};
}

QDate ziuaInLuna(int an, int luna, int zi)
{
    const QDate first(an, luna, 1);
    // Must come before the clamp: an invalid date has 0 days in its month, and std::clamp needs an
    // upper bound not below 1.
    if (!first.isValid())
        return {};
    // Day 31 in February 2024 becomes the 29th, and a day below 1 becomes the 1st.
    return QDate(an, luna, std::clamp(zi, 1, first.daysInMonth()));
}

QDate dataPropusa(const ProcesVerbal &sursa, const QDate &azi)
{
    // Month and year come from the period, not from the source's date; the stored date gives only
    // the day. A source dated 2024-01-31 for period 1/2024 proposes 2024-02-29.
    const Perioada urm = perioadaUrmatoare(perioadaDin(sursa));
    if (!urm.completa())
        return azi;
    const std::optional<QDate> stocata = Duplicare::dataStocata(sursa.dataPv);
    const QDate d = ziuaInLuna(int(*urm.an), int(*urm.luna), stocata ? stocata->day() : azi.day());
    // A month the calendar cannot hold (a month outside 1–12) proposes today.
    return d.isValid() ? d : azi;
}

QString notaPerioada(const Perioada &p)
{
    // Expects the period already moved on, as propune passes it; an incomplete one gives no note.
    if (!p.completa())
        return QString();
    return QStringLiteral("Perioadă referință: luna %1 / %2 (auto-incrementat)").arg(*p.luna).arg(*p.an);
}

Propunere propune(const ProcesVerbal &sursa, const QDate &azi)
{
    Propunere p;
    p.numar = Duplicare::numarSugerat(sursa.numarPv);
    p.perioada = perioadaUrmatoare(perioadaDin(sursa));
    p.data = dataPropusa(sursa, azi);
    p.nota = notaPerioada(p.perioada);
    return p;
}

// Takes the common draft from Duplicare::ciornaDin and adds what is particular to minutes. The
// number, date and period come from the caller, the rest from the source.
ProcesVerbal pvNou(const ProcesVerbal &sursa, const QString &numar, const QDate &data, const Perioada &perioada)
{
    ProcesVerbal p = Duplicare::ciornaDin(sursa);
    p.contractId = sursa.contractId;
    p.numarPv = numar.trimmed();
    p.titlu = sursa.titlu;
    p.dataPv = data.toString(Qt::ISODate);
    p.perioadaReferintaLuna = perioada.luna;
    p.perioadaReferintaAn = perioada.an;
    p.valoareTotala = sursa.valoareTotala;
    p.moneda = sursa.moneda;
    return p;
}

Duplicare::CopieDocument copie(ContracteAdminService &admin, const ProcesVerbal &sursa, const QString &numar, const QDate &data)
{
    Duplicare::CopieDocument c;
    // The callbacks hold this pointer, so `admin` must outlive the returned CopieDocument. The new
    // record and the source's id are captured by value, so the source itself may go.
    ContracteAdminService *a = &admin;
    // The period is worked out again from the source, so changing the proposed date does not
    // change the period that is sent.
    const ProcesVerbal nou = pvNou(sursa, numar, data, perioadaUrmatoare(perioadaDin(sursa)));
    c.adauga = [a, nou] { return ProceseVerbaleService(*a).addProcesVerbal(nou); };
    // A source without an id has no stored modules to ask for, so citesteModule stays unset and
    // has to be tested before it is called.
    if (sursa.id) {
        const qint64 id = *sursa.id;
        c.citesteModule = [a, id] { return ProceseVerbaleService(*a).getPvModule(id); };
    }
    c.scrieModule = [a](qint64 id, QList<ModulAtasat> l) {
        return ProceseVerbaleService(*a).setPvModule(id, std::move(l));
    };
    c.mesajSucces = QStringLiteral("PV duplicat");
    c.undeSeAtaseaza = QStringLiteral("detaliile procesului verbal");
    return c;
}

QString statusLabel(const QString &status)
{
    if (status == QLatin1String("draft"))
        return QStringLiteral("Ciornă");
    if (status == QLatin1String("finalizat"))
        return QStringLiteral("Finalizat");
    if (status == QLatin1String("trimis"))
        return QStringLiteral("Trimis");
    // A status outside the three known ones is shown as it came.
    return status;
}

QString statusDupaSalvare(const QString &status)
{
    // Only a draft moves on; "trimis" stays "trimis", so editing the text of sent minutes does not
    // set them back.
    return status == QLatin1String("draft") ? QStringLiteral("finalizat") : status;
}

QString textContract(const Contract &c) { return c.numarContract + QStringLiteral(" — ") + c.titlu; }

OptInt citesteAn(const QString &typed)
{
    bool ok = false;
    const qint64 n = typed.trimmed().toLongLong(&ok);
    // Blank or partly numeric input such as "2024a" gives none, not 0, so it cannot pass for a
    // year.
    return ok ? OptInt(n) : OptInt();
}

// Yields positions in `contracte`, not ids, so they hold only while that list keeps its order and
// content.
QList<int> contracteSugerate(const QList<Contract> &contracte, const std::optional<Client> &client, const QString &typed)
{
    const QString q = typed.trimmed().toLower();
    QList<int> out;
    for (int i = 0; i < contracte.size(); ++i) {
        const Contract &c = contracte.at(i);
        // With a client chosen, only that client's contracts remain; a client without an id
        // matches none. With no client chosen the filter is off.
        if (client && (!client->id || c.clientId != *client->id))
            continue;
        if (q.isEmpty() || c.numarContract.toLower().contains(q) || c.titlu.toLower().contains(q))
            out << i;
    }
    return out;
}

bool clientPotrivitPv(const Client &c, const QString &typed)
{
    const QString q = typed.trimmed().toLower();
    // An empty search accepts the client, and a missing cif counts as an empty text.
    return q.isEmpty() || c.denumire.toLower().contains(q) || c.cif.value_or(QString()).toLower().contains(q);
}

QString inlocuiestePlaceholdere(const QString &text, const ProcesVerbal &pv, const std::optional<Client> &client,
                                const QMap<QString, QString> &unitate)
{
    // Works on a copy of the text. The client's and the minutes' own values go in first, then
    // umpleValori applies `unitate`, and placeholdereRamase runs last on the result of both.
    QString s = text;
    puneClient(s, client, k20);
    pune(s, "numar_pv", pv.numarPv);
    pune(s, "titlu_pv", pv.titlu);
    pune(s, "data_pv", pv.dataPv.isEmpty() ? QString() : formatData(pv.dataPv, QStringLiteral("dd.MM.yyyy")));
    // The three period texts come together: either all filled or all blank.
    const QString luna = pv.perioadaReferintaLuna ? numeLuna(int(*pv.perioadaReferintaLuna)) : QString();
    // Month 3 with 2024 gives "Martie 2024", "Martie" and "2024". A missing year, or a month such
    // as 13 for which numeLuna is empty, gives blanks of 20, 8 and 4 underscores.
    const bool perioada = pv.perioadaReferintaAn && !luna.isEmpty();
    const QString an = perioada ? QString::number(*pv.perioadaReferintaAn) : QString();
    pune(s, "perioada_referinta", perioada ? luna + u' ' + an : k20);
    pune(s, "luna_referinta", perioada ? luna : QString(8, u'_'));
    pune(s, "an_referinta", perioada ? an : QString(4, u'_'));
    pune(s, "contract_numar", pv.contractNumar ? *pv.contractNumar : QString(4, u'_'));
    pune(s, "contract_titlu", pv.contractTitlu ? *pv.contractTitlu : k20);
    // Documents show two fixed decimals, 1500.5 as "1500.50", while the details list uses
    // zecimalText and shows "1500.5".
    pune(s, "valoare_totala", pv.valoareTotala ? QString::number(*pv.valoareTotala, 'f', 2) : QString(8, u'_'));
    pune(s, "moneda", pv.moneda);
    return placeholdereRamase(umpleValori(s, unitate));
}

TipPrevizualizare descriereProcesVerbal(ContracteAdminService &admin, const ProcesVerbal &pv, const std::optional<Client> &client)
{
    TipPrevizualizare t;
    t.titluEcran = QStringLiteral("Vizionare proces verbal");
    t.titluIncarcare = QStringLiteral("Vizionare PV");
    t.titluDocument = pv.titlu;
    t.antetPdf = QStringLiteral("PV nr. ");
    t.prefixFisier = QStringLiteral("PV_");
    semnatariDouaParti(t, QStringLiteral("PRESTATORUL,"), client);
    t.tooltipEditare = QStringLiteral("Editează PV-ul");
    t.numeObiect = QStringLiteral("pvPreviewScreen");
    t.asezare = AsezarePrevizualizare::DouaParti;
    // The minutes' page is tighter than a contract's.
    t.pdf.margineLaterala = 45;
    t.pdf.margineVerticala = 35;
    t.pdf.titlu = 18;
    t.pdf.dupaTitlu = 4;
    t.pdf.numar = 13;
    t.pdf.dupaNumar = 12;
    t.pdf.dupaTitluItem = 2;
    t.pdf.dupaItem = 8;
    t.pdf.inainteDeSeparator = 10;
    t.pdf.dupaSeparator = 6;
    t.pdf.dupaTitluStanga = 2;
    t.pdf.dupaTitluDreapta = 2;
    t.pdf.inainteDeLinieDreapta = 10;
    t.prefixNumar = QStringLiteral("Nr. ");
    t.numar = pv.numarPv;
    t.dataIso = pv.dataPv;
    // Ties the general preview to this kind of record: the placeholder filler, the service methods
    // that read and save the text, the one that updates the record, and the change made to that
    // record.
    dinRecord(t, admin, pv, client, &inlocuiestePlaceholdere, &ProceseVerbaleService::getPvContent,
              &ProceseVerbaleService::savePvContent, &ProceseVerbaleService::updateProcesVerbal, [](ProcesVerbal &k) {
                  // Saving the text is what finishes a draft.
                  k.status = statusDupaSalvare(k.status);
              });
    // Text and status are saved by two separate service methods, so the first can succeed when the
    // second fails; this message covers that case.
    t.avertizareActualizare = QStringLiteral("Conținut salvat, dar starea procesului verbal nu a putut fi actualizată");
    // The minutes' own title and headings in the Word file.
    t.word = wordDouaParti(pv.titlu, pv.numarPv, formatData(pv.dataPv, t.formatDataEcran));
    return t;
}

QList<std::pair<QString, QString>> randuriDetalii(const ProcesVerbal &pv)
{
    QList<std::pair<QString, QString>> r;
    r.append({QStringLiteral("Număr PV"), pv.numarPv});
    r.append({QStringLiteral("Data PV"), pv.dataPv});
    r.append({QStringLiteral("Client"), pv.clientDenumire.value_or(QStringLiteral("-"))});
    // The number decides whether the row appears; a contract title without a number is not shown.
    if (pv.contractNumar)
        r.append({QStringLiteral("Contract referință"),
                  *pv.contractNumar + QStringLiteral(" — ") + pv.contractTitlu.value_or(QString())});
    QString categorie = pv.categorieTip.value_or(QStringLiteral("-")) + u' ';
    if (pv.categorieObiect)
        categorie += QStringLiteral("— ") + *pv.categorieObiect;
    r.append({QStringLiteral("Categorie"), categorie});
    const QString luna = pv.perioadaReferintaLuna ? numeLuna(int(*pv.perioadaReferintaLuna)) : QString();
    // Same pairing as in the document: without a year, or with a month that has no name, the row
    // shows "-" rather than half a period.
    r.append({QStringLiteral("Perioada referință"), pv.perioadaReferintaAn && !luna.isEmpty()
                                                        ? luna + u' ' + QString::number(*pv.perioadaReferintaAn)
                                                        : QStringLiteral("-")});
    r.append({QStringLiteral("Status"), statusLabel(pv.status)});
    r.append({QStringLiteral("Valoare"), pv.valoareTotala ? zecimalText(*pv.valoareTotala) + u' ' + pv.moneda : QStringLiteral("-")});
    if (pv.observatii && !pv.observatii->isEmpty())
        r.append({QStringLiteral("Observații"), *pv.observatii});
    return r;
}

RandDocument randPv(const ProcesVerbal &pv)
{
    RandDocument r;
    r.id = pv.id;
    r.titlu = pv.titlu;
    r.numar = pv.numarPv;
    r.data = pv.dataPv;
    r.status = pv.status;
    r.linie1 = liniaNumar(pv);
    r.linie2 = liniaData(pv);
    // The search covers title, number, client and contract number; the date is not among them.
    r.cautare = {pv.titlu, pv.numarPv, pv.clientDenumire.value_or(QString()), pv.contractNumar.value_or(QString())};
    r.record = QVariant::fromValue(pv);
    return r;
}

QString liniaNumar(const ProcesVerbal &pv)
{
    return pv.numarPv + QStringLiteral(" • ") + pv.clientDenumire.value_or(QString());
}

QString liniaData(const ProcesVerbal &pv)
{
    QString s = formatData(pv.dataPv, QStringLiteral("dd/MM/yyyy"));
    if (pv.contractNumar)
        s += QStringLiteral(" • Contract ") + *pv.contractNumar;
    return s;
}

QString intrebareStergere(const ProcesVerbal &pv)
{
    // The two-argument form of arg fills both places in one pass, so a title that itself contains
    // "%2" is shown literally.
    return QStringLiteral("Sigur doriți să ștergeți PV-ul \"%1\" (%2)?").arg(pv.titlu, pv.numarPv);
}

Formular Formular::din(const std::optional<ProcesVerbal> &pv, const QList<Client> &clienti,
                       const QList<CategorieContract> &categorii, const QList<Contract> &contracte, const QDate &azi)
{
    Formular f;
    f.data = azi;
    f.editat = pv;
    // New minutes start with today's date and the field defaults of Formular; nothing is looked up
    // in the lists.
    if (!pv)
        return f;
    f.numar = pv->numarPv;
    f.titlu = pv->titlu;
    f.valoare = pv->valoareTotala ? zecimalText(*pv->valoareTotala) : QString();
    f.observatii = pv->observatii.value_or(QString());
    f.moneda = pv->moneda;
    f.status = pv->status;
    // A stored date that cannot be read leaves the form on today's date.
    f.data = Duplicare::dataStocata(pv->dataPv).value_or(azi);
    f.luna = pv->perioadaReferintaLuna;
    f.an = pv->perioadaReferintaAn ? QString::number(*pv->perioadaReferintaAn) : QString();
    // The three lookups give none when the list lacks the stored id. For category and contract,
    // salvare uses `editat` to tell that from a choice the user cleared.
    f.client = firstById(clienti, OptInt(pv->clientId));
    f.categorie = firstById(categorii, pv->categorieId);
    f.contract = firstById(contracte, pv->contractId);
    return f;
}

void Formular::alegeCategorie(std::optional<CategorieContract> c)
{
    categorie = std::move(c);
    // An empty `categorie` can mean cleared by the user or not found by din; this flag marks the
    // first, and salvare then drops the stored id.
    categorieSchimbata = true;
}

void Formular::alegeContract(std::optional<Contract> c)
{
    contract = std::move(c);
    // Plays the same part for the contract; assigning `contract` directly would bypass it and a
    // cleared contract would keep its stored id.
    contractSchimbat = true;
}

Formular::Salvare Formular::salvare() const
{
    // Errors are gathered under their field names, so the form can mark several at once; `pv` is
    // set only when there are none.
    Salvare out;
    if (numar.trimmed().isEmpty())
        out.erori.insert(QStringLiteral("numar_pv"), QStringLiteral("Obligatoriu"));
    if (titlu.trimmed().isEmpty())
        out.erori.insert(QStringLiteral("titlu"), QStringLiteral("Obligatoriu"));
    OptReal v;
    // An empty value is allowed and leaves `v` unset, which clears a stored amount; text that is
    // not a number is an error.
    if (!valoare.trimmed().isEmpty()) {
        v = citesteZecimal(valoare);
        if (!v)
            out.erori.insert(QStringLiteral("valoare_totala"), QStringLiteral("Număr invalid (ex: 1500.50)"));
    }
    if (!client || !client->id) {
        out.erori.insert(QStringLiteral("client"), QStringLiteral("Selectați un client"));
        out.mesaj = QStringLiteral("Selectați un client");
    }
    // Must stay ahead of the code below, which dereferences client->id without testing it again.
    if (!out.erori.isEmpty())
        return out;
    // What the form has no control for stays as stored (the preview sets the signature flag).
    ProcesVerbal p = editat.value_or(ProcesVerbal());
    if (!editat)
        p.aplicaSemnatura = false;
    p.clientId = *client->id;
    // A stored category or contract the lists lack stays until the user picks or clears one.
    if (!editat || categorie || categorieSchimbata || !editat->categorieId)
        p.categorieId = categorie ? categorie->id : OptInt();
    // With stored contract 9 absent from the list, `contract` is empty and the flag false, so 9
    // stays. After alegeContract with none the flag is true and the id is cleared.
    if (!editat || contract || contractSchimbat || !editat->contractId)
        p.contractId = contract ? contract->id : OptInt();
    p.numarPv = numar.trimmed();
    p.titlu = titlu.trimmed();
    p.dataPv = data.toString(Qt::ISODate);
    p.perioadaReferintaLuna = luna;
    p.perioadaReferintaAn = citesteAn(an);
    p.valoareTotala = v;
    p.moneda = moneda;
    p.status = status;
    // Emptied remarks are stored as an empty text, not as none, which is why randuriDetalii also
    // tests for an empty one.
    p.observatii = observatii.trimmed();
    out.pv = p;
    return out;
}

} // namespace Contracte::ProceseVerbale
