#pragma once
// Sample raw catalogue histories ("fm_brute_data") and a combined-sheet
// reply ("fm_obtine_combinat") for one student, as the server sends them:
// a complete lower-secondary history, a transfer between two schools, a
// repeated year, one subject spelt with and without diacritics across the
// years, and the re-examination members of slots 9 and 10. Shared by the
// processor and document tests and by the sample platform's handlers.
#include "core/json/json_read.h"

#include <QByteArray>

namespace FmFixtures {

// Born 15.09.2009 (the CNP's century digit 5 gives 20xx).
inline constexpr qint64 kCnp = 5090915040039;

inline json::object parse(const char *text) { return jr::parse(QByteArray(text))->as_object(); }

// V to VIII at one school, with the primary years before them, the class
// information of the four gim years, register entry 123/2/45 and the
// archive of every year. Subjects: slot 1 "Limba și literatura română"
// (written "LIMBA SI LITERATURA ROMANA" in VI), slot 2 "Matematică", slot 9
// "Educație fizică" (re-examined in VII: "corigenta9" 7), slot 10
// "Religie" ("corigent10" 8 in VIII; "corigenta10" there must be ignored).
inline const char *istoricGimText()
{
    return R"({
  "cnp": 5090915040039,
  "unitate_pj": "Școala Gimnazială Nr. 1 Bacău",
  "nume_actualizat": {"nume_prenume": "Popescu Ștefan-Andrei"},
  "date_personale": {"nationalitatea": "română", "tata": " Popescu Ion ", "mama": "Popescu Maria ", "locul_nasterii": "Bacău"},
  "date_unitate": {"director": "Ionescu Dan", "secretar": "Vasile Ana", "antet": "Str. Mare 1\nBacău", "minister": "MINISTERUL EDUCAȚIEI", "cif": "RO 4353250"},
  "registru_matricol": {"numar": 123, "volumul": "2", "pagina": 45},
  "istoric_clase": [
    {"anull": 19, "id_clasa": 401, "id_unit_sc": 7, "NUME_CLASA": "IV A", "an_scolar": "2019-2020", "DENUMIRE_UNITATE_PJ": "Școala Gimnazială Nr. 1 Bacău", "TIP_FORMATIUNE": "Învățământ de masă", "mentiuni": "Premiul al II-lea"},
    {"anull": 20, "id_clasa": 501, "id_unit_sc": 7, "NUME_CLASA": "V A", "an_scolar": "2020-2021", "DENUMIRE_UNITATE_PJ": "Școala Gimnazială Nr. 1 Bacău", "TIP_FORMATIUNE": "Învățământ de masă", "mentiuni": "Premiul I"},
    {"anull": 21, "id_clasa": 601, "id_unit_sc": 7, "NUME_CLASA": "VI A", "an_scolar": "2021-2022", "DENUMIRE_UNITATE_PJ": "Școala Gimnazială Nr. 1 Bacău", "TIP_FORMATIUNE": "Învățământ de masă", "mentiuni": "-"},
    {"anull": 22, "id_clasa": 701, "id_unit_sc": 7, "NUME_CLASA": "VII A", "an_scolar": "2022-2023", "DENUMIRE_UNITATE_PJ": "Școala Gimnazială Nr. 1 Bacău", "TIP_FORMATIUNE": "Învățământ de masă"},
    {"anull": 23, "id_clasa": 801, "id_unit_sc": 7, "NUME_CLASA": "VIII A", "an_scolar": "2023-2024", "DENUMIRE_UNITATE_PJ": "Școala Gimnazială Nr. 1 Bacău", "TIP_FORMATIUNE": "Învățământ de masă", "mentiuni": " Mențiune la olimpiada de matematică "}
  ],
  "clasa_info_lookup": [
    {"anull": 20, "id_clasa": 501, "id_unit_sc": 7, "clasa_fm": 5},
    {"anull": 21, "id_clasa": 601, "id_unit_sc": 7, "clasa_fm": "6"},
    {"anull": 22, "id_clasa": 701, "id_unit_sc": 7, "clasa_fm": 7},
    {"anull": 23, "id_clasa": 801, "id_unit_sc": 7, "clasa_fm": 8, "filiera": null}
  ],
  "arhiva": [
    {"id_unit_sc": 7, "id_an_scol": 20, "id_judetul": 4, "id_clasa_s": 501, "media1": "9.50", "media2": "8", "media9": "10"},
    {"id_unit_sc": 7, "id_an_scol": 21, "id_judetul": 4, "id_clasa_s": 601, "media1": "9", "media2": "8.75", "media9": "9"},
    {"id_unit_sc": 7, "id_an_scol": 22, "id_judetul": 4, "id_clasa_s": 701, "media1": "8.50", "media2": "7", "media9": "4", "corigenta9": "7"},
    {"id_unit_sc": 7, "id_an_scol": 23, "id_judetul": 4, "id_clasa_s": 801, "media1": "9.25", "media2": "9", "media9": "10", "media10": "6", "corigent10": "8", "corigenta10": "5"}
  ],
  "discipline_per_arh": {
    "7|20|4|501": [
      {"ordine": 1, "clasa_fm": 5, "disciplina": "Limba și literatura română"},
      {"ordine": 2, "clasa_fm": 5, "disciplina": "Matematică"},
      {"ordine": 9, "clasa_fm": 5, "disciplina": "Educație fizică"}
    ],
    "7|21|4|601": [
      {"ordine": 1, "clasa_fm": "6", "disciplina": "LIMBA SI LITERATURA ROMANA"},
      {"ordine": 2, "clasa_fm": 6, "disciplina": "matematica"},
      {"ordine": 9, "clasa_fm": 6, "disciplina": "Educație fizică"}
    ],
    "7|22|4|701": [
      {"ordine": 1, "clasa_fm": 7, "disciplina": "Limba și literatura română"},
      {"ordine": 2, "clasa_fm": 7, "disciplina": "Matematică"},
      {"ordine": 9, "clasa_fm": 7, "disciplina": "Educație fizică"}
    ],
    "7|23|4|801": [
      {"ordine": 1, "clasa_fm": 8, "disciplina": "Limba și literatura română"},
      {"ordine": 2, "clasa_fm": 8, "disciplina": "Matematică"},
      {"ordine": 9, "clasa_fm": 8, "disciplina": "Educație fizică"},
      {"ordine": 10, "clasa_fm": 8, "disciplina": "Religie"}
    ]
  }
})";
}
inline json::object istoricGim() { return parse(istoricGimText()); }

// V and VI at one school, VII and VIII at another (class names "7B" and
// "VIII-B" without class information), a register entry without a volume,
// a form of education left empty, an unnamed unit, no mentions.
inline const char *istoricTransferText()
{
    return R"({
  "cnp": 6100203040012,
  "unitate_pj": "Școala Gimnazială Nr. 5 Onești",
  "nume_actualizat": {"nume_prenume": "Marin Ioana"},
  "date_personale": {"nationalitatea": "română"},
  "registru_matricol": {"numar": "77", "pagina": 3},
  "istoric_clase": [
    {"anull": 21, "id_clasa": 511, "id_unit_sc": 9, "NUME_CLASA": "V B", "an_scolar": "2021-2022", "DENUMIRE_UNITATE_PJ": "Școala Gimnazială Nr. 2 Bacău", "TIP_FORMATIUNE": "Învățământ de masă"},
    {"anull": 22, "id_clasa": 611, "id_unit_sc": 9, "NUME_CLASA": "VI B", "an_scolar": "2022-2023", "DENUMIRE_UNITATE_PJ": "Școala Gimnazială Nr. 2 Bacău", "TIP_FORMATIUNE": "Învățământ de masă"},
    {"anull": 23, "id_clasa": 712, "id_unit_sc": 12, "NUME_CLASA": "VII-B", "an_scolar": "2023-2024", "DENUMIRE_UNITATE_PJ": "Școala Gimnazială Nr. 5 Onești", "TIP_FORMATIUNE": ""},
    {"anull": 24, "id_clasa": 812, "id_unit_sc": 12, "NUME_CLASA": "VIII-B", "an_scolar": "2024-2025", "DENUMIRE_UNITATE_PJ": "", "TIP_FORMATIUNE": "Învățământ de masă"}
  ]
})";
}
inline json::object istoricTransfer() { return parse(istoricTransferText()); }

// VI done twice (2021-2022 at first, 2022-2023 again), VII missing; the
// second VI row's mentions must not reach the sheet's first row of that year.
inline const char *istoricRepetentText()
{
    return R"({
  "cnp": 5090915040039,
  "istoric_clase": [
    {"anull": 20, "id_clasa": 501, "id_unit_sc": 7, "NUME_CLASA": "V A", "an_scolar": "2020-2021", "DENUMIRE_UNITATE_PJ": "Școala Nr. 1", "TIP_FORMATIUNE": "Învățământ de masă"},
    {"anull": 21, "id_clasa": 601, "id_unit_sc": 7, "NUME_CLASA": "VI A", "an_scolar": "2021-2022", "DENUMIRE_UNITATE_PJ": "Școala Nr. 1", "TIP_FORMATIUNE": "Învățământ de masă", "mentiuni": "Repetent"},
    {"anull": 21, "id_clasa": 602, "id_unit_sc": 7, "NUME_CLASA": "VI B", "an_scolar": "2021-2022", "DENUMIRE_UNITATE_PJ": "Școala Nr. 1", "TIP_FORMATIUNE": "Învățământ de masă", "mentiuni": "Mutat în VI B"},
    {"anull": 22, "id_clasa": 603, "id_unit_sc": 7, "NUME_CLASA": "VI C", "an_scolar": "2022-2023", "DENUMIRE_UNITATE_PJ": "Școala Nr. 1", "TIP_FORMATIUNE": "Învățământ de masă", "mentiuni": "Reînscris"},
    {"anull": 24, "id_clasa": 801, "id_unit_sc": 7, "NUME_CLASA": "VIII A", "an_scolar": "2024-2025", "DENUMIRE_UNITATE_PJ": "Școala Nr. 1", "TIP_FORMATIUNE": "Învățământ de masă"}
  ]
})";
}
inline json::object istoricRepetent() { return parse(istoricRepetentText()); }

// Both stored levels of one student for the combined I-VIII sheet: a subject
// spelt with diacritics in the primary list and without in the gim one, a
// "—" placeholder with and without values, a gim-only subject numbered
// among the primary ones, a subject without any number, the CP column, and
// archived yearly averages (one of them without a value).
inline const char *combinatText()
{
    return R"({
  "master": {"id_catalog_documente_elev": 41, "cnp": "5090915040039", "numele_prenumele": "Popescu Ștefan-Andrei", "adeve_matrico": "FOAIE MATRICOLĂ", "unitate": "Școala Gimnazială Nr. 1 Bacău", "nr_registru": 12, "data_registru": "2025-06-20"},
  "pag1_prim": [
    {"ordine": 2, "anul_scolar": "2016-2017", "unitatea": "Școala Nr. 1", "anul_forma": "Învățământ de masă, ZI", "matricol": "123 /vol. 2 /pag. 45"},
    {"ordine": 1, "anul_scolar": "2015-2016", "unitatea": "Școala Nr. 1", "anul_forma": "Învățământ de masă, ZI", "matricol": "123 /vol. 2 /pag. 45"}
  ],
  "pag1_gim": [
    {"ordine": 1, "anul_scolar": "2020-2021", "unitatea": "Școala Nr. 1"},
    {"anul_scolar": "2021-2022", "unitatea": "Școala Nr. 1", "ordine": 2}
  ],
  "disc_prim": [
    {"disciplina": "Limba și literatura română", "ordine": 1, "0_media": "FB", "1_media": "FB", "4_media": "B"},
    {"disciplina": "Matematică", "ordine": 2, "1_media": "B", "2_media": " FB "},
    {"disciplina": "— rând liber", "ordine": 3},
    {"disciplina": "— opțional", "ordine": 4, "3_media": "FB"},
    {"disciplina": "  ", "ordine": 5, "1_media": "B"}
  ],
  "disc_gim": [
    {"disciplina": "LIMBA SI LITERATURA ROMANA", "ordine": 7, "5_media_numeric": "9.50", "8_media_numeric": "9"},
    {"disciplina": "Istorie", "ordine": 2, "6_media_numeric": "8"},
    {"disciplina": "Matematica", "ordine": 3, "5_media_numeric": "8,75", "6_media_numeric": "9.25"},
    {"disciplina": "Consiliere", "7_media_numeric": "10"}
  ],
  "medii_ref": {"5": {"media": "9.13", "status": "PROMOVAT 9.13"}, "6": {"media": null, "status": ""}, "x": {"media": "1"}, "7": "nu"}
})";
}
inline json::object combinat() { return parse(combinatText()); }

} // namespace FmFixtures
