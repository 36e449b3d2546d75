#pragma once
// Records of the student's area: the student's school years, personal data,
// record book and catalogue entries. Values are read leniently: a text is
// the value's text form ("" when absent or null), an integer that text read
// as a decimal whole number.
#include "core/json/json_read.h"
#include "core/records/record_list.h"

#include <QString>
#include <optional>

struct AnScolar {
    qint64 idAnScolar = 0;
    qint64 anull = 0; // the calendar year in which the school year begins

    static AnScolar fromJson(const json::object &o);
    json::object toJson() const;
    // "2024 / 2025"
    QString displayName() const;
    bool operator==(const AnScolar &) const = default;
};

struct DetaliiElev {
    QString nume;
    QString initialaTata;
    QString prenume;
    QString cnpElev;
    QString dataNastere;
    QString sex;
    QString nationalitate;
    QString cetatenie;
    QString clasa;
    QString unitate;

    static DetaliiElev fromJson(const json::object &o);
    json::object toJson() const;
    // Surname, the initial with its dot, first name.
    QString numeComplet() const;
    bool operator==(const DetaliiElev &) const = default;
};

struct CarnetEntry {
    QString disciplineNotare;
    QString nota; // one grade per line
    qint64 numarAbsente = 0;
    qint64 numarAbsenteMotivate = 0;
    QString mediaNote;
    QString profesor;

    static CarnetEntry fromJson(const json::object &o);
    json::object toJson() const;
    bool operator==(const CarnetEntry &) const = default;
};

// One grade or one absence of the catalogue.
struct NotaCatalog {
    QString disciplina;
    QString data; // yyyy-MM-dd
    std::optional<QString> nota;
    std::optional<QString> tip;     // "teza" marks a term-paper grade
    std::optional<qint64> absenta;  // 1: an absence
    std::optional<qint64> motivata; // 1: excused

    static NotaCatalog fromJson(const json::object &o);
    json::object toJson() const;
    bool esteNota() const { return nota && !nota->isEmpty(); }
    bool operator==(const NotaCatalog &) const = default;
};
