/*
 * Prepares and carries out the copy of a contract. First propune reads the source's dates and
 * fills in the number, dates and titles for the dialog; the confirmed Alegere then goes to
 * executa, which builds the new record with contractNou and hands three server calls to copiaza.
 * That coroutine adds the copy, reads the source's modules and writes them onto the copy, in this
 * order, because the write needs the new id. Once the add has succeeded nothing is rolled back, so
 * later failures become warnings.
 */
#include "modules/contracte/contracte_duplicare.h"

#include "modules/contracte/contracte_atasamente.h"
#include "core/json/json_fields.h"
#include "modules/contracte/contracte_texte.h"

#include <QRegularExpression>
#include <QSet>

namespace Contracte::Duplicare {

QString numarSugerat(const QString &numar)
{
    // The lazy prefix leaves the entire final run of digits to the second group; a greedy one
    // would leave it only the last digit. "A-2024/015" splits into "A-2024/" and "015", which
    // becomes 16 and is padded back to "016".
    static const QRegularExpression re(QStringLiteral("^(.*?)(\\d+)$"));
    const auto m = re.match(numar);
    if (m.hasMatch()) {
        const QString digits = m.captured(2);
        bool ok = false;
        const qint64 n = digits.toLongLong(&ok, 10);
        // The largest 64-bit value is excluded because adding one would overflow; longer digit
        // runs already fail in toLongLong. Both end in the "-copie" form.
        if (ok && n < std::numeric_limits<qint64>::max())
            return m.captured(1) + QStringLiteral("%1").arg(n + 1, int(digits.size()), 10, QChar(u'0'));
    }
    return numar + QStringLiteral("-copie");
}

QString numarLiber(const QString &numar, const QStringList &folosite)
{
    QSet<QString> luate;
    for (const QString &n : folosite)
        luate.insert(n.trimmed());
    // Each round yields a number not tried before, so with n used numbers at most n candidates can
    // be taken and the bound is enough to reach a free one. Copying "7" when "8" and "9" are used
    // gives "10".
    QString s = numarSugerat(numar);
    // Bounded: a list can hold only so many numbers in a row.
    for (qsizetype i = 0; i <= folosite.size() && luate.contains(s.trimmed()); ++i)
        s = numarSugerat(s);
    return s;
}

QDate lunaUrmatoare(const QDate &d)
{
    const QDate n = d.addMonths(1);
    // addMonths already shortens a day the next month lacks, but it would turn 28 February into 28
    // March; this step moves a month's last day to the next month's last day. An invalid date
    // skips it and comes back invalid.
    if (d.isValid() && d.day() == d.daysInMonth())
        return QDate(n.year(), n.month(), n.daysInMonth());
    return n;
}

QString titluMutat(const QString &titlu, const QDate &dinLuna, const QDate &inLuna)
{
    const QString din = numeLuna(dinLuna.month());
    const QString in = numeLuna(inLuna.month());
    if (din.isEmpty() || in.isEmpty())
        return titlu;
    // The lookarounds accept the month only as a whole word, so a name inside a longer word is
    // left alone. The optional second group takes the year only if it is the source's own and no
    // digit follows; any other year stays in the title while the month still changes.
    const QRegularExpression re(QStringLiteral("(?<![\\p{L}\\p{N}])(%1)(?![\\p{L}\\p{N}])(\\s+%2(?!\\d))?")
                                    .arg(QRegularExpression::escape(din))
                                    .arg(dinLuna.year()),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(titlu);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString gasit = m.captured(1);
        QString nou = in;
        // Mixed case falls through to the spelling numeLuna gives.
        if (gasit == gasit.toLower())
            nou = in.toLower();
        else if (gasit == gasit.toUpper())
            nou = in.toUpper();
        // Cutting four characters removes the year and keeps the blanks before it, so this relies
        // on four-digit years. Moving from December 2025 to January 2026 turns "decembrie 2025"
        // into "ianuarie 2026".
        if (m.capturedLength(2) > 0)
            nou += m.captured(2).left(m.captured(2).size() - 4) + QString::number(inLuna.year());
        out += titlu.mid(last, m.capturedStart() - last) + nou;
        last = m.capturedEnd();
    }
    return out + titlu.mid(last);
}

bool esteLunar(const Contract &c) { return c.tipPeriodicitate == QLatin1String("lunar"); }

std::optional<QDate> dataStocata(const QString &text)
{
    const QDate d = QDate::fromString(text.trimmed(), Qt::ISODate);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString titluDialog(bool lunar, const QDate &inceput)
{
    if (!lunar)
        return QStringLiteral("Duplică contract");
    return QStringLiteral("Duplică contract pe %1 %2").arg(numeLuna(inceput.month())).arg(inceput.year());
}

std::optional<Propunere> propune(const Contract &sursa, const QDateTime &acum, const QStringList &folosite)
{
    const std::optional<QDate> inceput = dataStocata(sursa.dataInceput);
    if (!inceput)
        return std::nullopt;
    std::optional<QDate> sfarsit;
    // A blank end counts as no end; only a non-blank one that does not parse cancels the proposal.
    if (sursa.dataSfarsit && !sursa.dataSfarsit->trimmed().isEmpty()) {
        sfarsit = dataStocata(*sursa.dataSfarsit);
        if (!sfarsit)
            return std::nullopt;
    }
    Propunere p;
    p.lunar = esteLunar(sursa);
    p.numar = numarLiber(sursa.numarContract, folosite);
    p.inregistrare = acum.date();
    // Only a monthly copy is shifted; any other starts today and keeps the source's end date as it
    // is.
    p.inceput = p.lunar ? lunaUrmatoare(*inceput) : acum.date();
    if (sfarsit)
        p.sfarsit = p.lunar ? lunaUrmatoare(*sfarsit) : *sfarsit;
    p.titlu = titluDialog(p.lunar, p.inceput);
    // Needs p.inceput, so it must follow the date step above.
    p.titluContract = p.lunar ? titluMutat(sursa.titlu, *inceput, p.inceput) : sursa.titlu;
    return p;
}

// Starts from a fresh record, not from a copy of the source, so a field not assigned here or in
// ciornaDin keeps its default. A new field of Contract that copies should inherit has to be added
// explicitly.
Contract contractNou(const Contract &sursa, const Alegere &a)
{
    Contract c = ciornaDin(sursa);
    c.numarContract = a.numar.trimmed();
    c.titlu = a.titlu ? a.titlu->trimmed() : sursa.titlu;
    c.dataInregistrare = a.inregistrare.toString(Qt::ISODate);
    c.dataInceput = a.inceput.toString(Qt::ISODate);
    if (a.sfarsit)
        c.dataSfarsit = a.sfarsit->toString(Qt::ISODate);
    c.tipPeriodicitate = sursa.tipPeriodicitate;
    c.regenerareAutomata = sursa.regenerareAutomata;
    // The regeneration month and year follow the chosen start, not the source's values, so they
    // agree with a date changed in the dialog.
    c.lunaRegenerare = a.inceput.month();
    c.anRegenerare = a.inceput.year();
    c.valoareTotala = sursa.valoareTotala;
    c.moneda = sursa.moneda;
    return c;
}

// No value means a refused reply, an empty list a source without modules; copiaza warns only about
// the first. Entries without a readable id are skipped.
std::optional<QList<ModulAtasat>> moduleCopiate(const json::object &reply)
{
    const std::optional<ListaAtasamente> l = ListaAtasamente::dinRaspuns(reply);
    if (!l)
        return std::nullopt;
    QList<ModulAtasat> out;
    for (const json::object &item : l->items()) {
        if (const auto id = ListaAtasamente::idModul(item))
            out.append(ModulAtasat{*id, ListaAtasamente::ordine(item)});
    }
    return out;
}

std::optional<qint64> idNou(const json::object &addReply)
{
    if (const auto id = jr::wholeOpt(jr::member(addReply.if_contains("data"), "id")))
        return id;
    return jr::wholeOpt(addReply.if_contains("id"));
}

namespace {
QString mesajDin(const json::object &reply) { return jr::text(reply.if_contains("message")).trimmed(); }
} // namespace

// Takes `c` by value so that its callables and texts live in the coroutine's frame across every
// suspension.
QCoro::Task<Rezultat> copiaza(CopieDocument c, std::function<bool()> continua)
{
    // An empty `continua` counts as permission to go on.
    auto gone = [&continua] { return continua && !continua(); };
    auto add = c.adauga();
    const json::object reply = co_await std::move(add);
    if (gone())
        co_return Rezultat{};
    if (!jr::isTrue(reply.if_contains("success"))) {
        const QString m = mesajDin(reply);
        co_return Rezultat{Rezultat::Nivel::eroare, m.isEmpty() ? QStringLiteral("Eroare la duplicare") : m, false};
    }
    // The copy exists from here on: whatever follows is a partial success.
    QString lipsa;
    // Starts as an empty list, not as no value: when there is no citesteModule the write is
    // skipped and the outcome is a plain success.
    std::optional<QList<ModulAtasat>> module = QList<ModulAtasat>();
    if (c.citesteModule) {
        auto read = c.citesteModule();
        const json::object got = co_await std::move(read);
        if (gone())
            co_return Rezultat{};
        module = moduleCopiate(got);
        if (!module) {
            const QString m = mesajDin(got);
            lipsa = QStringLiteral("modulele sursei nu au putut fi citite")
                    + (m.isEmpty() ? QString() : QStringLiteral(" (") + m + u')');
        }
    }
    const std::optional<qint64> id = idNou(reply);
    if (module && !module->isEmpty()) {
        // A missing id matters only here, as a copy without modules to attach does not need one.
        if (!id) {
            lipsa = QStringLiteral("serverul nu a trimis numărul de înregistrare al copiei");
        } else {
            // No request follows this one, so `continua` is not asked after it.
            auto set = c.scrieModule(*id, *module);
            const json::object wrote = co_await std::move(set);
            if (!jr::isTrue(wrote.if_contains("success"))) {
                const QString m = mesajDin(wrote);
                lipsa = m.isEmpty() ? QStringLiteral("serverul a refuzat lista de module") : m;
            }
        }
    }
    // The reason reads as one sentence whatever the server ended it with.
    while (lipsa.endsWith(u'.'))
        lipsa.chop(1);
    // A non-empty `lipsa` is the sole mark of a partial success, so each failure after the add
    // must leave a text in it.
    if (!lipsa.isEmpty())
        co_return Rezultat{Rezultat::Nivel::avertisment,
                           c.mesajSucces + QStringLiteral(", dar fără module: ") + lipsa
                               + QStringLiteral(". Atașați-le din ") + c.undeSeAtaseaza + u'.',
                           true};
    co_return Rezultat{Rezultat::Nivel::succes, c.mesajSucces, true};
}

QCoro::Task<Rezultat> executa(const ContracteService &svc, Contract sursa, Alegere alegere, std::function<bool()> continua)
{
    const QString luna = QStringLiteral("%1 %2").arg(numeLuna(alegere.inceput.month())).arg(alegere.inceput.year());
    CopieDocument c;
    const Contract nou = contractNou(sursa, alegere);
    // The callables capture the service and their data by value, so they do not depend on the
    // caller's reference while a request is pending.
    c.adauga = [svc, nou] { return svc.addContract(nou); };
    // A source without an id leaves citesteModule empty, and copiaza then neither reads nor writes
    // modules.
    if (sursa.id) {
        const qint64 id = *sursa.id;
        c.citesteModule = [svc, id] { return svc.getContractModule(id); };
    }
    c.scrieModule = [svc](qint64 id, QList<ModulAtasat> l) { return svc.setContractModule(id, std::move(l)); };
    c.mesajSucces = QStringLiteral("Contract duplicat pentru ") + luna;
    c.undeSeAtaseaza = QStringLiteral("detaliile contractului");
    auto t = copiaza(std::move(c), std::move(continua));
    co_return co_await std::move(t);
}

} // namespace Contracte::Duplicare
