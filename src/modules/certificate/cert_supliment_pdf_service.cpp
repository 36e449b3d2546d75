// Layout of the competence certificate's supplement and the writing of its
// file. The rules it applies (names, padding, dates, levels, the page-2
// choice) are in core/cert_supliment_reguli.
#include "modules/certificate/cert_supliment_pdf_service.h"

#include "documents/pdf/pdf_document.h"
#include "documents/pdf/pdf_fit.h"
#include "documents/pdf/pdf_palette.h"
#include "modules/certificate/cert_supliment_reguli.h"
#include "platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace Supliment = Certificate::Supliment;

using namespace pdf;

namespace {

// Roboto's line is about 1.17 times its size: the grid's 1.4 pt between
// lines as a multiple of the line.
qreal spatiereGrila(qreal size) { return 1.0 + 1.4 / (size * 1.1719); }

TextStyle italic(qreal size)
{
    TextStyle s = style(size);
    s.italic = true;
    return s;
}

BlockPtr caption(const QString &t, Align align = Align::Center)
{
    return text(t, style(8, false, DocPalette::kCaption), align);
}

// A valued text: the trimmed certificate value, in capitals when asked.
struct Valori {
    // A reference, so the object must not outlive the certificate it reads.
    const json::object &c;
    bool upper;
    QString operator()(std::string_view key) const
    {
        const QString v = Supliment::camp(c, key);
        return upper ? v.toUpper() : v;
    }
};

// A record without a subtype counts as "oral_ro", both for the wording of page 1 and for the
// choice of picture.
QString subtipOf(const json::object &c)
{
    // Untrimmed: it also names the picture, which accepts only exact names.
    return jr::text(c, "subtip", QStringLiteral("oral_ro"));
}

} // namespace

TableCell CertLingvisticSuplimentService::_cell(const QString &t, bool bold, bool centrat)
{
    TableCell c;
    c.content = text(t, style(9.5, bold), centrat ? Align::Center : Align::Left);
    return c;
}

// Draws 13 boxes whatever the text; _pagina1 passes an empty text when the number is not complete.
BlockPtr CertLingvisticSuplimentService::_cnpCasete(const QString &t)
{
    CharBoxes b;
    b.label = QStringLiteral("CNP ");
    b.text = t;
    b.count = 13;
    b.boxSize = {16, 18};
    return charBoxes(b);
}

// Draws 10 boxes; _pagina1 runs the value through _cifPad before passing it here.
BlockPtr CertLingvisticSuplimentService::_cifCasete(const QString &t)
{
    CharBoxes b;
    b.label = QStringLiteral("C.I.F. ");
    b.text = t;
    b.count = 10;
    b.boxSize = {14, 16};
    return charBoxes(b);
}

// Collects the blocks of page 1 in b from top to bottom, then sets them above the note. The
// subtype is tested for "digital" and "strain" only, so any other value gets the wording for oral
// Romanian. Because the comparison is exact, a subtype with stray spaces lands there too.
BlockPtr CertLingvisticSuplimentService::_pagina1(const json::object &c, const json::array &competente, bool upper)
{
    // Only values read through v follow the capitals option. The language and the nationality are
    // read with camp() and put in capitals whatever the option, and _numeComplet receives the
    // record without it.
    const Valori v{c, upper};
    const QString subtip = subtipOf(c);
    std::vector<BlockPtr> b;
    b.push_back(text(QStringLiteral("R O M Â N I A"), style(13, true), Align::Center));
    b.push_back(text(QStringLiteral("MINISTERUL EDUCAȚIEI ȘI CERCETĂRII"), style(13, true), Align::Center));
    b.push_back(spacer(14));
    TextStyle titlu = style(15, true);
    titlu.underline = true;
    b.push_back(text(QStringLiteral("SUPLIMENT DESCRIPTIV"), titlu, Align::Center));
    b.push_back(spacer(4));
    QString antet;
    if (subtip == u"digital")
        antet = QStringLiteral("La CERTIFICATUL DE COMPETENȚE DIGITALE");
    else if (subtip == u"strain")
        antet = QStringLiteral("La CERTIFICATUL DE COMPETENȚE LINGVISTICE ÎN LIMBA ") + Supliment::camp(c, "limba").toUpper();
    else
        antet = QStringLiteral("La CERTIFICATUL DE COMPETENȚĂ LINGVISTICĂ DE COMUNICARE ORALĂ ÎN LIMBA ROMÂNĂ");
    b.push_back(text(antet, boldItalic(11), Align::Center));
    b.push_back(spacer(12));

    const TextStyle p10 = style(10);
    const TextStyle p10b = style(10, true);
    const QString two = QStringLiteral("  ");
    // The spaces around the values are part of the bold runs, so a blank series or number still
    // leaves a gap between the printed words.
    b.push_back(rich({{QStringLiteral("Seria "), p10},
                      {two + v("serie_supliment") + two, p10b},
                      {QStringLiteral(" numărul "), p10},
                      {two + v("numar_supliment") + two, p10b},
                      {QStringLiteral(" eliberat de "), p10},
                      {two + v("unitate_emitenta"), p10b}}));
    b.push_back(spacer(2));
    // The sentence already prints "20" before the year, so d.an has to carry the last two digits
    // alone: "24" reads as 2024.
    const auto d = Supliment::dataEliberarii(v("data_eliberarii"));
    b.push_back(text(QStringLiteral("în anul 20") + d.an + QStringLiteral(" , luna ") + d.luna
                         + QStringLiteral(" , ziua ") + d.zi + QStringLiteral(" , cu numărul ") + v("nr_inreg_supliment"),
                     p10));
    b.push_back(spacer(10));
    b.push_back(text(QStringLiteral("CAPITOLUL I - DATE DE IDENTIFICARE"), style(11, true)));
    b.push_back(spacer(4));

    // Chapter I: the school and the student side by side.
    auto centrat = [](BlockPtr x) { return row({{std::move(x), 0, 0}}, Spread::Center); };
    BlockPtr scoala = stack({text(v("unitate_emitenta"), style(10, true), Align::Center),
                             caption(QStringLiteral("(denumirea unității de învățământ)")), spacer(6),
                             text(QStringLiteral("Sediul"), style(9)), text(v("sediu_unitate"), style(9), Align::Center),
                             spacer(6), centrat(_cifCasete(Supliment::_cifPad(v("cif"))))});
    // Reduced to its digits first, so separators typed into the number do no harm. Anything but 13
    // digits leaves the boxes empty instead of printing part of a number: 12 digits give an empty
    // text.
    const QString cnp = Supliment::_digits(v("cnp"));
    // Plain spaces set the nationality apart from the birth data, and its caption from theirs.
    // Both lines are centred as whole texts, so the captions stand under the values only roughly.
    const QString spatii12(12, u' ');
    const QString spatii20(20, u' ');
    BlockPtr elev =
        stack({text(Supliment::_numeComplet(c), style(11, true), Align::Center), caption(QStringLiteral("(numele și prenumele)")),
               spacer(6), centrat(_cnpCasete(cnp.size() == 13 ? cnp : QString())), spacer(6),
               text(v("data_nasterii") + two + v("loc_nastere") + spatii12 + Supliment::camp(c, "nationalitate").toUpper(),
                    style(9), Align::Center),
               caption(QStringLiteral("(Data și locul nașterii)") + spatii20 + QStringLiteral("(Naționalitatea)")),
               spacer(4), text(v("domiciliu"), style(9), Align::Center), caption(QStringLiteral("(Domiciliul)"))});
    auto cap1 = std::make_shared<Table>();
    // The student's side is slightly wider: 1.15 parts of 2.15, about 53% of the width.
    cap1->columns = {Column::share(1), Column::share(1.15)};
    cap1->style.grid(Stroke::solid(0.7, Qt::black));
    cap1->style.padding = QMarginsF(6, 6, 6, 6);
    // Keeps the school and the student together, as the chapter is one single row.
    cap1->splitRows = false;
    cap1->rows.push_back(TableRow{{TableCell{scoala}, TableCell{elev}}, {}});
    b.push_back(cap1);

    // Chapter II.
    b.push_back(spacer(12));
    QString cap2;
    // The digital text gives both the level and the score, and the oral one the level alone. The
    // foreign-language text names no level, because there each competence has its own in the table
    // below.
    if (subtip == u"digital")
        cap2 = QStringLiteral("Nivelul de competență obținut: ") + v("nivel")
               + QStringLiteral(", respectiv un număr de ") + v("punctaj_mediu")
               + QStringLiteral(" puncte din 100 posibile, conform \"Metodologiei de organizare și desfășurare a "
                                "examenului de bacalaureat - 2011\" Anexa 2 la O.M.E.C.T.S. nr. 4799/31.08.2010 "
                                "(descrierea competențelor se găsește în CAPITOLUL III, pe verso).");
    else if (subtip == u"strain")
        cap2 = QStringLiteral("Nivelurile de competență obținute, conform Cadrului European Comun de Referință pentru "
                              "Limbi (descrierea nivelurilor de competență se găsește în CAPITOLUL III, pe verso).");
    else
        cap2 = QStringLiteral("Nivelul de competență obținut: ") + v("nivel")
               + QStringLiteral(", conform Grilei Descriptorilor Competențelor de Comunicare Orală în Limba Română "
                                "(descrierea nivelurilor de competență se găsește în CAPITOLUL III, pe verso).");
    b.push_back(rich({{QStringLiteral("CAPITOLUL II :  "), boldItalic(10.5)}, {cap2, italic(10.5)}}));
    b.push_back(spacer(8));

    // The digital certificate has one overall level, already given in the sentence above, so it
    // gets no table of competences.
    if (subtip != u"digital") {
        b.push_back(text(QStringLiteral("COMPETENȚELE DOBÂNDITE :"), boldItalic(11)));
        b.push_back(spacer(4));
        auto t = std::make_shared<Table>();
        t->columns = {Column::share(2.4), Column::share(1)};
        t->style.grid(Stroke::solid(0.7, Qt::black));
        t->style.padding = QMarginsF(5, 5, 5, 5);
        TableRow head{{_cell(QStringLiteral("COMPETENȚA"), true, false),
                       _cell(subtip == u"strain" ? QStringLiteral("NIVELUL") : QStringLiteral("NIVELUL\n(utilizator mediu / avansat / experimentat)"),
                             true, true)},
                      DocPalette::kTotal};
        t->header.push_back(head);
        // The rows come from the competente argument, and the record only supplies the levels,
        // looked up by key. A competence that the record lacks is still printed, with an empty
        // level, and a key found only in the record is not printed.
        const json::object niv = Supliment::niveluri(jr::member(c, "competente_json"));
        for (const json::object &comp : jr::objects(competente)) {
            const std::string cheie = jr::text(comp, "cheie").toStdString();
            QString nivel = jr::text(niv, cheie);
            // Only the level follows the capitals option; the competence label is printed as
            // given.
            if (upper)
                nivel = nivel.toUpper();
            t->rows.push_back(TableRow{{_cell(jr::text(comp, "eticheta"), true, false), _cell(nivel, false, true)}, {}});
        }
        b.push_back(t);
    }

    // Signatures.
    b.push_back(spacer(18));
    b.push_back(text(QStringLiteral("PREȘEDINTELE COMISIEI DE BACALAUREAT DE EVALUARE"), style(9, true)));
    b.push_back(text(QStringLiteral("A COMPETENȚELOR LINGVISTICE ȘI DIGITALE"), style(9, true)));
    b.push_back(spacer(2));
    BlockPtr stanga = stack({text(v("presedinte_comisie"), style(10, true)),
                             caption(QStringLiteral("(Numele și prenumele, semnătura )"), Align::Left), spacer(2),
                             text(QStringLiteral("L.S."), style(10, true))});
    BlockPtr dreapta = stack({text(QStringLiteral("SECRETAR"), style(10, true), Align::Center),
                              text(v("nume_secretar"), style(10, true), Align::Center),
                              caption(QStringLiteral("(Numele, prenumele și semnătura secretarului școlii)"))});
    // Equal shares, so each signature block takes half of the width.
    b.push_back(row({{stanga, 1, 0}, {dreapta, 1, 0}}));

    // The note stands at the foot of the page.
    BlockPtr nota = stack({spacer(7.65), rule(0.7, Qt::black), spacer(7.65), text(QStringLiteral("NOTĂ :"), style(10, true)),
                           text(QStringLiteral("CAPITOLUL I se completează de secretariatul unității de învățământ."), style(9)),
                           text(QStringLiteral("CAPITOLUL II se completează de Comisia de bacalaureat de evaluare a "
                                               "competențelor lingvistice și digitale."),
                                style(9))});
    return footOfPage(stack(std::move(b)), nota);
}

// Lays out the descriptor grid from "titlu", "coloane" and "randuri". The first heading belongs to
// the level column, so a row's "celule" start under the second one: with four headings, a row has
// its "nivel" and three cells.
BlockPtr CertLingvisticSuplimentService::_pagina3Grid(const json::object &g)
{
    QStringList coloane;
    if (const json::array *a = jr::arrayAt(g, "coloane"))
        for (const json::value &x : *a)
            coloane << jr::text(&x);
    const int n = int(coloane.size());
    // Without columns the level cells stand alone in one column.
    const int nCol = std::max(1, n);
    // One or two columns leave room for larger type and deeper padding; from three columns on,
    // both shrink.
    const bool lat = nCol <= 2;
    const qreal size = lat ? 12 : 8.5;
    auto t = std::make_shared<Table>();
    t->style.grid(Stroke::solid(0.6, Qt::black));
    t->style.padding = lat ? QMarginsF(8, 13, 8, 13) : QMarginsF(8, 7, 8, 7);
    // With two columns the level gets a fixed 48 pt and the descriptors the rest. With more, the
    // level has 1 part against 1.7 for each other column: for four columns 1 of 6.1, about 16%.
    for (int i = 0; i < nCol; ++i)
        t->columns.push_back(i == 0 ? (lat ? Column::pt(48) : Column::share(1)) : Column::share(1.7));
    if (nCol == 1 && lat)
        t->columns[0] = Column::share(1); // a lone column takes the whole width
    auto celula = [size](const QString &s, const TextStyle &st) {
        auto p = text(s, st.sized(size));
        // The factor depends on the type size, so it must be given the size used for the text:
        // about 1.10 at 12 and 1.14 at 8.5.
        p->lineSpacing = spatiereGrila(size);
        TableCell c;
        c.content = p;
        c.valign = VAlign::Middle;
        return c;
    };
    // With no headings the header row is left out altogether, not drawn empty.
    if (n > 0) {
        TableRow head;
        head.background = DocPalette::kTotal;
        for (const QString &col : coloane)
            head.cells.push_back(celula(col, style(size, true)));
        t->header.push_back(head);
    }
    if (const json::array *randuri = jr::arrayAt(g, "randuri")) {
        for (const json::object &r : jr::objects(*randuri)) {
            TableRow tr;
            tr.cells.push_back(celula(jr::text(r, "nivel"), boldItalic(size)));
            const json::array *celule = jr::arrayAt(r, "celule");
            // Runs over the columns, not over the cells present, so each row has as many cells as
            // the table has columns. Missing cells are filled with empty text and surplus ones are
            // ignored.
            for (int i = 0; i < nCol - 1; ++i) {
                QString s;
                if (celule && size_t(i) < celule->size())
                    s = jr::text(&(*celule)[size_t(i)]);
                tr.cells.push_back(celula(s, style(size)));
            }
            t->rows.push_back(std::move(tr));
        }
    }
    return stack({text(jr::text(g, "titlu"), boldItalic(11)), spacer(10), t});
}

// Gives a null image both when the subtype has no picture and when the file can't be loaded, as
// QImage reports a failed load that way. randeaza() treats the two cases alike.
QImage CertLingvisticSuplimentService::imaginePagina2(const QString &subtip)
{
    const auto cale = Supliment::caleImagine(subtip);
    if (!cale)
        return {};
    return QImage(*cale);
}

// Builds the document from its arguments alone; the picture is loaded beforehand by the caller.
// The first page is always there, and alegePagina2 decides whether the grid, the picture or
// nothing follows it.
QByteArray CertLingvisticSuplimentService::randeaza(const std::optional<json::object> &grila, const json::object &certificat,
                                                    const json::array &competente, bool upper, const QImage &imagine)
{
    Document doc;
    doc.title = QStringLiteral("Supliment descriptiv");
    Section &p1 = doc.addSection({QPageLayout::Portrait, QMarginsF(36, 28, 36, 28)});
    p1.body = {_pagina1(certificat, competente, upper)};
    switch (Supliment::alegePagina2(grila, !imagine.isNull())) {
    case Supliment::Pagina2::Grila: {
        Section &p2 = doc.addSection({QPageLayout::Landscape, QMarginsF(20, 16, 20, 16)});
        // Dereferences grila without a check, so alegePagina2 may answer Grila only when there is
        // a grid.
        p2.body = {scaleDown(_pagina3Grid(*grila), 800)};
        break;
    }
    case Supliment::Pagina2::Imagine: {
        const PageSetup setup = PageSetup::a4Portrait(20);
        const QSizeF page = setup.pageSize();
        // The margin of 20 is taken off on both sides, hence 40 in each direction.
        const qreal fw = page.width() - 40, fh = page.height() - 40;
        // The smaller ratio keeps the whole picture inside the frame without distorting it. For a
        // frame of 555 by 802 and a picture of 1000 by 1000, the ratios are 0.555 and 0.802, so it
        // is drawn at 555 by 555. The divisions need a non-empty picture, which this branch
        // implies.
        const qreal s = std::min(fw / imagine.width(), fh / imagine.height());
        auto img = std::make_shared<Image>();
        img->image = imagine;
        img->width = imagine.width() * s;
        img->height = imagine.height() * s;
        img->align = Align::Center;
        Section &p2 = doc.addSection(setup);
        // Centres the picture vertically by putting half of the free height above it, less 0.5 so
        // that the two together stay within the page: 802 and 555 give 123. The lower bound
        // matters when the picture fills the height, where the result would be -0.5.
        p2.body = {spacer(std::max<qreal>(0, (fh - img->height) / 2 - 0.5)), img};
        break;
    }
    case Supliment::Pagina2::Nimic:
        break;
    }
    return doc.toPdf();
}

// The arguments are taken by value because a coroutine keeps its own copies in its frame, while
// references could outlive what they point to. The body awaits nothing, so loading the picture and
// rendering run in one stretch on the thread that runs the task.
QCoro::Task<QByteArray> CertLingvisticSuplimentService::genereaza(std::optional<json::object> grila, json::object certificat,
                                                                  json::array competente, bool upper)
{
    const QImage imagine = imaginePagina2(subtipOf(certificat));
    co_return randeaza(grila, certificat, competente, upper, imagine);
}

// Returns the downloads folder only if a file can really be created, written and removed there,
// since an existing folder may still refuse writing. Otherwise it returns the documents folder,
// which is not tested.
QString CertLingvisticSuplimentService::_folderTemporar(const QString &downloads, const QString &documente)
{
    if (!downloads.isEmpty() && QFileInfo(downloads).isDir()) {
        const QString probe =
            QDir(downloads).filePath(QStringLiteral(".wt_") + QString::number(QDateTime::currentMSecsSinceEpoch()));
        QFile f(probe);
        // NewOnly makes the open fail if the name is already taken, so the probe never overwrites
        // or deletes a file that was there before.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // QFile buffers its writes, so a full disk may show only at the flush.
            const bool scris = f.write("x", 1) == 1 && f.flush();
            f.close();
            // Removed after closing, because Windows does not normally delete an open file. This
            // is tried even after a failed write, so that no probe is left behind.
            const bool sters = QFile::remove(probe);
            if (scris && sters)
                return downloads;
        }
    }
    return documente;
}

QString CertLingvisticSuplimentService::scrie(const QByteArray &bytes, const json::object &certificat,
                                              const QString &folder, const QDateTime &cand)
{
    // The result is not checked here: if the folder can't be made, the write below fails and
    // reports it.
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(Supliment::numeFisier(certificat, cand));
    // Personal data: the user's alone, and a link planted under the name is replaced, never followed.
    QString motiv;
    // A failed write becomes an exception whose text is UTF-8, as toStdString() produces, so it
    // must be decoded as such for display. Passing both values to one arg() call keeps a "%1" or
    // "%2" inside the path from being replaced in turn.
    if (!PrivateFiles::writeFile(path, bytes, &motiv))
        throw std::runtime_error(
            QStringLiteral("Fișierul PDF nu a putut fi scris (%1): %2").arg(QDir::toNativeSeparators(path), motiv).toStdString());
    return path;
}
