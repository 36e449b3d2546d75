/*
 * Holds the county table and answers lookups on it by code. The rows live in one list, and the
 * lookup functions hand out pointers or references into that list instead of copies. A name lookup
 * goes through the code lookup, which scans the list, so the table is the only thing to edit when
 * a row changes.
 */
#include "core/text/judete.h"

namespace Judete {

const QList<Judet> &all()
{
    // Built on the first call and kept until the program ends, so the pointers and references
    // handed out below stay valid. The ids do not follow the order of the codes ("ag" is 3, "ar"
    // is 2), so a row's position says nothing about its id.
    static const QList<Judet> rows = {
        {QStringLiteral("ab"), QStringLiteral("Alba"), 1},
        {QStringLiteral("ag"), QStringLiteral("Argeș"), 3},
        {QStringLiteral("ar"), QStringLiteral("Arad"), 2},
        {QStringLiteral("b"), QStringLiteral("București"), 40},
        {QStringLiteral("bc"), QStringLiteral("Bacău"), 4},
        {QStringLiteral("bh"), QStringLiteral("Bihor"), 5},
        {QStringLiteral("bn"), QStringLiteral("Bistrița-Năsăud"), 6},
        {QStringLiteral("br"), QStringLiteral("Brăila"), 8},
        {QStringLiteral("bt"), QStringLiteral("Botoșani"), 7},
        {QStringLiteral("bv"), QStringLiteral("Brașov"), 9},
        {QStringLiteral("bz"), QStringLiteral("Buzău"), 10},
        {QStringLiteral("cj"), QStringLiteral("Cluj"), 12},
        {QStringLiteral("cl"), QStringLiteral("Călărași"), 11},
        {QStringLiteral("cs"), QStringLiteral("Caraș-Severin"), 13},
        {QStringLiteral("ct"), QStringLiteral("Constanța"), 14},
        {QStringLiteral("cv"), QStringLiteral("Covasna"), 15},
        {QStringLiteral("db"), QStringLiteral("Dâmbovița"), 16},
        {QStringLiteral("dj"), QStringLiteral("Dolj"), 17},
        {QStringLiteral("gj"), QStringLiteral("Gorj"), 18},
        {QStringLiteral("gl"), QStringLiteral("Galați"), 19},
        {QStringLiteral("gr"), QStringLiteral("Giurgiu"), 20},
        {QStringLiteral("hd"), QStringLiteral("Hunedoara"), 22},
        {QStringLiteral("hr"), QStringLiteral("Harghita"), 23},
        {QStringLiteral("if"), QStringLiteral("Ilfov"), 24},
        {QStringLiteral("il"), QStringLiteral("Ialomița"), 21},
        {QStringLiteral("is"), QStringLiteral("Iași"), 26},
        {QStringLiteral("mh"), QStringLiteral("Mehedinți"), 27},
        {QStringLiteral("mm"), QStringLiteral("Maramureș"), 25},
        {QStringLiteral("ms"), QStringLiteral("Mureș"), 28},
        {QStringLiteral("nt"), QStringLiteral("Neamț"), 29},
        {QStringLiteral("ot"), QStringLiteral("Olt"), 30},
        {QStringLiteral("ph"), QStringLiteral("Prahova"), 31},
        {QStringLiteral("sb"), QStringLiteral("Sibiu"), 32},
        {QStringLiteral("sj"), QStringLiteral("Sălaj"), 34},
        {QStringLiteral("sm"), QStringLiteral("Satu Mare"), 35},
        {QStringLiteral("sv"), QStringLiteral("Suceava"), 33},
        {QStringLiteral("tl"), QStringLiteral("Tulcea"), 36},
        {QStringLiteral("tm"), QStringLiteral("Timiș"), 37},
        {QStringLiteral("tr"), QStringLiteral("Teleorman"), 38},
        {QStringLiteral("vl"), QStringLiteral("Vâlcea"), 39},
        {QStringLiteral("vn"), QStringLiteral("Vrancea"), 41},
        {QStringLiteral("vs"), QStringLiteral("Vaslui"), 42},
    };
    return rows;
}

const Judet *byCod(const QString &cod)
{
    for (const Judet &j : all()) {
        if (j.cod == cod)
            return &j;
    }
    return nullptr;
}

// Dereferences the lookup without a check, so the table must keep its "bc" row.
const Judet &implicit() { return *byCod(QStringLiteral("bc")); }

QString denumire(const QString &cod)
{
    const Judet *j = byCod(cod);
    // "cj" gives "Cluj". The lookup is case-sensitive, so "CJ" finds no row and comes back as
    // "CJ", and an empty code stays empty.
    return j ? j->denumire : cod.toUpper();
}

} // namespace Judete
