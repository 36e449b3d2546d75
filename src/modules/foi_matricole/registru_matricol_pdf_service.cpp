// The matriculation register's document and file.
#include "modules/foi_matricole/registru_matricol_pdf_service.h"
#include "core/text/safe_file_name.h"

#include "documents/pdf/pdf_document.h"
#include "modules/foi_matricole/foaie_matricola_pdf_service.h"
#include "platform/desktop.h"
#include "platform/private_files.h"

#include <QDir>
#include <QRegularExpression>

using namespace pdf;

// The list is built on the first call and shared afterwards, so the returned reference stays
// valid. Each key has to equal a name that nivelName() yields, since construieste() matches
// students to sections by that text; a level without an entry here would have its students
// skipped.
const QList<RegistruMatricolPdfService::Sectiune> &RegistruMatricolPdfService::sectiuni()
{
    static const QList<Sectiune> s{
        {QStringLiteral("primar"), QStringLiteral("ÎNVĂȚĂMÂNT PRIMAR (clasele pregătitoare – a IV-a)")},
        {QStringLiteral("gim"), QStringLiteral("ÎNVĂȚĂMÂNT GIMNAZIAL (clasele a V-a – a VIII-a)")},
        // Students of the combined cycle would otherwise be counted and printed nowhere.
        {QStringLiteral("combinat"), QStringLiteral("ÎNVĂȚĂMÂNT PRIMAR ȘI GIMNAZIAL (clasele pregătitoare – a VIII-a)")},
        {QStringLiteral("lic"), QStringLiteral("ÎNVĂȚĂMÂNT LICEAL (clasele a IX-a – a XIII-a)")},
    };
    return s;
}

// The comparison is exact and case-sensitive: "lic" gives lic, while "LIC", " lic" or an empty
// text falls through to gim.
NivelFM RegistruMatricolPdfService::nivelCiclu(const QString &ciclu)
{
    if (ciclu == QLatin1String("primar"))
        return NivelFM::primar;
    if (ciclu == QLatin1String("lic"))
        return NivelFM::lic;
    if (ciclu == QLatin1String("combinat"))
        return NivelFM::combinat;
    return NivelFM::gim;
}

// Going through the level turns an unknown cycle into the name of gim, so the result is comparable
// with Sectiune::cheie.
QString RegistruMatricolPdfService::sectiuneaCiclului(const QString &ciclu) { return nivelName(nivelCiclu(ciclu)); }

// A class wins over a search when both are given. With no class, a search of "  " counts as none
// and gives "toata_scoala", while "Pop" gives "filtrat". The time stops at minutes, so two calls
// within one minute for the same scope yield the same name.
QString RegistruMatricolPdfService::numeFisier(const QString &clasa, const QString &cautare, const QDateTime &cand)
{
    QString scope;
    if (!clasa.isEmpty()) {
        scope = SafeFileName::part(clasa);
    } else {
        scope = cautare.trimmed().isEmpty() ? QStringLiteral("toata_scoala") : QStringLiteral("filtrat");
    }
    return QStringLiteral("Registru_matricol_") + scope + u'_' + cand.toString(QStringLiteral("yyyyMMdd_HHmm"))
           + QStringLiteral(".pdf");
}

// Walks the whole student list once per section: input order is kept within a section, while the
// sections set the order overall. Students with cycles lic, primar, lic print as the primar one,
// then the two lic ones in their given order.
QByteArray RegistruMatricolPdfService::construieste(const QString &anScolar, const QList<RegistruElevPdf> &elevi,
                                                    const QString &scoala, int *tiparite, int *pagini)
{
    Document doc;
    doc.title = QStringLiteral("Registru matricol");
    PageSetup page;
    page.orientation = QPageLayout::Landscape;
    page.margins = QMarginsF(20, 18, 20, 22);
    Section &s = doc.addSection(page);
    s.footer = pageNumberFooter(style(8, false, QColor(0x75, 0x75, 0x75)));
    // The header is the first block of the body, so it stands on page 1 only.
    s.body.push_back(stack({text(QStringLiteral("REGISTRU MATRICOL"), style(14, true), Align::Center), spacer(2),
                            text(scoala, style(11, true), Align::Center),
                            text(QStringLiteral("Anul școlar ") + anScolar, style(10), Align::Center), spacer(8)}));
    int n = 0;
    for (const Sectiune &sec : sectiuni()) {
        bool titlu = false;
        for (const RegistruElevPdf &e : elevi) {
            if (sectiuneaCiclului(e.ciclu) != sec.cheie)
                continue;
            // The title waits for the section's first student, so a section without students
            // leaves no heading.
            if (!titlu) {
                auto t = stack({spacer(6), text(sec.titlu, style(12, true)), spacer(8)});
                // Ties the title to the block after it, so it is not left alone at the foot of a
                // page.
                t->keepWithNext = true;
                s.body.push_back(t);
                titlu = true;
            }
            s.body.push_back(FoaieMatricolaPdfService::registruIntrare(e.document, e.cuXIII));
            ++n;
        }
    }
    if (n == 0)
        s.body.push_back(text(QStringLiteral("Niciun elev în domeniul selectat."), style(11)));
    if (tiparite)
        *tiparite = n;
    // The page count exists only once toPdf() has laid the document out.
    LayoutSummary sum;
    QByteArray bytes = doc.toPdf(&sum);
    if (pagini)
        *pagini = sum.pageCount;
    return bytes;
}

// Nothing is awaited inside, so the PDF is built and written in one go on the calling thread.
// Failures are thrown and reach whoever awaits the task.
QCoro::Task<QString> RegistruMatricolPdfService::genereaza(QString anScolar, QList<RegistruElevPdf> elevi,
                                                           QString numeFisier, QString scoala, int *tiparite)
{
    const QByteArray bytes = construieste(anScolar, elevi, scoala, tiparite);
    QString folder = StandardFolders::downloads();
    // An unknown Downloads folder and one that cannot be created are treated alike: both fall back
    // to the private folder.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = PrivateFiles::folder().value_or(QString());
    if (folder.isEmpty())
        throw std::runtime_error("Fișierul PDF nu a putut fi scris: nu există un dosar pentru el.");
    const QString path = QDir(folder).filePath(numeFisier);
    QString motiv;
    if (!PrivateFiles::writeFile(path, bytes, &motiv))
        throw std::runtime_error(QStringLiteral("Fișierul PDF nu a putut fi scris (%1): %2").arg(path, motiv).toStdString());
    co_return path;
}
