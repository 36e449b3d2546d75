#include "modules/contracte/contracte_previzualizare.h"

#include "documents/pdf/pdf_document.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

namespace Contracte {

namespace {
const QString k20 = QString(20, QLatin1Char('_'));
const QString kData = QStringLiteral("____.____.________");
const QString kSuma = QString(8, QLatin1Char('_'));

QString orBlank(const OptText &t, const QString &blank)
{
    return t ? *t : blank;
}
} // namespace

TipPrevizualizare tipContract(const std::optional<Client> &client)
{
    TipPrevizualizare t;
    t.titluEcran = QStringLiteral("Vizionare contract");
    t.titluDocument = QStringLiteral("Contract prestări servicii informatice");
    t.antetPdf = QStringLiteral("Contract nr. ");
    t.prefixFisier = QStringLiteral("Contract_");
    t.formatDataEcran = QStringLiteral("dd-MM-yyyy");
    t.formatDataPdf = QStringLiteral("dd.MM.yyyy");
    t.semnatari = {{QStringLiteral("prestator"), QStringLiteral("PRESTATORUL DE SERVICII INFORMATICE,")},
                   {QStringLiteral("beneficiar"), client ? client->denumire : QString()},
                   {QStringLiteral("beneficiar_functie"), QStringLiteral("Director,")}};
    return t;
}

QString formatData(const QString &iso, const QString &format)
{
    QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
    if (!d.isValid() || (iso.size() > 10 && !QDateTime::fromString(iso, Qt::ISODate).isValid()
                         && !QDateTime::fromString(iso, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid()))
        return iso;
    return d.toString(format);
}

QString placeholdereRamase(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("\\{\\{([A-Za-z0-9_]+)\\}\\}"));
    QString s = text;
    return s.replace(re, QStringLiteral("[\\1]"));
}

QString inlocuiestePlaceholdere(const QString &text, const Contract &c, const std::optional<Client> &client)
{
    QString s = text;
    auto put = [&s](const char *name, const QString &v) {
        s.replace(QStringLiteral("{{%1}}").arg(QLatin1String(name)), v);
    };
    put("client_denumire", client ? client->denumire : k20);
    put("client_cif", client ? orBlank(client->cif, QString(9, QLatin1Char('_'))) : QString(9, QLatin1Char('_')));
    put("client_contact", client ? orBlank(client->numeContact, k20) : k20);
    QStringList adresa;
    if (client) {
        for (const OptText &p : {client->adresa, client->localitate, client->judet})
            if (p && !p->isEmpty())
                adresa << *p;
    }
    put("client_adresa", adresa.isEmpty() ? k20 : adresa.join(QStringLiteral(", ")));
    put("numar_contract", c.numarContract);
    put("data_inregistrare", c.dataInregistrare ? formatData(*c.dataInregistrare, QStringLiteral("dd.MM.yyyy")) : kData);
    put("titlu_contract", c.titlu);
    put("obiect_contract", c.categorieObiect ? *c.categorieObiect : c.titlu);
    put("data_inceput", c.dataInceput.isEmpty() ? QString() : formatData(c.dataInceput, QStringLiteral("dd.MM.yyyy")));
    put("data_sfarsit", c.dataSfarsit ? formatData(*c.dataSfarsit, QStringLiteral("dd.MM.yyyy")) : kData);
    const QString suma = c.valoareTotala ? QString::number(*c.valoareTotala, 'f', 2) : kSuma;
    put("valoare_totala", suma);
    put("valoare_lunara", suma);
    put("moneda", c.moneda);
    return placeholdereRamase(s);
}

QList<json::object> continutDinModule(const QList<json::object> &module, const std::function<QString(const QString &)> &umple)
{
    QList<json::object> out;
    for (const json::object &m : module) {
        json::object item;
        item["titlu"] = jr::toJson(jr::text(m, "titlu"));
        item["continut"] = jr::toJson(umple(jr::text(m, "continut")));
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
        if (!v.is_object())
            return std::nullopt;
        const json::object &o = v.get_object();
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
    o["aplica_semnatura"] = semnatura;
    o["aplica_stampila"] = stampila;
    return o;
}

json::array listaDeSalvat(const QList<json::object> &items, const json::object &semnatari)
{
    json::array a;
    for (const json::object &o : items)
        a.push_back(o);
    a.push_back(semnatari);
    return a;
}

QString numeFisier(const QString &prefix, const QString &numar, const QString &ext)
{
    QString n = numar;
    return prefix + n.replace(QLatin1Char('/'), QLatin1Char('_')) + ext;
}

int compareNumar(const QString &a, const QString &b)
{
    bool okA = false, okB = false;
    const qint64 x = a.trimmed().toLongLong(&okA, 10);
    const qint64 y = b.trimmed().toLongLong(&okB, 10);
    if (okA && okB)
        return x == y ? 0 : (x > y ? -1 : 1);
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c == 0 ? 0 : (c > 0 ? -1 : 1);
}

void sorteazaAdrese(QList<Adresa> &adrese)
{
    std::stable_sort(adrese.begin(), adrese.end(), [](const Adresa &a, const Adresa &b) {
        if (a.dataAdresa != b.dataAdresa) {
            if (a.dataAdresa.isEmpty() || b.dataAdresa.isEmpty())
                return b.dataAdresa.isEmpty();
            return a.dataAdresa > b.dataAdresa;
        }
        return compareNumar(a.numarAdresa, b.numarAdresa) < 0;
    });
}

QByteArray genereazaPdf(const PaginaPdf &p, int *pagini)
{
    using namespace pdf;
    Document doc;
    doc.title = p.titlu;
    Section &s = doc.addSection(PageSetup::a4Portrait(50));
    s.noHeaderOnFirstPage = true;
    if (!p.antet.isEmpty()) {
        const BlockPtr h = stack({text(p.antet, style(9), Align::Right), spacer(10)});
        s.header = samePage(h);
    }
    s.footer = [](int page, int count) -> BlockPtr {
        return stack({spacer(10), text(QStringLiteral("Pagina %1 din %2").arg(page).arg(count), style(9), Align::Right)});
    };
    s.body.push_back(text(p.titlu, style(18, true), Align::Center));
    s.body.push_back(spacer(6));
    s.body.push_back(text(p.linieNumar, style(13, true), Align::Center));
    s.body.push_back(spacer(20));
    for (const auto &[titlu, continut] : p.items) {
        auto t = text(titlu, style(11, true));
        t->keepWithNext = true;
        s.body.push_back(t);
        s.body.push_back(spacer(4));
        auto c = text(continut, style(10));
        c->lineSpacing = 1.0 + 4.0 / 12.0; // about 4 points between lines of 10 pt
        s.body.push_back(c);
        s.body.push_back(spacer(14));
    }
    s.body.push_back(spacer(30));
    s.body.push_back(rule(0.5, QColor(0, 0, 0)));
    s.body.push_back(spacer(16));

    auto linie = [](Align a) {
        auto bar = row({{rule(0.5, QColor(0, 0, 0)), 0, 150}},
                       a == Align::Right ? Spread::End : Spread::Start);
        return BlockPtr(bar);
    };
    std::vector<BlockPtr> stanga{text(p.stangaTitlu, style(10, true)), spacer(4)};
    if (!p.semnatura.isNull() || !p.stampila.isNull()) {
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
        if (!p.semnatura.isNull())
            box->items.push_back({img(p.semnatura, 100, 50), 30, 18, std::nullopt, std::nullopt, 100});
        stanga.push_back(row({{box, 0, 170}}));
    } else {
        stanga.push_back(spacer(40));
    }
    stanga.push_back(linie(Align::Left));
    std::vector<BlockPtr> dreapta{text(p.dreaptaTitlu, style(10, true), Align::Right), spacer(4)};
    for (const QString &t : p.dreaptaTexte) {
        auto para = text(t, style(10), Align::Right);
        para->lineSpacing = 1.0 + 4.0 / 12.0;
        dreapta.push_back(para);
    }
    dreapta.push_back(spacer(16));
    dreapta.push_back(linie(Align::Right));
    auto semn = row({{stack(stanga), 1, 0}, {stack(dreapta), 1, 0}});
    semn->keepTogether = true;
    s.body.push_back(semn);

    LayoutSummary sum;
    QByteArray bytes = doc.toPdf(&sum);
    if (pagini)
        *pagini = sum.pageCount;
    return bytes;
}

} // namespace Contracte
