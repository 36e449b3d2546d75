// The staff attendance register: the secretary's administration, locations
// and settings, the printed register and the staffing report.
#include "modules/condica/condica_api.h"

// The table is a function-local static: it is built on the first call and the same object is
// returned by reference from then on. Designated initialisers must follow the order in which the
// fields are declared, so a new row keeps the sequence op, family, method, script, action, params,
// form, result, key, fallback and leaves out what should keep its default. In these rows a List or
// Int result comes with a key, each Post is Checked and has a fallback message, and each Bytes row
// is a Get with result None and no action.
const Rows::Table &Condica::Api::rows()
{
    using namespace Rows;
    using enum Method;
    // The scripts beside the endpoint, relative to its folder.
    constexpr const char *CondicaAdmin = "condica_electronica/condica_admin_api.php";
    // Serves pdfBytes alone. That row names the school through id_unitate and judet and pins
    // output to inline; id_structura is the one parameter marked Given.
    constexpr const char *CondicaPdf = "condica_pdf.php";
    // Shared by nine rows that differ in their action: reads use Get, changes use Post. For
    // example, secSemnaturaManuala posts semnatura_manuala with id_orar marked Positive and motiv
    // marked NotEmpty, and names nr as the key of its Int result. secMotivariBulk lists both the
    // ends of a period and zile, all three marked Given, beside the mod that tells a continuous
    // period from separate days.
    constexpr const char *CondicaSecretar = "condica_electronica/condica_secretar_api.php";
    // Serves secPdfBytes, which needs no action to choose an operation: the row sends the school
    // year and the two ends of the period, and its form is Bytes.
    constexpr const char *CondicaSecretarPdf = "condica_electronica/condica_secretar_pdf.php";
    // Serves incadrarePdfBytes, whose parameters are those of pdfBytes without the period, nivel,
    // director and id_structura, so the request is bound to a school year and not to dates.
    constexpr const char *IncadrarePdf = "incadrare_pdf.php";
    using enum When;
    using enum Form;
    using enum Result;
    // Read only while the static table is initialised, on the first call. The literal lives as
    // long as the program, so a row could keep the pointer itself after the function returns,
    // which a local buffer would not allow; the same holds for the script names above.
    const char *F = "condica";
    // clang-format off
    static const Table rows = {
        {.op = "secCadre", .family = F, .method = Get, .script = CondicaSecretar, .action = "cadre_lista",
         .params = {p("id_an_scolar")}, .result = List, .key = "cadre"},
        {.op = "secCadruOreZi", .family = F, .method = Get, .script = CondicaSecretar, .action = "cadru_ore_zi",
         .params = {p("id_an_scolar"), p("cnp"), p("data")}, .result = List, .key = "ore"},
        {.op = "secSituatie", .family = F, .method = Get, .script = CondicaSecretar, .action = "situatie",
         .params = {p("id_an_scolar"), p("data_start"), p("data_stop")}},
        {.op = "secSemnaturaManuala", .family = F, .method = Post, .script = CondicaSecretar,
         .action = "semnatura_manuala",
         .params = {p("id_an_scolar"), p("cnp_cadru"), p("data"), p("id_orar", Positive), p("motiv", NotEmpty)},
         .form = Checked, .result = Int, .key = "nr", .fallback = "Eroare la semnătură manuală."},
        {.op = "secInterventie", .family = F, .method = Post, .script = CondicaSecretar, .action = "interventie",
         .params = {p("id_an_scolar"), p("cnp_cadru"), p("data"), p("id_orar", Positive), p("motiv", NotEmpty)},
         .form = Checked, .result = Int, .key = "nr", .fallback = "Eroare la intervenție."},
        {.op = "secMotivariBulk", .family = F, .method = Post, .script = CondicaSecretar, .action = "motivari_bulk",
         .params = {p("id_an_scolar"), p("cnps"), p("tip"), p("mod"), p("data_start", Given), p("data_stop", Given),
                    p("zile", Given), p("nr_document", NotEmpty), p("motivare", NotEmpty)},
         .form = Checked, .result = Int, .key = "nr", .fallback = "Eroare la completare."},
        {.op = "secSarbatoriLista", .family = F, .method = Get, .script = CondicaSecretar,
         .action = "sarbatori_lista", .params = {p("id_an_scolar")}, .result = List, .key = "sarbatori"},
        {.op = "secSarbatoareSalveaza", .family = F, .method = Post, .script = CondicaSecretar,
         .action = "sarbatori_salveaza", .params = {p("id_an_scolar"), p("data_start"), p("data_stop"), p("denumire")},
         .form = Checked, .result = None, .fallback = "Eroare la salvarea sărbătorii."},
        {.op = "secSarbatoareSterge", .family = F, .method = Post, .script = CondicaSecretar,
         .action = "sarbatori_sterge", .params = {p("id")}, .form = Checked, .result = None,
         .fallback = "Eroare la ștergere."},
        {.op = "secPdfBytes", .family = F, .method = Get, .script = CondicaSecretarPdf,
         .params = {p("id_an_scolar"), p("data_start"), p("data_stop")}, .form = Bytes, .result = None},

        {.op = "locatiiWhoami", .family = F, .method = Get, .script = CondicaAdmin, .action = "whoami"},
        {.op = "setariGet", .family = F, .method = Get, .script = CondicaAdmin, .action = "setari_get"},
        {.op = "setariSalveaza", .family = F, .method = Post, .script = CondicaAdmin, .action = "setari_salveaza",
         .params = {flag01("gps_obligatoriu"), p("raza_default")}, .form = Checked, .result = None,
         .fallback = "Eroare la salvarea setărilor."},
        {.op = "locatiiLista", .family = F, .method = Get, .script = CondicaAdmin, .action = "locatii_lista",
         .result = List, .key = "locatii"},
        {.op = "locatieSalveaza", .family = F, .method = Post, .script = CondicaAdmin,
         .action = "locatii_salveaza",
         .params = {p("id", Positive), p("denumire"), p("adresa", Given), p("gps_lat", Given), p("gps_lng", Given),
                    p("coordonate"), p("raza_metri"), flag01("activ")},
         .form = Checked, .fallback = "Eroare la salvarea locației."},
        {.op = "locatieSterge", .family = F, .method = Post, .script = CondicaAdmin, .action = "locatii_sterge",
         .params = {p("id")}, .form = Checked, .result = None, .fallback = "Eroare la ștergerea locației."},

        {.op = "pdfBytes", .family = F, .method = Get, .script = CondicaPdf,
         .params = {p("id_an_scolar"), p("id_unitate"), Param{"judet", Always, Kind::JudetOrBc}, p("data_start"),
                    p("data_stop"), p("nivel"), p("director"), p("tip"), fixed("output", "inline"),
                    p("id_structura", Given)},
         .form = Bytes, .result = None},
        {.op = "incadrarePdfBytes", .family = F, .method = Get, .script = IncadrarePdf,
         .params = {p("id_an_scolar"), p("id_unitate"), Param{"judet", Always, Kind::JudetOrBc}, p("tip"),
                    fixed("output", "inline")},
         .form = Bytes, .result = None},
    };
    // clang-format on
    return rows;
}
