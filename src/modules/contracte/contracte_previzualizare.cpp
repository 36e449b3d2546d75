/*
 * Describes contracts and letters for the preview, fills their placeholders and builds their PDF
 * pages. descriereContract and descriereAdresa fill a TipPrevizualizare and hand the record's own
 * service calls to dinRecord. Texts are filled in stages: the record's values by pune, the unit's
 * by umpleValori, and whatever remains is turned from {{key}} into [key], the form cheiRamase
 * looks for. Saved content is one JSON array, written by listaDeSalvat and read by
 * citesteContinutSalvat. For the PDF, paginaPdf gathers the description and the edited texts, and
 * genereazaPdf lays them out in one of two arrangements.
 */
#include "modules/contracte/contracte_previzualizare.h"
#include "core/text/safe_file_name.h"

#include "modules/contracte/contracte_docx.h"
#include "documents/pdf/pdf_document.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"

#include <stdexcept>

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

namespace Contracte {

namespace {
// Underscores that take the place of a missing value: 20 for a text, the dotted form for a date, 8
// for a sum.
const QString k20 = QString(20, QLatin1Char('_'));
const QString kData = QStringLiteral("____.____.________");
const QString kSuma = QString(8, QLatin1Char('_'));

// Only an unset text gives the blank; one that is set but empty stays empty.
QString orBlank(const OptText &t, const QString &blank) { return t ? *t : blank; }
} // namespace

void semnatariDouaParti(TipPrevizualizare &t, const QString &prestator, const std::optional<Client> &client)
{
    t.formatDataEcran = QStringLiteral("dd-MM-yyyy");
    t.formatDataPdf = QStringLiteral("dd.MM.yyyy");
    // The order is relied on by position: wordDouaParti reads 0 as the left signature, 1 as the
    // beneficiary and 2 as the function, and paginaPdf puts 0 on the left and all the rest on the
    // right.
    t.semnatari = {{QStringLiteral("prestator"), prestator},
                   {QStringLiteral("beneficiar"), client ? client->denumire : QString()},
                   {QStringLiteral("beneficiar_functie"), QStringLiteral("Director,")}};
}

TipPrevizualizare tipContract(const std::optional<Client> &client)
{
    TipPrevizualizare t;
    t.titluEcran = QStringLiteral("Vizionare contract");
    t.titluDocument = QStringLiteral("Contract prestări servicii informatice");
    t.antetPdf = QStringLiteral("Contract nr. ");
    t.prefixFisier = QStringLiteral("Contract_");
    semnatariDouaParti(t, QStringLiteral("PRESTATORUL DE SERVICII INFORMATICE,"), client);
    return t;
}

std::function<QByteArray(const QList<json::object> &, const QStringList &)> wordDouaParti(QString titlu, QString numar, QString data)
{
    // The texts are captured by value because the function is kept in the description and runs
    // after this call has returned.
    return [titlu, numar, data](const QList<json::object> &items, const QStringList &semnatari) {
        // The Word file carries the signatory texts as edited on the page.
        DocxAntet antet;
        antet.titlu = titlu;
        // value() answers an empty text for a position the list does not have, so a short list of
        // signatories does not fail here.
        antet.semnaturaStanga = semnatari.value(0);
        antet.functieDreapta = semnatari.value(2);
        const QString beneficiar = semnatari.value(1);
        // A beneficiary cleared on the page is passed as none, not as an empty name.
        return DocxGenerator::genereaza(beneficiar.isEmpty() ? std::nullopt : std::optional<QString>(beneficiar), data,
                                        items, numar, antet);
    };
}

TipPrevizualizare descriereContract(ContracteAdminService &admin, const Contract &c, const std::optional<Client> &client)
{
    TipPrevizualizare t = tipContract(client);
    t.numeObiect = QStringLiteral("contractPreviewScreen");
    t.numar = c.numarContract;
    // The registration date comes first and the start date stands in for it, the same choice the
    // list's order makes.
    t.dataIso = c.dataInregistrare ? *c.dataInregistrare : c.dataInceput;
    // The member functions tell dinRecord how to read, save and update this kind of record. The
    // last argument is the change made to the contract itself; a status other than "draft" is left
    // alone.
    dinRecord(t, admin, c, client, &inlocuiestePlaceholdere, &ContracteService::getContractContent,
              &ContracteService::saveContractContent, &ContracteService::updateContract, [](Contract &k) {
                  // A draft becomes active.
                  if (k.status == QStringLiteral("draft"))
                      k.status = QStringLiteral("activ");
              });
    t.avertizareActualizare = QStringLiteral("Conținut salvat, dar starea contractului nu a putut fi actualizată");
    // Needs formatDataEcran, which tipContract has set by now: 2025-03-01 goes into the Word file
    // as 01-03-2025, while the PDF shows 01.03.2025.
    t.word = wordDouaParti(t.titluDocument, c.numarContract, formatData(t.dataIso, t.formatDataEcran));
    return t;
}

QString destinatarAdresa(const Adresa &a, const std::optional<Client> &client)
{
    // A recipient that is set wins even when it is empty; the client's name serves only a letter
    // without one.
    if (a.destinatar)
        return *a.destinatar;
    return client ? client->denumire : QString();
}

TipPrevizualizare descriereAdresa(ContracteAdminService &admin, const Adresa &a, const std::optional<Client> &client)
{
    TipPrevizualizare t;
    t.titluEcran = QStringLiteral("Vizionare adresă");
    t.titluDocument = a.subiect;
    t.prefixFisier = QStringLiteral("Adresa_");
    t.formatDataEcran = t.formatDataPdf = QStringLiteral("dd.MM.yyyy");
    // Position 0 is the signer and 1 the function; the Word function below and the one-signer
    // branch of paginaPdf both read them that way.
    t.semnatari = {{QStringLiteral("semnatar"), QString()}, {QStringLiteral("functie"), QStringLiteral("Director,")}};
    t.tooltipEditare = QStringLiteral("Editează adresa");
    t.numeObiect = QStringLiteral("adresaPreviewScreen");
    // Selects the one-signer page, where the recipient and the letter's number stand above the
    // title.
    t.asezare = AsezarePrevizualizare::UnSemnatar;
    t.pdf.titlu = 16;
    t.pdf.dupaTitlu = 20;
    t.numar = a.numarAdresa;
    t.dataIso = a.dataAdresa;
    t.destinatar = destinatarAdresa(a, client);
    // Only the signature choice: a letter's status is the user's to set.
    dinRecord(t, admin, a, client, &inlocuiestePlaceholdereAdresa, &AdreseService::getAdresaContent,
              &AdreseService::saveAdresaContent, &AdreseService::updateAdresa, [](Adresa &) {});
    t.avertizareActualizare = QStringLiteral("Conținut salvat, dar adresa nu a putut fi actualizată");
    DocxScrisoare docx;
    // The Word file names the client first, as {{client_denumire}} does.
    docx.destinatar = client ? client->denumire : a.destinatar.value_or(QString());
    docx.numar = a.numarAdresa;
    docx.data = formatData(a.dataAdresa, QStringLiteral("dd.MM.yyyy"));
    docx.subiect = a.subiect;
    t.word = [docx, unitate = t.unitate](const QList<json::object> &items, const QStringList &semnatari) {
        // The captured docx is const and shared by all runs, so each run completes a copy with the
        // signatory texts it was given. The heading lines are also worked out at that moment, not
        // when the description is built.
        DocxScrisoare d = docx;
        d.antet = antetUnitate(*unitate);
        d.semnatar = semnatari.value(0);
        d.functie = semnatari.value(1);
        return DocxGenerator::genereazaScrisoare(d, items);
    };
    return t;
}

QString inlocuiestePlaceholdereAdresa(const QString &text, const Adresa &a, const std::optional<Client> &client,
                                      const QMap<QString, QString> &unitate)
{
    QString s = text;
    // The two names fall back in opposite directions. {{client_denumire}} takes the client and
    // then the letter's recipient; {{destinatar}} takes the recipient and then the client. Both
    // end in 20 underscores.
    puneClient(s, client, orBlank(a.destinatar, k20));
    pune(s, "destinatar", a.destinatar ? *a.destinatar : (client ? client->denumire : k20));
    pune(s, "numar_adresa", a.numarAdresa);
    pune(s, "subiect", a.subiect);
    pune(s, "data_adresa", a.dataAdresa.isEmpty() ? QString() : formatData(a.dataAdresa, QStringLiteral("dd.MM.yyyy")));
    // placeholdereRamase has to run last: it rewrites every {{key}} still standing, and
    // umpleValori would not recognise the bracketed form.
    return placeholdereRamase(umpleValori(s, unitate));
}

void pune(QString &s, const char *name, const QString &valoare)
{
    // Replaces each occurrence whatever its letter case, so {{Subiect}} is filled like
    // {{subiect}}.
    s.replace(QStringLiteral("{{%1}}").arg(QLatin1String(name)), valoare, Qt::CaseInsensitive);
}

void puneClient(QString &s, const std::optional<Client> &client, const QString &faraClient)
{
    const QString nine(9, QLatin1Char('_'));
    pune(s, "client_denumire", client ? client->denumire : faraClient);
    pune(s, "client_cif", client ? orBlank(client->cif, nine) : nine);
    pune(s, "client_contact", client ? orBlank(client->numeContact, k20) : k20);
    QStringList adresa;
    if (client) {
        // Empty parts are left out before joining, so "a", "" and "c" give "a, c" with no stray
        // comma. With no part left, the placeholder gets the 20 underscores.
        for (const OptText &p : {client->adresa, client->localitate, client->judet})
            if (p && !p->isEmpty())
                adresa << *p;
    }
    pune(s, "client_adresa", adresa.isEmpty() ? k20 : adresa.join(QStringLiteral(", ")));
}

QString formatData(const QString &iso, const QString &format)
{
    // The day is taken from the first 10 characters as written, with no time zone conversion. A
    // longer text must also read whole as a date and time, with a T or a space between:
    // "2025-03-01 08:30:00" gives 01.03.2025 in dd.MM.yyyy, and "2025-03-01 abc" comes back
    // unchanged.
    QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
    if (!d.isValid()
        || (iso.size() > 10 && !QDateTime::fromString(iso, Qt::ISODate).isValid()
            && !QDateTime::fromString(iso, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid()))
        return iso;
    return d.toString(format);
}

QString placeholdereRamase(const QString &text)
{
    // {{abonat_cif}} becomes [abonat_cif]. Braces around anything but letters, digits and
    // underscores, a space included, are left as they are.
    static const QRegularExpression re(QStringLiteral("\\{\\{([A-Za-z0-9_]+)\\}\\}"));
    QString s = text;
    return s.replace(re, QStringLiteral("[\\1]"));
}

QString inlocuiestePlaceholdere(const QString &text, const Contract &c, const std::optional<Client> &client,
                                const QMap<QString, QString> &unitate)
{
    QString s = text;
    puneClient(s, client, k20);
    pune(s, "numar_contract", c.numarContract);
    pune(s, "data_inregistrare", c.dataInregistrare ? formatData(*c.dataInregistrare, QStringLiteral("dd.MM.yyyy")) : kData);
    pune(s, "titlu_contract", c.titlu);
    // A contract without an object category is described by its title.
    pune(s, "obiect_contract", c.categorieObiect ? *c.categorieObiect : c.titlu);
    // The start date is a plain text, so an empty one leaves nothing in its place; the end date is
    // optional, and an unset one leaves the underscored date.
    pune(s, "data_inceput", c.dataInceput.isEmpty() ? QString() : formatData(c.dataInceput, QStringLiteral("dd.MM.yyyy")));
    pune(s, "data_sfarsit", c.dataSfarsit ? formatData(*c.dataSfarsit, QStringLiteral("dd.MM.yyyy")) : kData);
    // Two decimals with a point: 1234.5 gives "1234.50". A value of 0 is printed as "0.00"; only a
    // missing one gives underscores.
    const QString suma = c.valoareTotala ? QString::number(*c.valoareTotala, 'f', 2) : kSuma;
    pune(s, "valoare_totala", suma);
    pune(s, "valoare_lunara", suma);
    pune(s, "moneda", c.moneda);
    return placeholdereRamase(umpleValori(s, unitate));
}

QMap<QString, QString> valoriUnitate(const QMap<QString, QString> &documente, const json::object &dateUnitate,
                                     const std::optional<Abonat> &abonat)
{
    QMap<QString, QString> m;
    // The first value that is not blank keeps the key, so the order of the calls below sets the
    // priority: the document values, then the unit's data, then the subscriber. A blank value
    // neither enters the map nor blocks a later one.
    auto put = [&m](const QString &key, const QString &v) {
        if (!v.trimmed().isEmpty() && m.value(key).trimmed().isEmpty())
            m.insert(key, v);
    };
    // Keys go in lower case because umpleValori looks them up that way.
    for (auto it = documente.begin(); it != documente.end(); ++it)
        put(it.key().toLower(), it.value());
    // A missing or null member gives an empty text, which put then ignores.
    auto raw = [&dateUnitate](const char *k) {
        const json::value *v = jr::member(dateUnitate, k);
        return v && !v->is_null() ? jr::text(v) : QString();
    };
    // Each pair is a placeholder key and the member of dateUnitate that supplies it.
    const std::pair<const char *, const char *> campuri[] = {{"unitate_denumire", "UNITATEA_PJ"},
                                                             {"unitate_cif", "cif"},
                                                             {"unitate_sirues", "sirues"},
                                                             {"unitate_adresa", "adresa"},
                                                             {"unitate_telefon", "telefon"},
                                                             {"unitate_email", "email"},
                                                             {"unitate_www", "www"},
                                                             {"unitate_isj", "isj_denumire"}};
    for (const auto &[cheie, camp] : campuri)
        put(QString::fromLatin1(cheie), raw(camp));
    if (abonat) {
        const std::pair<const char *, QString> ale[] = {{"denumire", abonat->denumire},
                                                        {"cif", abonat->cif},
                                                        {"adresa", abonat->adresa.value_or(QString())},
                                                        {"telefon", abonat->telefonContact.value_or(QString())},
                                                        {"email", abonat->emailContact.value_or(QString())}};
        // The subscriber's values have their own abonat_ keys and also serve as the last resort
        // for the unitate_ ones. If unitate_cif is already filled, only abonat_cif takes the
        // subscriber's.
        for (const auto &[k, v] : ale) {
            put(QStringLiteral("abonat_") + QLatin1String(k), v);
            put(QStringLiteral("unitate_") + QLatin1String(k), v);
        }
    }
    return m;
}

QStringList antetUnitate(const QMap<QString, QString> &unitate)
{
    // Blank values leave no line, so the heading has from none to three lines, in the order name,
    // address, CIF.
    QStringList out;
    const QString denumire = unitate.value(QStringLiteral("unitate_denumire")).trimmed();
    const QString adresa = unitate.value(QStringLiteral("unitate_adresa")).trimmed();
    const QString cif = unitate.value(QStringLiteral("unitate_cif")).trimmed();
    if (!denumire.isEmpty())
        out << denumire;
    if (!adresa.isEmpty())
        out << adresa;
    if (!cif.isEmpty())
        out << QStringLiteral("CIF: ") + cif;
    return out;
}

QCoro::Task<QMap<QString, QString>> incarcaValoriUnitate(const ContracteAdminService &admin, std::optional<QString> token, QString judet)
{
    // The service goes with its screen, and the screen may go while a
    // request is out: all that is asked of it is asked before the first wait.
    std::optional<Abonat> abonat;
    if (const std::optional<json::object> &a = admin.abonat()) {
        try {
            // A subscriber that cannot be read counts as none, and the other two sources still
            // give their values.
            abonat = Abonat::fromJson(*a);
        } catch (const std::exception &) {
            abonat.reset();
        }
    }
    QMap<QString, QString> documente;
    json::object dateUnitate;
    if (token) {
        // Both calls are made before the first co_await, since admin may no longer exist after it.
        // The tasks are then awaited one after the other.
        auto d = admin.fetchDateUnitatePentruDocumente(*token, judet);
        auto r = admin.fetchDateUnitateRaw(*token, judet);
        // Each answer has its own try, so a failed request empties its own source and the values
        // of the other are still used.
        try {
            documente = co_await std::move(d);
        } catch (const std::exception &) {
            documente.clear();
        }
        try {
            dateUnitate = co_await std::move(r);
        } catch (const std::exception &) {
            dateUnitate.clear();
        }
    }
    co_return valoriUnitate(documente, dateUnitate, abonat);
}

QString umpleValori(const QString &text, const QMap<QString, QString> &valori)
{
    if (valori.isEmpty())
        return text;
    // Fills in one pass, so a placeholder that arrives inside an inserted value is not filled in
    // its turn.
    static const QRegularExpression re(QStringLiteral("\\{\\{([A-Za-z0-9_]+)\\}\\}"));
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const auto v = valori.constFind(m.captured(1).toLower());
        // An unknown key leaves last where it was, so it is copied unchanged with the next
        // stretch. In "a {{x}} b {{y}}" with only y known, the text up to {{y}} is copied whole,
        // {{x}} included.
        if (v == valori.constEnd())
            continue;
        out += text.mid(last, m.capturedStart() - last) + *v;
        last = m.capturedEnd();
    }
    return out + text.mid(last);
}

QStringList cheiRamase(const QList<json::object> &items)
{
    // The name must begin with a letter or an underscore, so a plain "[1]" in the text is not
    // taken for an unfilled field. Only the content is searched, and each key is listed once, in
    // order of first appearance.
    static const QRegularExpression re(QStringLiteral("\\[([A-Za-z_][A-Za-z0-9_]*)\\]"));
    QStringList out;
    for (const json::object &o : items) {
        auto it = re.globalMatch(jr::text(o, "continut"));
        while (it.hasNext()) {
            const QString k = it.next().captured(1);
            if (!out.contains(k))
                out << k;
        }
    }
    return out;
}

QString intrebareCheiRamase(const QStringList &chei)
{
    return QStringLiteral("Documentul are câmpuri necompletate: %1.\nContinuați?").arg(chei.join(QStringLiteral(", ")));
}

QList<json::object> continutDinModule(const QList<json::object> &module, const std::function<QString(const QString &)> &umple)
{
    QList<json::object> out;
    for (const json::object &m : module) {
        json::object item;
        item["titlu"] = jr::toJson(jr::text(m, "titlu"));
        // Only the content has its placeholders filled; the title is taken over as stored.
        item["continut"] = jr::toJson(umple(jr::text(m, "continut")));
        // An item that already names its module keeps that modul_id; otherwise its own id becomes
        // the modul_id. With neither, a null is written, so the key is present in each item.
        const json::value *id = jr::member(m, "modul_id");
        if (!id || id->is_null())
            id = jr::member(m, "id");
        item["modul_id"] = id ? *id : json::value(nullptr);
        out << item;
    }
    return out;
}

std::optional<ContinutSalvat> citesteContinutSalvat(const json::array &a)
{
    if (a.empty())
        return std::nullopt;
    ContinutSalvat s;
    for (const json::value &v : a) {
        // One element that is not an object makes the whole array unreadable, so a partial
        // document is never returned. An empty array also counts as no saved content.
        if (!v.is_object())
            return std::nullopt;
        const json::object &o = v.get_object();
        // The first entry marked _semnatari holds the signatories, wherever it stands in the
        // array. The test on s.semnatari makes a second such entry an ordinary item.
        if (!s.semnatari && jr::isTrue(jr::member(o, "_semnatari")))
            s.semnatari = o;
        else
            s.items << o;
    }
    return s;
}

json::object intrareSemnatari(const QList<std::pair<QString, QString>> &texte, bool semnatura, bool stampila)
{
    json::object o;
    o["_semnatari"] = true;
    for (const auto &[k, v] : texte)
        o[k.toStdString()] = jr::toJson(v);
    // The two choices are written after the texts, so they win over a text stored under the same
    // key.
    o["aplica_semnatura"] = semnatura;
    o["aplica_stampila"] = stampila;
    return o;
}

json::array listaDeSalvat(const QList<json::object> &items, const json::object &semnatari)
{
    json::array a;
    for (const json::object &o : items)
        a.push_back(o);
    // The signatories' entry is added even when there are no items, so such a list reads back as
    // saved content without items and not as none.
    a.push_back(semnatari);
    return a;
}

QString numeFisier(const QString &prefix, const QString &numar, const QString &ext)
{
    // Only the number goes through SafeFileName::part; prefix and extension are joined as given.
    return prefix + SafeFileName::part(numar, u"_-. ") + ext;
}

// The order is descending: a negative result means that a goes first because it is the larger.
// "10" against "9" gives -1, and "007" against "7" gives 0, as both read as the whole number 7.
int compareNumar(const QString &a, const QString &b)
{
    bool okA = false, okB = false;
    const qint64 x = a.trimmed().toLongLong(&okA, 10);
    const qint64 y = b.trimmed().toLongLong(&okB, 10);
    if (okA && okB)
        return x == y ? 0 : (x > y ? -1 : 1);
    // Otherwise the runs of digits compare by their value and the rest as
    // text, so "CANT 105" comes before "CANT 99" and "12/2026" before "9/2026".
    auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const QString p = a.trimmed(), q = b.trimmed();
    qsizetype i = 0, j = 0;
    while (i < p.size() && j < q.size()) {
        if (digit(p[i]) && digit(q[j])) {
            qsizetype ie = i, je = j;
            while (ie < p.size() && digit(p[ie]))
                ++ie;
            while (je < q.size() && digit(q[je]))
                ++je;
            // The runs stay texts, so a number with more digits than qint64 holds still compares
            // correctly.
            QStringView u = QStringView(p).sliced(i, ie - i), v = QStringView(q).sliced(j, je - j);
            // Leading zeros are dropped down to the last digit, so "000" compares as "0".
            while (u.size() > 1 && u.front() == u'0')
                u = u.sliced(1);
            while (v.size() > 1 && v.front() == u'0')
                v = v.sliced(1);
            // Without leading zeros the longer run is the larger number, and at equal length text
            // order is number order. For "CANT 105" and "CANT 99" the lengths 3 and 2 decide.
            if (u.size() != v.size())
                return u.size() > v.size() ? -1 : 1;
            if (const int c = u.compare(v); c != 0)
                return c > 0 ? -1 : 1;
            // Each side moves past its own run, as equal numbers such as 07 and 7 differ in
            // length.
            i = ie;
            j = je;
            continue;
        }
        if (p[i] != q[j])
            return p[i] > q[j] ? -1 : 1;
        ++i;
        ++j;
    }
    // One text ran out while the other goes on: the longer one goes first, so "12/2026" comes
    // before "12".
    if ((i < p.size()) != (j < q.size()))
        return i < p.size() ? -1 : 1;
    // Reached when the texts differ at most in leading zeros or outer spaces. Comparing them raw
    // still gives a fixed order: "A 7" goes before "A 07".
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c == 0 ? 0 : (c > 0 ? -1 : 1);
}

void sorteazaAdrese(QList<Adresa> &adrese)
{
    std::stable_sort(adrese.begin(), adrese.end(), [](const Adresa &a, const Adresa &b) {
        if (a.dataAdresa != b.dataAdresa) {
            // Letters without a date go after all the dated ones. The rest run newest first, and
            // equal dates go by number, descending.
            if (a.dataAdresa.isEmpty() || b.dataAdresa.isEmpty())
                return b.dataAdresa.isEmpty();
            return a.dataAdresa > b.dataAdresa;
        }
        return compareNumar(a.numarAdresa, b.numarAdresa) < 0;
    });
}

PaginaPdf paginaPdf(const TipPrevizualizare &tip, const QList<json::object> &items, const QStringList &semnatari,
                    const QImage &semnatura, const QImage &stampila)
{
    PaginaPdf p;
    p.asezare = tip.asezare;
    p.spatii = tip.pdf;
    p.titlu = tip.titluDocument;
    p.dreaptaTitlu = tip.dreaptaTitlu;
    const QString data = formatData(tip.dataIso, tip.formatDataPdf);
    // Filled for both arrangements, but only douaParti prints it; the one-signer page splits
    // number and date into linieNr and linieDin.
    p.linieNumar = tip.prefixNumar + tip.numar + QStringLiteral(" din ") + data;
    if (!tip.antetPdf.isEmpty())
        p.antet = tip.antetPdf + tip.numar;
    for (const json::object &o : items)
        p.items.append({jr::text(o, "titlu"), jr::text(o, "continut")});
    if (tip.asezare == AsezarePrevizualizare::UnSemnatar) {
        p.destinatar = tip.destinatar;
        p.linieNr = QStringLiteral("Nr. ") + tip.numar;
        p.linieDin = QStringLiteral("din ") + data;
        p.semnatar = semnatari.value(0);
        p.functie = semnatari.value(1);
    } else {
        p.stangaTitlu = semnatari.value(0);
        // Everything after the first signatory goes to the right column, in order: for a contract,
        // the beneficiary and then the function.
        p.dreaptaTexte = semnatari.mid(1);
    }
    p.semnatura = semnatura;
    p.stampila = stampila;
    return p;
}

namespace {
// The stamp and signature box, or the empty space in its place.
pdf::BlockPtr semnaturaBox(const PaginaPdf &p)
{
    using namespace pdf;
    // With no image the space shrinks from 85 to 40, still leaving room to sign by hand.
    if (p.semnatura.isNull() && p.stampila.isNull())
        return spacer(40);
    auto box = std::make_shared<Layer>();
    box->height = 85;
    auto img = [](const QImage &i, qreal w, qreal h) {
        auto b = std::make_shared<Image>();
        b->image = i;
        b->width = w;
        b->height = h;
        b->fit = true;
        return BlockPtr(b);
    };
    if (!p.stampila.isNull())
        box->items.push_back({img(p.stampila, 85, 85), 0, 0, std::nullopt, std::nullopt, 85});
    // The offsets 30 and 18 lay the 100 by 50 signature partly over the 85 by 85 stamp; 30 + 100
    // stays within the row's width of 170.
    if (!p.semnatura.isNull())
        box->items.push_back({img(p.semnatura, 100, 50), 30, 18, std::nullopt, std::nullopt, 100});
    return row({{box, 0, 170}});
}

pdf::BlockPtr linieSemnatura(pdf::Spread spread)
{
    using namespace pdf;
    // Wrapped in a row because a rule gets its fixed width of 150 and its side from the row.
    return row({{rule(0.5, QColor(0, 0, 0)), 0, 150}}, spread);
}

pdf::BlockPtr textSpatiat(const QString &t, pdf::Align a = pdf::Align::Left)
{
    auto para = pdf::text(t, pdf::style(10), a);
    para->lineSpacing = 1.0 + 4.0 / 12.0; // about 4 points between lines of 10 pt
    return para;
}

void itemsPdf(const PaginaPdf &p, std::vector<pdf::BlockPtr> &body)
{
    using namespace pdf;
    for (const auto &[titlu, continut] : p.items) {
        auto t = text(titlu, style(11, true));
        // Ties the title to the block after it, so that a page does not end right on a title.
        t->keepWithNext = true;
        body.push_back(t);
        body.push_back(spacer(p.spatii.dupaTitluItem));
        body.push_back(textSpatiat(continut));
        body.push_back(spacer(p.spatii.dupaItem));
    }
}

void douaParti(const PaginaPdf &p, std::vector<pdf::BlockPtr> &body)
{
    using namespace pdf;
    const SpatiiPdf &sp = p.spatii;
    body.push_back(text(p.titlu, style(sp.titlu, true), Align::Center));
    body.push_back(spacer(sp.dupaTitlu));
    body.push_back(text(p.linieNumar, style(sp.numar, true), Align::Center));
    body.push_back(spacer(sp.dupaNumar));
    itemsPdf(p, body);
    body.push_back(spacer(sp.inainteDeSeparator));
    body.push_back(rule(0.5, QColor(0, 0, 0)));
    body.push_back(spacer(sp.dupaSeparator));
    // The stamp and signature images appear in the left column only; the right one has its texts,
    // a space and a line.
    std::vector<BlockPtr> stanga{text(p.stangaTitlu, style(10, true)), spacer(sp.dupaTitluStanga), semnaturaBox(p),
                                 linieSemnatura(Spread::Start)};
    std::vector<BlockPtr> dreapta{text(p.dreaptaTitlu, style(10, true), Align::Right), spacer(sp.dupaTitluDreapta)};
    for (const QString &t : p.dreaptaTexte)
        dreapta.push_back(textSpatiat(t, Align::Right));
    dreapta.push_back(spacer(sp.inainteDeLinieDreapta));
    dreapta.push_back(linieSemnatura(Spread::End));
    // Both columns have weight 1 and no fixed width, so they share the page equally.
    auto semn = row({{stack(stanga), 1, 0}, {stack(dreapta), 1, 0}});
    // The signatures move to the next page as a whole instead of being split between two.
    semn->keepTogether = true;
    body.push_back(semn);
}

void unSemnatar(const PaginaPdf &p, std::vector<pdf::BlockPtr> &body)
{
    using namespace pdf;
    const SpatiiPdf &sp = p.spatii;
    auto stanga = text(QStringLiteral("Destinatar:\n") + p.destinatar, style(10));
    auto dreapta = stack({text(p.linieNr, style(10, true), Align::Right), text(p.linieDin, style(10), Align::Right)});
    body.push_back(row({{stanga, 1, 0}, {dreapta, 1, 0}}, Spread::Start, VAlign::Middle));
    // dupaTitlu is used on both sides of the title here, so the 20 set by descriereAdresa spaces
    // it above and below.
    body.push_back(spacer(sp.dupaTitlu));
    body.push_back(text(p.titlu, style(sp.titlu, true), Align::Center));
    body.push_back(spacer(sp.dupaTitlu));
    itemsPdf(p, body);
    body.push_back(spacer(sp.inainteDeSeparator));
    // The signer's block at the right margin, its lines centred.
    auto centrat = [](BlockPtr b) { return row({{std::move(b), 0, 170}}, Spread::Center); };
    // From top to bottom: the function, the images or their empty space, the line, and the
    // signer's name under it. The 170 wide box is centred in a block of 200, which leaves 15 on
    // each side.
    auto bloc = stack({text(p.functie, style(10, true), Align::Center), spacer(4), centrat(semnaturaBox(p)),
                       row({{rule(0.5, QColor(0, 0, 0)), 0, 150}}, Spread::Center), spacer(2),
                       textSpatiat(p.semnatar, Align::Center)});
    auto semn = row({{bloc, 0, 200}}, Spread::End);
    semn->keepTogether = true;
    body.push_back(semn);
}
} // namespace

QByteArray genereazaPdf(const PaginaPdf &p, int *pagini)
{
    using namespace pdf;
    Document doc;
    doc.title = p.titlu;
    PageSetup page = PageSetup::a4Portrait(p.spatii.margineLaterala);
    // The side margin was given to a4Portrait; top and bottom are then set from their own value.
    page.margins.setTop(p.spatii.margineVerticala);
    page.margins.setBottom(p.spatii.margineVerticala);
    Section &s = doc.addSection(page);
    s.noHeaderOnFirstPage = true;
    // A letter's description sets no antetPdf, so its pages have no header. A contract's pages
    // repeat its number from the second page on, the first being excluded above.
    if (!p.antet.isEmpty()) {
        const BlockPtr h = stack({text(p.antet, style(9), Align::Right), spacer(10)});
        s.header = samePage(h);
    }
    // Called with the page and the page count, so the text can say "Pagina 2 din 3".
    s.footer = [](int page, int count) -> BlockPtr {
        return stack({spacer(10), text(QStringLiteral("Pagina %1 din %2").arg(page).arg(count), style(9), Align::Right)});
    };
    if (p.asezare == AsezarePrevizualizare::UnSemnatar)
        unSemnatar(p, s.body);
    else
        douaParti(p, s.body);
    LayoutSummary sum;
    QByteArray bytes = doc.toPdf(&sum);
    // The count is filled in by toPdf, so it can be read only after that call; a caller that does
    // not need it passes null.
    if (pagini)
        *pagini = sum.pageCount;
    return bytes;
}

} // namespace Contracte
