#pragma once
// Records of the teacher's catalogue: classes, students, subjects, allowed
// grade values, grades, absences and observations. Each is read from one row
// of its reply by fromJson; a row that does not fit its record throws
// ReplyShapeError, which fails the whole list that holds it.
#include "core/json/json_read.h"
#include "core/records/record_list.h"

#include <QList>
#include <QString>
#include <optional>

// Reading rules shared by these records.
namespace cadre_read {
// Decimal integer of the value's text form: `absent` when absent or null,
// `invalid` when it is not a whole number.
qint64 integer(const json::object &o, std::string_view key, qint64 absent = 0, qint64 invalid = 0);
// Like integer(), but none when the value is not a whole number (0 when absent).
std::optional<qint64> integerOrNone(const json::object &o, std::string_view key);
// The value's text form, "" when absent or null.
QString text(const json::object &o, std::string_view key);
// The value's text form, none when absent or null; a list or an object is a bad row.
std::optional<QString> jsonText(const json::object &o, std::string_view key);
// True for the JSON value true and the number 1 only.
bool flag(const json::object &o, std::string_view key);
} // namespace cadre_read

struct ClassRoom {
    qint64 idClase = 0;
    QString numeClasa;
    std::optional<qint64> idUnitSc = 0;
    std::optional<qint64> anull = 0;
    std::optional<qint64> idJudet = 0;    // the county's numeric id
    std::optional<qint64> numarClasa = 0; // the class's national register id
    qint64 numarElevi = 0;

    ClassRoom() = default;
    ClassRoom(qint64 idClase, QString numeClasa, std::optional<qint64> idUnitSc, std::optional<qint64> anull,
              std::optional<qint64> idJudet, std::optional<qint64> numarClasa, qint64 numarElevi);
    static ClassRoom fromJson(const json::object &o);
    json::object toJson() const;
    bool operator==(const ClassRoom &) const = default;
};

struct Student {
    qint64 idEleviSiiir = 0;
    QString cnp;
    QString nume;
    QString prenume;
    QString numeComplet;
    bool blocat = false;
    qint64 calificativ = 0; // 1: graded with qualifiers
    std::optional<qint64> idUnitSc = 0;

    static Student fromJson(const json::object &o);
    json::object toJson() const;
    // numeComplet, else surname and first name.
    QString displayName() const;
    bool gradedWithQualifiers() const { return calificativ == 1; }
    bool operator==(const Student &) const = default;
};

struct Subject {
    qint64 idDisciplina = 0;
    QString numeDisciplina;

    static Subject fromJson(const json::object &o);
    json::object toJson() const;
    bool operator==(const Subject &) const = default;
};

struct GradeValue {
    qint64 idNota = 0; // 2..11 numeric grades, 12..16 qualifiers
    QString nota;
    std::optional<qint64> ordine = 0;

    static GradeValue fromJson(const json::object &o);
    json::object toJson() const;
    bool isNumeric() const { return idNota >= 2 && idNota <= 11; }
    bool isQualifier() const { return idNota >= 12 && idNota <= 16; }
    bool operator==(const GradeValue &) const = default;
};

struct Grade {
    qint64 idNoteCatalog = 0;
    std::optional<QString> disciplina;
    std::optional<qint64> idNota = 0;
    std::optional<QString> nota;
    QString data;

    static Grade fromJson(const json::object &o);
    json::object toJson() const;
    bool operator==(const Grade &) const = default;
};

struct Absence {
    qint64 idAbsenta = 0;
    std::optional<QString> disciplina;
    QString data;
    bool motivat = false; // excused
    bool esteAzi = false; // recorded today

    static Absence fromJson(const json::object &o);
    json::object toJson() const;
    bool operator==(const Absence &) const = default;
};

// What the absences of one student read as: the list and its counts. The
// counts are kept as the server sent them.
struct AbsenceSummary {
    QList<Absence> absences;
    json::value total = 0;
    json::value motivate = 0;
    json::value nemotivate = 0;
    // Absences may be entered on other dates than today.
    bool introAbsentOricand = false;

    // absences, total, motivate, nemotivate, intro_absent_oricand
    json::object toJson() const;
};

struct Observatie {
    qint64 id = 0;
    QString titlu;
    QString continut;
    QString creatLa;

    static Observatie fromJson(const json::object &o);
    json::object toJson() const;
    bool operator==(const Observatie &) const = default;
};
