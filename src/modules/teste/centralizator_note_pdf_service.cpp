// Laid out from the rows alone; reading the rows' classes, names, scores
// and states follows the results screen, so both show the same labels.
#include "modules/teste/centralizator_note_pdf_service.h"

#include "modules/teste/teste_rezultate.h"
#include "platform/private_files.h"

using namespace pdf;
namespace TR = TesteRezultate;

namespace {
const QColor kHeaderFill(0xEE, 0xEE, 0xEE);
const QColor kGrid(0x75, 0x75, 0x75);
const QColor kFooter(0x9E, 0x9E, 0x9E);

BlockPtr header(const QString &titlu, const QString &clasa, const QString &generatLa)
{
    return stack({text(QStringLiteral("CENTRALIZATOR NOTE"), style(16, true), Align::Center), spacer(12),
                  text(QStringLiteral("Chestionar: ") + titlu, style(12, true)), spacer(4),
                  text(QStringLiteral("Clasa: ") + clasa, style(12)), spacer(4),
                  text(QStringLiteral("Data generare: ") + generatLa, style(10)), spacer(12)});
}

TableCell headCell(const QString &t, Align a) { return cell(t, style(10, true), a); }

// Lays out the rows of one class. The three fixed columns take 30 + 60 + 70 = 160 pt, and the name
// column shares out what is left of the width, so long names get the room. The cells of the header
// row and of each body row must keep the order of these four columns.
BlockPtr tabel(const TR::Grupa &g)
{
    auto t = std::make_shared<Table>();
    t->columns = {Column::pt(30), Column::share(1), Column::pt(60), Column::pt(70)};
    t->style.padding = QMarginsF(4, 3, 4, 3);
    t->style.grid(Stroke::solid(1, kGrid));
    t->style.headerBackground = kHeaderFill;
    t->header.push_back({{headCell(QStringLiteral("Nr."), Align::Center), headCell(QStringLiteral("Nume și prenume"), Align::Left),
                          headCell(QStringLiteral("Nota"), Align::Center), headCell(QStringLiteral("Status"), Align::Center)},
                         kHeaderFill});
    // Numbering is local to the call, so it starts again at 1 for every class rather than running
    // through the document.
    int nr = 0;
    t->rows.reserve(std::size_t(g.randuri.size()));
    // The group holds pointers to the rows, not copies, so the list that was grouped must stay
    // alive and unchanged until the table is built.
    for (const json::object *r : g.randuri) {
        // The increment comes before the use, so the first row shows 1. A name or score that
        // cannot be read shows "-" and the row still keeps its place and number.
        t->rows.push_back({{cell(QString::number(++nr), style(10), Align::Center),
                            cell(TR::valoare(*r, "elev_nume_prenume").value_or(QStringLiteral("-")), style(10)),
                            cell(TR::valoare(*r, "punctaj_total").value_or(QStringLiteral("-")), style(10), Align::Center),
                            cell(TR::stare(*r).eticheta, style(10), Align::Center)},
                           QColor(Qt::white)});
    }
    return t;
}
} // namespace

QStringList CentralizatorNotePdfService::fonts()
{
    return {QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Symbols2")};
}

QByteArray CentralizatorNotePdfService::build(const QString &titlu, const QString &generatLa,
                                              const QList<json::object> &randuri, LayoutSummary *summary)
{
    Document doc;
    doc.fonts = FontSet::resolve(fonts());
    doc.title = QStringLiteral("Centralizator - ") + titlu;
    // Called with the page number and the page total, so it can only be filled in once the layout
    // knows how many pages there are. It captures nothing, which lets the same block serve every
    // section.
    const PageBlock footer = [](int page, int count) -> BlockPtr {
        BoxStyle bs;
        bs.padding = QMarginsF(0, 10, 0, 0);
        return box(text(QStringLiteral("Pagina ") + QString::number(page) + QStringLiteral(" din ") + QString::number(count),
                        style(8, false, kFooter), Align::Right),
                   bs);
    };
    // The groups point into `randuri`, which the caller keeps alive for the whole of this call.
    const QList<TR::Grupa> grupe = TR::grupeaza(randuri);
    for (const TR::Grupa &g : grupe) {
        Section &s = doc.addSection(PageSetup::a4Portrait(40));
        s.header = samePage(header(titlu, g.clasa, generatLa));
        s.footer = footer;
        s.body = {tabel(g)};
    }
    if (grupe.isEmpty()) {
        // No rows: one page with the header and an empty table, not a failure.
        Section &s = doc.addSection(PageSetup::a4Portrait(40));
        // There is no class to name here, so a dash stands in its place.
        s.header = samePage(header(titlu, QStringLiteral("—"), generatLa));
        s.footer = footer;
        // A default group has no rows, so the loop in tabel() does not run and only the header row
        // is drawn.
        s.body = {tabel(TR::Grupa{})};
    }
    return doc.toPdf(summary);
}

// Launch 42 at 14:07:09 on 5 March 2024 gives "centralizator_42_20240305_140709.pdf". The time
// goes down to seconds, so two calls for one launch within the same second give the same name.
QString CentralizatorNotePdfService::fileName(qint64 trimitereId, const QDateTime &moment)
{
    return QStringLiteral("centralizator_") + QString::number(trimitereId) + u'_'
           + moment.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".pdf");
}

QString CentralizatorNotePdfService::write(qint64 trimitereId, const QDateTime &moment, const QByteArray &bytes)
{
    // The grades name students: the user's private folder, never a guessable shared path.
    const QString name = fileName(trimitereId, moment);
    QString error;
    const std::optional<QString> path = PrivateFiles::write(name, bytes, &error);
    // The two-argument arg() replaces %1 and %2 in one pass, so a percent sign inside the name or
    // the reason is not taken for a placeholder.
    if (!path)
        throw std::runtime_error(QStringLiteral("Fișierul %1 nu a putut fi scris: %2").arg(name, error).toStdString());
    return *path;
}
