// See diploma_forms.h. The item lists read top to bottom as the dialogs
// show them; the complete form's tail is the ministry export's further
// columns, under the keys the server stores them with (its misspelt
// "cartificat_" keys included).
#include "modules/secretariat/diploma_forms.h"

#include <QRegularExpression>

namespace DiplomaForms {

namespace {

using K = Item::Kind;

// Headings and notes get an empty key, which is harmless because isInput() is false for them:
// keys() and both passes of saveMap() step over them. The text is decoded as UTF-8, since the
// labels carry Romanian letters that Latin-1 would garble.
Item H(const char *text) { return {K::Heading, QString(), QString::fromUtf8(text)}; }
Item N(const char *text) { return {K::Note, QString(), QString::fromUtf8(text)}; }
// A plain text input. The key is the member name looked up in the row and sent back by a save, so
// changing it changes what is stored; it must stay ASCII to survive the Latin-1 reading. The label
// is display text only and can be reworded freely.
Item F(const char *key, const char *label) { return {K::Field, QString::fromLatin1(key), QString::fromUtf8(label)}; }
// Same as F except for the kind, which moves the key to the second pass of saveMap(), where a
// DateState decides the value and not the typed text.
Item D(const char *key, const char *label)
{
    return {K::DateField, QString::fromLatin1(key), QString::fromUtf8(label)};
}

// Looks a member up by a QString key. The result can be null, and otherwise belongs to the row, so
// it is good only while the row lives unchanged.
const json::value *valueOf(const json::object &row, const QString &key)
{
    // The view below has no copy of the bytes, so they need a named owner that lasts until the
    // lookup is done.
    const QByteArray k = key.toUtf8();
    return jr::member(row, std::string_view(k.constData(), size_t(k.size())));
}

// An absent member and a JSON null count as the same thing. A stored empty string does not: for
// {"cif": ""} this is false, so saveMap() still sends that key.
bool lacks(const json::object &row, const QString &key)
{
    const json::value *v = valueOf(row, key);
    return !v || v->is_null();
}

// Writes one key of the map as text. Indexing creates the key or overwrites it, so a key listed
// twice in a form would leave a single member holding the later value.
void put(json::object &out, const QString &key, const QString &value)
{
    const QByteArray k = key.toUtf8();
    out[json::string_view(k.constData(), size_t(k.size()))] = jr::toJson(value);
}

} // namespace

// Walks the items in display order and keeps the inputs, dates included. For manual() the list
// starts with "prenume_tata" and "prenume_mama", the note and heading above them being skipped.
QStringList Form::keys() const
{
    QStringList out;
    for (const Item &i : items)
        if (i.isInput())
            out << i.key;
    return out;
}

// The form for what is filled in by hand. It holds the one date field of the two forms,
// "data_eliberarii"; everything else here is text, the diploma and registration numbers included,
// so leading zeros survive as typed.
const Form &manual()
{
    // Built on the first call and shared by all later ones, so the reference stays good and must
    // not be modified. The colour is ARGB with a leading FF, that is, fully opaque.
    static const Form f{QStringLiteral("Completare manuală — nu vine din Excel"),
                        0xFF7B1FA2,
                        {
                            N("Aceste câmpuri apar pe diplomă dar NU există în exportul ministerului. Media în litere, directorul și "
                              "secretarul se precompletează automat la import (director/secretar din Foi Matricole) — verificați-le."),
                            H("Părinți (fiul / fiica lui …)"),
                            F("prenume_tata", "Numele tatălui"),
                            F("prenume_mama", "Numele mamei"),
                            H("Unitatea — localitate/județ (din localitatea … județul …)"),
                            F("loc_nastere", "Localitatea unității"),
                            F("judet_nastere", "Județul unității"),
                            F("cif", "CIF unitate (auto „-\" în față până la 10 caractere)"),
                            F("unitate_emitenta", "Unitatea emitentă „eliberată de\" (gol = auto)"),
                            H("Media în litere"),
                            F("media_litere", "Media generală în litere"),
                            H("Eliberare"),
                            F("numar_diploma", "Numărul diplomei"),
                            F("nr_inregistrare", "Nr. înregistrare"),
                            D("data_eliberarii", "Data eliberării"),
                            N("Alegi data din calendar (zz.ll.aaaa). Din ea se completează automat ziua / luna (cifră sau text) / anul "
                              "(2026 sau 26) pe diplomă."),
                            F("localitate_eliberare", "Localitatea eliberării"),
                            F("judet_eliberare", "Județul eliberării"),
                            H("Semnături"),
                            F("nume_director", "Numele directorului"),
                            F("nume_secretar", "Numele secretarului"),
                            F("presedinte_comisie", "Președintele comisiei din centrul de examen"),
                            N("Președintele comisiei se completează de regulă o singură dată în „Date comune\" (înainte de import) — aici "
                              "poți corecta per elev dacă e nevoie."),
                            H("Recunoaștere/echivalare competențe (doar dacă e cazul)"),
                            F("examen_c", "Examen recunoscut/echivalat — proba C (lb. străină)"),
                            F("nivel_recunoscut_echivalat_c", "Nivel recunoscut și echivalat — proba C"),
                            F("examen_d", "Examen recunoscut/echivalat — proba D (competențe digitale)"),
                        }};
    return f;
}

// The form for the values that come from the workbook. All its inputs are text fields,
// "data_nasterii" too, so a birth date is saved as typed and trimmed, without the yyyy-MM-dd
// handling that a date field gets.
const Form &complet()
{
    // A lambda called on the spot lets the list be finished with a loop while f itself stays const
    // and is still initialised just once.
    static const Form f = [] {
        Form c{QStringLiteral("Editare completă — date din Excel"),
               0xFFEF6C00,
               {
                   H("Identitate"),
                   F("nume", "Nume"),
                   F("prenume", "Prenume"),
                   F("initiala", "Inițiala tatălui"),
                   F("nume_prenume", "Nume + prenume (complet)"),
                   F("sex", "Sex (M/F)"),
                   F("data_nasterii", "Data nașterii"),
                   F("cod_candidat", "Cod candidat"),
                   H("Date școlare"),
                   F("scoala", "Unitatea de învățământ (unde a studiat)"),
                   F("clasa", "Clasa"),
                   F("filiera", "Filiera"),
                   F("profil", "Profil"),
                   F("specializare", "Specializare / Calificare"),
                   F("forma_inv", "Forma de învățământ"),
                   F("mediu", "Mediu"),
                   F("promotia", "Promoția"),
                   F("sesiunea", "Sesiunea"),
                   F("tip_bac", "Tip bacalaureat"),
                   H("Centru examen"),
                   F("centru_examen", "Centru examen"),
                   F("cod_centru_examen", "Cod centru examen"),
                   F("judet_centru", "Județ centru"),
                   H("Probe scrise"),
                   F("disciplina_ea", "Disciplina Ea (lb. română)"),
                   F("nota_ea", "Nota Ea"),
                   F("disciplina_eb", "Disciplina Eb (lb. maternă)"),
                   F("nota_eb", "Nota Eb"),
                   F("disciplina_ec", "Disciplina Ec (obligatorie)"),
                   F("nota_ec", "Nota Ec"),
                   F("disciplina_ed", "Disciplina Ed (alegere)"),
                   F("nota_ed", "Nota Ed"),
                   H("Competențe"),
                   F("comp_romana_orala", "Competență lb. română (A)"),
                   F("comp_materna_orala", "Competență lb. maternă (B)"),
                   F("disciplina_moderna", "Limbă modernă (C)"),
                   F("nivel_limba_moderna", "Nivel lb. modernă (C)"),
                   F("comp_digitale", "Competențe digitale (D)"),
                   H("Rezultat"),
                   F("media_generala", "Media generală (cifră)"),
                   F("status_final", "Status final"),
                   H("Câmpuri suplimentare din Excel (toate celelalte coloane)"),
                   N("Toate coloanele din exportul ministerului — competențe detaliate, contestații, note finale, lb. maternă, "
                     "etc. Le poți pune pe diplomă din editorul de așezare („Adaugă câmp\") și le editezi aici."),
               }};
        // Pairs of key and label for the remaining columns. A further column needs one more row
        // here and nothing else, since the loop below turns each pair into a text field and
        // saveMap() works from the form's items.
        static const char *const extra[][2] = {
            {"telefon", "Telefon"},
            {"email", "E-mail"},
            {"centru_evaluare", "Centru de evaluare"},
            {"cod_centru_evaluare", "Cod centru evaluare"},
            {"rezultate_recunoscute", "Rezultate recunoscute"},
            {"promotia_curenta", "Promoția curentă"},
            {"note_recun_a", "Notă recunoscută A"},
            {"note_recun_b", "Notă recunoscută B"},
            {"note_recun_c", "Notă recunoscută C"},
            {"note_recun_d", "Notă recunoscută D"},
            {"note_recun_ea", "Notă recunoscută Ea"},
            {"note_recun_eb", "Notă recunoscută Eb"},
            {"note_recun_ec", "Notă recunoscută Ec"},
            {"note_recun_ed", "Notă recunoscută Ed"},
            {"status_c", "Status competență C"},
            {"status_ea", "Status proba Ea"},
            {"status_eb", "Status proba Eb"},
            {"status_ec", "Status proba Ec"},
            {"status_ed", "Status proba Ed"},
            {"c_ita", "Comp. C — ITA"},
            {"c_scris_itc", "Comp. C — scris ITC"},
            {"c_scris_pms", "Comp. C — scris PMS"},
            {"c_oral_pmo", "Comp. C — oral PMO"},
            {"c_oral_io", "Comp. C — oral IO"},
            {"ita", "ITA"},
            {"scris_itc", "Scris ITC"},
            {"scris_pms", "Scris PMS"},
            {"oral_pmo", "Oral PMO"},
            {"oral_io", "Oral IO"},
            {"punctaj", "Punctaj comp. C"},
            {"contestatie_ea", "Contestație Ea"},
            {"nota_contestatie_ea", "Notă contestație Ea"},
            {"contestatie_eb", "Contestație Eb"},
            {"nota_contestatie_eb", "Notă contestație Eb"},
            {"contestatie_ec", "Contestație Ec"},
            {"nota_contestatie_ec", "Notă contestație Ec"},
            {"contestatie_ed", "Contestație Ed"},
            {"nota_contestatie_ed", "Notă contestație Ed"},
            {"nota_finala_ea", "Notă finală Ea"},
            {"nota_finala_eb", "Notă finală Eb"},
            {"nota_finala_ec", "Notă finală Ec"},
            {"nota_finala_ed", "Notă finală Ed"},
            {"ec_lb_materna", "Comp. C în lb. maternă"},
            {"ed_lb_materna", "Comp. D în lb. maternă"},
            {"nota_comp_digitale", "Notă competențe digitale"},
            {"d_lb_materna", "Comp. digitale în lb. maternă"},
            {"status_initial", "Status inițial"},
            {"media_initiala", "Media inițială"},
            {"subcomisie", "Subcomisie"},
            {"cartificat_c", "Certificat comp. C"},
            {"cartificat_d", "Certificat comp. D"},
            {"clasa_ea", "Clasa la Ea"},
            {"clasa_eb", "Clasa la Eb"},
            {"clasa_ec", "Clasa la Ec"},
            {"clasa_ed", "Clasa la Ed"},
            {"dnl", "DNL"},
            {"certif_francofon", "Certificat francofon"},
            {"nota_dnl", "Notă DNL"},
            {"nota_anticipata", "Notă anticipată"},
            {"nota_cult_spaniola", "Notă cultură spaniolă"},
            {"sistemdeoperare", "Sistem de operare"},
            {"pachetbirotica", "Pachet birotică"},
        };
        // Appending after the initial list puts these fields under its last heading and note,
        // which introduce them; a heading added at the end of that list would take them over.
        for (const auto &e : extra)
            c.items << F(e[0], e[1]);
        return c;
    }();
    return f;
}

// saveMap() falls back on this same reading when no text is given for a key, so an input nobody
// filled goes back with the value it would have shown, apart from trimmed spaces.
QString initialText(const json::object &row, const QString &key) { return jr::text(valueOf(row, key)); }

// Reads in two steps, shape first and calendar second. An invalid result does not mean the row is
// empty: saveMap() looks at the stored text again to tell an empty value from one that could not
// be read.
QDate initialDate(const json::object &row, const QString &key)
{
    // Anchored at the start only, so a value with a time behind the date passes too:
    // "2024-06-15T10:00:00" matches, while "15.06.2024" does not.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}"));
    const QString t = initialText(row, key);
    if (!iso.match(t).hasMatch())
        return {};
    // The first ten characters are the date part, any time is cut off. "2024-02-30" has the right
    // shape but is no real day, and comes out invalid here.
    return QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
}

// Picks a day to open on and changes nothing in the field: with a stored 2019-05-01 the picker
// opens on 2023-01-01, and the stored date stays until the user chooses another.
QDate pickerStart(const QDate &date, const QDate &today)
{
    const QDate d = date.isValid() ? date : today;
    // The validity test covers the case where neither the field nor today gives a usable date.
    // Both limits are themselves allowed, so 2023-01-01 and 2030-01-01 are returned as they are.
    if (!d.isValid() || d < firstPickable())
        return firstPickable();
    if (d > lastPickable())
        return lastPickable();
    return d;
}

// Without a label this falls back on the word "Data", unlike Item::caption(), which falls back on
// the key. For "Data eliberării" and 5 June 2026 it gives "Data eliberării: 05.06.2026".
QString dateCaption(const Item &item, const QDate &date)
{
    const QString label = item.label.isEmpty() ? QStringLiteral("Data") : item.label;
    if (!date.isValid())
        return label;
    return label + QStringLiteral(": ") + date.toString(QStringLiteral("dd.MM.yyyy"));
}

// Runs over the form's items, not over the two hashes, so an entry under a key the form does not
// have is ignored. Each input ends in one of two ways, sent with a value or left out of the map,
// and leaving it out is how the stored value is kept from being overwritten.
json::object saveMap(const json::object &row, const Form &form, const QHash<QString, QString> &texts,
                     const QHash<QString, DateState> &dates)
{
    json::object out;
    const json::value *id = jr::member(row, "id");
    // The id is copied as a JSON value, so a number stays a number and a text stays a text. When
    // the row has none the member is still present, as null.
    out["id"] = id ? *id : json::value(nullptr);
    for (const Item &i : form.items) {
        if (i.kind != Item::Kind::Field)
            continue;
        // A missing entry and an empty one differ: with "12" stored, no entry sends "12" again,
        // while an entry holding "" or only spaces sends "" and so clears the field.
        const QString t = texts.value(i.key, initialText(row, i.key)).trimmed();
        // Nothing stored and nothing typed, so the key stays out. Without this test each save
        // would turn absent or null members into empty strings.
        if (t.isEmpty() && lacks(row, i.key))
            continue;
        put(out, i.key, t);
    }
    // A separate pass, so the date keys are added after all the text keys, wherever they stand in
    // the form.
    for (const Item &i : form.items) {
        if (i.kind != Item::Kind::DateField)
            continue;
        // No entry means the user never opened this date, so the stored one stands in for it,
        // marked untouched.
        const DateState s = dates.value(i.key, DateState{initialDate(row, i.key), false});
        // A valid date is sent whether touched or not, which also brings a stored
        // "2024-06-15T10:00:00" to the plain "2024-06-15".
        if (s.date.isValid()) {
            put(out, i.key, s.date.toString(QStringLiteral("yyyy-MM-dd")));
            continue;
        }
        // Touched without a date means cleared. The empty text is sent only when the row has
        // something to clear; for an absent or null member there is nothing to undo and the key
        // stays out.
        if (s.touched) {
            if (!lacks(row, i.key))
                put(out, i.key, QString());
            continue;
        }
        // Untouched and without a date: a missing key stays missing, and a
        // stored text the picker cannot show stays as the server holds it.
        if (lacks(row, i.key) || !initialText(row, i.key).isEmpty())
            continue;
        // What is left is an untouched member that is present but reads as empty text; sending ""
        // for it changes nothing.
        put(out, i.key, QString());
    }
    return out;
}

} // namespace DiplomaForms
