#pragma once
// Records of matriculation sheets ("FOAIE MATRICOLĂ") and certificates of
// studies: the level with its column tables, the full document (master,
// school history rows, subject rows with yearly averages, archived yearly
// averages), the catalogue search hit and the student of the school's own
// base. Built leniently from the replies of the fm_* actions.
#include "core/json/json_read.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

enum class NivelFM { primar, gim, lic, combinat };

// The level's name on the wire: "primar", "gim", "lic", "combinat".
QString nivelName(NivelFM n);
// "primar", "lic", "combinat" (case counts) give those levels; anything else gim.
NivelFM nivelFromText(const QString &text);
// The level reader over a JSON value (absent or null: gim).
NivelFM nivelFromJson(const json::value *v);

QString eticheta(NivelFM n);
QStringList coloaneClase(NivelFM n);
QStringList coloaneMediiBD(NivelFM n);
// Without class XIII a high-school document stops at XII.
QStringList coloaneClaseCu(NivelFM n, bool cuXIII);
QStringList coloaneMediiBDCu(NivelFM n, bool cuXIII);
QString subtitluCu(NivelFM n, bool cuXIII);
// How many class-years a complete history of the level holds (lic: 4).
int claseIstoricComplet(NivelFM n);

enum class SursaElev { velatro, bazaProprie, manual };

namespace FmRead {
// Trimmed text; none when absent, null, blank, "null" (any case) or a zero date.
std::optional<QString> optText(const json::object &o, std::string_view key);
// Decimal integer from the text form; 0 otherwise.
qint64 id(const json::object &o, std::string_view key);
// Decimal integer from the text form; none otherwise.
std::optional<qint64> optInt(const json::object &o, std::string_view key);
// A yearly average as a number ("9,50" and "9.50" alike); none when not one.
std::optional<double> number(const QString &text);
} // namespace FmRead

struct DocumentMaster {
    qint64 id = 0;
    std::optional<qint64> idJudet;
    std::optional<qint64> idUnitSc;
    qint64 cnp = 0;
    std::optional<qint64> nrRegistru;
    std::optional<QString> dataRegistru;
    std::optional<QString> director;
    std::optional<QString> secretar;
    std::optional<QString> antet;
    std::optional<QString> numelePrenumele;
    std::optional<QString> unitate;
    std::optional<QString> minister;
    std::optional<QString> nationalitatea;
    std::optional<QString> dataSiLoculNasterii;
    std::optional<QString> tata;
    std::optional<QString> mama;
    std::optional<QString> adeveMatrico;
    std::optional<QString> mentiuni;
    std::optional<QString> cnpUnitate;
    std::optional<QString> cif;
    std::optional<QString> statCp, stat1, stat2, stat3, stat4;

    static QString idKey(NivelFM n);
    static DocumentMaster fromJson(const json::object &o, NivelFM nivel);
    bool operator==(const DocumentMaster &) const = default;
};

struct RandPag1 {
    qint64 id = 0;
    qint64 cnp = 0;
    std::optional<qint64> ordine;
    std::optional<QString> unitatea;
    std::optional<QString> matricol;
    std::optional<QString> anulForma;
    std::optional<QString> anulScolar;
    std::optional<QString> observatii;
    std::optional<qint64> idUnitSc;

    static QString idKey(NivelFM n);
    static RandPag1 fromJson(const json::object &o, NivelFM nivel);
    // A value not given keeps the old one; id, cnp and idUnitSc carry over.
    RandPag1 copyWith(std::optional<qint64> ordine = {}, std::optional<QString> unitatea = {},
                      std::optional<QString> matricol = {}, std::optional<QString> anulForma = {},
                      std::optional<QString> anulScolar = {}, std::optional<QString> observatii = {}) const;
    // id (only when stored), ordine, unitatea, matricol, anul_forma, anul_scolar, observatii; none as null.
    json::object toUpdatePayload() const;
};

// Average key -> text, in the level's column order (absent values kept as none).
using MediiMap = QList<QPair<QString, std::optional<QString>>>;

struct RandDisciplina {
    qint64 id = 0;
    qint64 cnp = 0;
    std::optional<qint64> ordine;
    std::optional<QString> disciplina;
    MediiMap medii;
    std::optional<QString> diferente;
    std::optional<qint64> idUnitSc;

    static QString idKey(NivelFM n);
    // gim keeps the differences under "direfente"; the other levels under "diferente".
    static QString diferenteKey(NivelFM n);
    static RandDisciplina fromJson(const json::object &o, NivelFM nivel);
    std::optional<QString> medie(const QString &key) const;
    RandDisciplina copyWith(std::optional<qint64> ordine = {}, std::optional<QString> disciplina = {},
                            std::optional<MediiMap> medii = {}, std::optional<QString> diferente = {}) const;
    json::object toUpdatePayload(NivelFM nivel) const;
};

struct MediaReferinta {
    double media = 0;
    // The archive gave a readable average; without one `media` is 0 and means nothing.
    bool areMedia = false;
    QString status;
    static MediaReferinta fromJson(const json::object &o);
};

struct DocumentComplet {
    NivelFM nivel = NivelFM::gim;
    DocumentMaster master;
    QList<RandPag1> pag1;
    QList<RandDisciplina> discipline;
    std::map<int, MediaReferinta> mediiRef;

    // `ceruta`: the level that was asked for; it stands in when the reply
    // names none, so the rows keep that level's id keys. Fails
    // (ReplyShapeError) without a master object or with a row that is not one.
    static DocumentComplet fromJson(const json::object &o, std::optional<NivelFM> ceruta = std::nullopt);

    bool _eColoanaNumerica(const QString &key) const;
    // The mean of one class-year's positive numeric averages; none when none counts.
    std::optional<double> mediaGeneralaPeClasa(const QString &key) const;
    // The mean of the class-year means of the years of study.
    std::optional<double> mediaGeneralaAniStudii(bool cuXIII) const;
};

struct ElevSearchResult {
    qint64 cnp = 0;
    QString nume;
    QString prenume1;
    QString prenume2;
    QString prenume3;
    QString initialaTatalui;
    QString numeClasa;
    QString anScolar;
    std::optional<NivelFM> nivel;
    std::map<NivelFM, QList<qint64>> clasePerNivel;

    static ElevSearchResult fromJson(const json::object &o);
    bool operator==(const ElevSearchResult &) const = default;
    QString numeComplet() const;
    // No class-years of that level (primary by default) at this school.
    bool nuAreLa(NivelFM n = NivelFM::primar) const;
    bool estePartialPentru(NivelFM n) const;
};

struct BazaProprieElev {
    qint64 idBaza = 0;
    qint64 cnp = 0;
    QString nume;
    std::optional<QString> initialaTatalui;
    QString prenume1;
    std::optional<QString> prenume2;
    std::optional<QString> prenume3;
    std::optional<QString> dataNasterii;
    std::optional<QString> localitateNasterii;
    std::optional<QString> nationalitate;
    std::optional<QString> volumul;
    std::optional<QString> numarul;
    std::optional<QString> pagina;
    std::optional<QString> filiera;
    std::optional<QString> profil;
    std::optional<QString> specializareCalificare;
    std::optional<QString> domeniu;

    static BazaProprieElev fromJson(const json::object &o);
    bool operator==(const BazaProprieElev &) const = default;
    QString numeComplet() const;
    QString matricolFormatat() const;
    QString dataSiLoculNasterii() const;
};

// The full name rule shared by the search hit and the own-base student:
// the father's initial gets exactly one dot.
QString numeCompletElev(const QString &nume, const QString &initiala, const QStringList &prenume);
