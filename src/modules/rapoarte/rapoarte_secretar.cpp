// The report hub's catalogue and rules, as data and pure functions.
#include "modules/rapoarte/rapoarte_secretar.h"
#include "core/text/safe_file_name.h"

#include "core/json/json_read.h"
#include "core/net/server_text.h"
#include "platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace Rapoarte {

// The ids are what Raport::grup holds in catalog(), so the two must change together; "corigente"
// is also compared by name in selecteaza and cerere. The list is built on the first call and lives
// until the program ends.
const QList<Grup> &grupuri()
{
    static const QList<Grup> g{
        {QStringLiteral("final"), QStringLiteral("După catalogul final (sfârșit de an)"),
         QStringLiteral("Au date complete DUPĂ încheierea mediilor / generarea catalogului oficial PDF (la finalul anului "
                        "școlar). În timpul anului, mediile pot fi incomplete.")},
        {QStringLiteral("anual"), QStringLiteral("În timpul anului școlar (oricând)"),
         QStringLiteral("Se pot genera oricând. Aici vom adăuga noi rapoarte pe parcurs.")},
        {QStringLiteral("corigente"), QStringLiteral("Examen de corigență"),
         QStringLiteral("Documente pentru examenul de corigență (OMEC 4634/2024): catalog, proces-verbal, machetă goală. "
                        "Lista de corigenți (doar 1–2 corigențe) se ia din catalogul online dacă unitatea folosește "
                        "catalog VELATRO.")},
    };
    return g;
}

// The first entry has a second role: raport() returns it for an unknown id, so moving another
// report to the front changes that fallback.
const QList<Raport> &catalog()
{
    // Fills only the five texts. The flags that some reports need are set on the returned object
    // afterwards, and before it is appended, because the list stores a copy.
    auto r = [](const char *id, const char *titlu, const char *descriere, const char *domeniu, const char *grup) {
        Raport x;
        x.id = QString::fromUtf8(id);
        x.titlu = QString::fromUtf8(titlu);
        x.descriere = QString::fromUtf8(descriere);
        x.domeniu = QString::fromUtf8(domeniu);
        x.grup = QString::fromUtf8(grup);
        return x;
    };
    // The lambda runs once, when the static is initialised, and the list is const from then on.
    // That is why raport() can hand out references into it.
    static const QList<Raport> c = [&] {
        QList<Raport> l;
        l << r("toti_elevii", "Situația completă a elevilor",
               "Toți elevii cu date personale (CNP, data nașterii, părinți, domiciliu) + media la fiecare disciplină + "
               "media generală + absențe + purtare + situația. Are FILTRE Excel — îl feliezi cum vrei.",
               "ambele", "final");
        l << r("note_medii", "Note și medii",
               "Matrice elevi × discipline cu mediile anuale + media generală + situația școlară. Util pentru "
               "clasamente, premii, comisii.",
               "clasa", "final");
        l << r("absente", "Absențe și frecvență",
               "Per elev: total absențe, motivate, nemotivate, purtarea (cu scăderea OMEC) și situația. Pentru preavize "
               "și frecvență.",
               "clasa", "final");
        l << r("situatie_clasa", "Situație școlară generală (o clasă)",
               "Rezumat: înscriși, promovați, corigenți (1 / 2+), repetenți, amânați, total absențe, nemotivate, "
               "promovabilitate %.",
               "clasa", "final");
        Raport bursa = r("bursa_risc", "Elevi care pierd bursa socială",
                         "Elevii cu EXACT atâtea corigențe ȘI cel puțin atâtea absențe nemotivate cât setezi mai jos "
                         "(implicit 2 corigențe + 20 absențe). Aceștia pierd bursa socială pe lunile rămase și pe anul "
                         "școlar următor. Listă pe toată unitatea, la sfârșit de an.",
                         "scoala", "final");
        bursa.praguriBursa = true;
        l << bursa;
        Raport registru = r("registru_matricol", "Registru matricol (pe cicluri)",
                            "Registrul matricol din catalogul de sfârșit de an: per elev, identificare + toate "
                            "disciplinele × clasele din ciclu + media generală. Grupat pe cicluri (primar / gimnazial / "
                            "liceal). Domeniu: toată școala, o clasă sau un elev (CNP). PDF.",
                            "scoala", "final");
        // The three reports with this flag (this one, carnet_note and absente_scoala) have no
        // branch in cerere, which would fill only their identifier and format.
        registru.ecranPropriu = true;
        l << registru;
        Raport centr = r("centralizator", "Centralizator pe unitate (toate clasele)",
                         "O linie per clasă + rând TOTAL: promovați, corigenți (1 / 2+), repetenți, amânați, absențe, "
                         "promovabilitate %. Pentru ISJ / ARACIP. Alege momentul: la sfârșitul cursurilor (corigenți) "
                         "sau la sfârșit de an (după corigențe).",
                         "scoala", "final");
        centr.alegeMoment = true;
        l << centr;
        l << r("ritmicitate", "Ritmicitatea notării",
               "Numărul de note pe fiecare MODUL (din datarea modulelor), per elev și disciplină + sumar pe profesori. "
               "Indicatorul ARACIP de ritmicitate. Pe toată unitatea.",
               "scoala", "anual");
        Raport carnet = r("carnet_note", "Note și absențe (carnet) — tabel cu filtre",
                          "Tabel pe ecran cu toate notele și absențele (din catalogul online, live), cu filtre: clasă, "
                          "elev, CNP, materie, interval dată de notare, interval nr. absențe. Apoi export Excel al "
                          "selecției filtrate.",
                          "ambele", "anual");
        carnet.ecranPropriu = true;
        l << carnet;
        Raport abs = r("absente_scoala", "Absențe — toți elevii (tabel cu filtre)",
                       "Tabel pe ecran cu TOȚI elevii și absențele lor (total / motivate / nemotivate), pe interval, cu "
                       "filtre: clasă, elev, CNP, nemotivate ≥. Export Excel. La fel ca raportul de absențe din Burse, "
                       "dar pentru toți, nu doar bursierii.",
                       "scoala", "anual");
        abs.ecranPropriu = true;
        l << abs;
        // The three exam documents differ only in their texts, so they share the domain, the group
        // and the PDF-only flag. A report added here also gets the "corigente" branch of cerere
        // without a change there, since that branch tests the group and not the id.
        for (const auto &[id, titlu, desc] : std::initializer_list<std::tuple<const char *, const char *, const char *>>{
                 {"corigente_catalog", "Catalog examen corigență",
                  "Catalogul oficial pentru examenul de corigență, auto-completat din catalogul online: elevii cu 1–2 "
                  "corigențe (3+ = repetent, excluși), grupați pe clase (I→XIII), cu media anuală + loc pentru nota la "
                  "corigență și rezultat. Antetul unității ca în Foi Matricole + comisie + Nr./Dată de completat manual."},
                 {"corigente_pv", "Proces-verbal comisie corigență",
                  "Procesul-verbal al comisiei de examen de corigență, cu tabelul rezultatelor (din catalogul online, "
                  "elevii cu 1–2 corigențe) + semnături comisie + Nr./Dată."},
                 {"corigente_macheta", "Machetă goală (completare manuală)",
                  "Catalog de corigență NEcompletat (rânduri libere pe clase), pentru unitățile fără catalog VELATRO "
                  "sau pentru completare de mână."}}) {
            Raport x = r(id, titlu, desc, "ambele", "corigente");
            x.doarPdf = true;
            l << x;
        }
        return l;
    }();
    return c;
}

// Never fails: an id that is not in the catalogue gives the first entry, "toti_elevii". A caller
// that must tell the two cases apart has to compare the returned id with the one it asked for.
const Raport &raport(const QString &id)
{
    for (const Raport &r : catalog())
        if (r.id == id)
            return r;
    return catalog().front();
}

// Returns the selection after a move to report `id`, with the choices that no longer apply
// cleared; `s` itself is left as it was. The id is stored from the report found, so an unknown one
// becomes "toti_elevii".
Selectie selecteaza(const Selectie &s, const QString &id)
{
    const Raport &nou = raport(id);
    const Raport &vechi = raport(s.raport);
    Selectie out = s;
    out.raport = nou.id;
    // A class-only report turns the school switch off for good: going on to an "ambele" report
    // then starts from one class. A "scoala" report leaves the switch alone, since scoala() does
    // not read it there.
    if (nou.domeniu == QLatin1String("clasa"))
        out.scoalaSwitch = false;
    if (nou.id != QLatin1String("ritmicitate"))
        out.cadru.reset();
    // Nothing restores the earlier format, so it stays "pdf" after leaving a PDF-only report,
    // until it is chosen again.
    if (nou.doarPdf)
        out.format = QStringLiteral("pdf");
    // cerere takes a separate class list for each side, claseAn or claseCorig, so a class is kept
    // only within one side. Going from corigente_pv to corigente_macheta keeps it; going from
    // note_medii to corigente_pv clears it, as does the way back.
    const bool corigNou = nou.grup == QLatin1String("corigente");
    const bool corigVechi = vechi.grup == QLatin1String("corigente");
    if (corigNou != corigVechi)
        out.clasa.reset();
    return out;
}

// Ask this and not scoalaSwitch whether the whole school is meant: the switch counts only for
// "ambele" reports, and for the others the domain decides whatever the switch says.
bool scoala(const Selectie &s)
{
    const Raport &r = raport(s.raport);
    if (r.domeniu == QLatin1String("scoala"))
        return true;
    if (r.domeniu == QLatin1String("ambele"))
        return s.scoalaSwitch;
    return false;
}

// Zero is a valid threshold and differs from none: " 20 " gives 20 and "0" gives 0, while an empty
// text, "-1", "2,5" or a number too large for int gives none.
std::optional<int> prag(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < 0)
        return std::nullopt;
    return v;
}

// "analiza_cadru" replaces "ritmicitate" once a non-empty `cadru` is chosen. It is not a catalogue
// id, and raport() would answer it with the first entry, so look reports up by s.raport and use
// this name only for the request and the file.
QString identificator(const Selectie &s)
{
    if (s.raport == QLatin1String("ritmicitate") && s.cadru && !s.cadru->isEmpty())
        return QStringLiteral("analiza_cadru");
    return s.raport;
}

namespace {
// Turns an empty value into an absent one, so that cerere leaves a field unset instead of sending
// it empty.
std::optional<QString> nonEmpty(const QString &v) { return v.isEmpty() ? std::nullopt : std::optional<QString>(v); }
std::optional<QStringList> nonEmpty(const QStringList &v)
{
    return v.isEmpty() ? std::nullopt : std::optional<QStringList>(v);
}
} // namespace

// Each report fills only the fields its branch names; the others stay as Cerere starts them.
// `claseAn` serves the ordinary whole-school reports and `claseCorig` the exam documents.
Cerere cerere(const Selectie &s, const QStringList &claseAn, const QStringList &claseCorig)
{
    Cerere c;
    c.raport = identificator(s);
    c.format = s.format;
    const Raport &r = raport(s.raport);
    // With no class chosen this is empty and idClasaSiiir ends up unset. Nothing here reports
    // that, so the caller has to check it before sending.
    const QString clasa = s.clasa ? s.clasa->idClasaSiiir : QString();
    const QString &id = r.id;
    if (id == QLatin1String("toti_elevii")) {
        // The raw switch is enough here because this branch is reached only for an "ambele"
        // report, where scoala() would return the same value.
        if (s.scoalaSwitch)
            c.clase = nonEmpty(claseAn);
        else
            c.idClasaSiiir = nonEmpty(clasa);
    } else if (id == QLatin1String("note_medii") || id == QLatin1String("absente") || id == QLatin1String("situatie_clasa")) {
        c.idClasaSiiir = nonEmpty(clasa);
    } else if (id == QLatin1String("bursa_risc")) {
        c.clase = nonEmpty(claseAn);
        c.pragCorig = s.pragCorig;
        c.pragAbs = s.pragAbs;
    } else if (id == QLatin1String("centralizator")) {
        c.clase = nonEmpty(claseAn);
        c.momcor = nonEmpty(s.moment);
    } else if (id == QLatin1String("ritmicitate")) {
        c.clase = nonEmpty(claseAn);
        if (s.cadru)
            c.cnp = nonEmpty(*s.cadru);
    } else if (r.grup == QLatin1String("corigente")) {
        // Set again whatever s.format says, so a selection that did not pass through selecteaza
        // still asks for a PDF.
        c.format = QStringLiteral("pdf");
        if (s.scoalaSwitch)
            c.clase = nonEmpty(claseCorig);
        else
            c.idClasaSiiir = nonEmpty(clasa);
    }
    return c;
}

QString curata(const QString &part) { return SafeFileName::part(part); }

// Report note_medii for class "9 A" in year 12 as PDF gives Raport_note_medii_9_A_12.pdf. Any
// format other than "pdf" gets the xlsx extension.
QString numeFisier(const Selectie &s, const QString &numeCadru, qint64 idAnScolar)
{
    const QString id = identificator(s);
    QString parte;
    // This test must come before scoala(s): ritmicitate has the "scoala" domain, so the other
    // order would name the document of one `cadru` "scoala".
    if (id == QLatin1String("analiza_cadru"))
        parte = numeCadru.isEmpty() ? QStringLiteral("cadru") : curata(numeCadru);
    else if (scoala(s))
        parte = QStringLiteral("scoala");
    else
        parte = s.clasa && !s.clasa->denumire.isEmpty() ? curata(s.clasa->denumire) : QStringLiteral("clasa");
    const QString ext = s.format == QLatin1String("pdf") ? QStringLiteral("pdf") : QStringLiteral("xlsx");
    return QStringLiteral("Raport_") + id + u'_' + parte + u'_' + QString::number(idAnScolar) + u'.' + ext;
}

// None means the bytes are accepted; otherwise the result is the text to show. Only the opening
// bytes are compared: "%PDF-" for a PDF, and for a workbook the signature of a ZIP archive, which
// is what an xlsx file is.
std::optional<QString> refuzDocument(const QByteArray &bytes, const QString &format)
{
    const bool pdf = format == QLatin1String("pdf");
    if (pdf ? bytes.startsWith("%PDF-") : bytes.startsWith(QByteArray("PK\x03\x04", 4)))
        return std::nullopt;
    // A reply that is no document may be a JSON object with the server's own explanation, which is
    // preferred. Anything else, such as an HTML page, falls to the general sentence below.
    if (const auto v = jr::parse(bytes); v && v->is_object()) {
        if (auto m = ServerText::message(jr::member(v->get_object(), "message")))
            return *m;
    }
    return QStringLiteral("Serverul nu a trimis raportul (%1).").arg(pdf ? QStringLiteral("PDF") : QStringLiteral("Excel"));
}

// When there is no private folder the result is empty, which folderUtil refuses, so salveaza needs
// no separate case for it.
QString folderPrivat()
{
    // The application's one private folder of the user (0700), never the shared temporary folder.
    return PrivateFiles::folder().value_or(QString());
}

namespace {
// A real folder (no symbolic link) that exists or could be made; the private
// one is the application's own, so it is made (or narrowed to) 0700.
bool folderUtil(const QString &path, bool privat)
{
    if (path.isEmpty())
        return false;
    // The link test comes before anything is created, so a refused path is left untouched.
    const QFileInfo info(path);
    if (info.isSymLink())
        return false;
    // The condition reads as two cases: the private folder must pass ownFolder, while an ordinary
    // one is created only if missing, parents included. An ordinary folder that already exists is
    // not altered.
    if (privat ? !PrivateFiles::ownFolder(path) : !info.exists() && !QDir().mkpath(path))
        return false;
    // A second QFileInfo is needed because the first may have cached the state from before the
    // folder was made.
    const QFileInfo again(path);
    return again.isDir() && again.isWritable();
}
} // namespace

// The downloads folder comes first and the private one is tried only when that cannot be used. The
// choice is made before writing: if the write then fails, this throws and does not try the other
// folder. The returned `folder` tells the caller which one was taken.
Salvat salveaza(const QByteArray &bytes, const QString &fileName, const QString &downloads, const QString &privat)
{
    Salvat s;
    if (folderUtil(downloads, false))
        s.folder = downloads;
    else if (folderUtil(privat, true))
        s.folder = privat;
    else
        throw std::runtime_error("nu există un dosar în care raportul să poată fi scris");
    // The name is joined as it is, so it must be a bare file name without separators, such as
    // numeFisier builds.
    s.path = s.folder + u'/' + fileName;
    // A link planted in the file's place is removed, not written through; the file is the user's alone.
    if (!PrivateFiles::writeFile(s.path, bytes))
        throw std::runtime_error(QStringLiteral("raportul nu a putut fi scris în %1").arg(s.folder).toStdString());
    return s;
}

} // namespace Rapoarte
