#pragma once
// Reading the two workbooks the statistics import: the national registry's
// report 400 (a fixed table of 92 columns, found by their folded header
// texts) and the baccalaureate results (whatever columns the file has, under
// their own lower-cased header texts). Both keep the rows whose CNP is valid,
// in file order, as records of texts or nulls, and count the rows left out
// for an invalid CNP. Dates go out as "yyyy-MM-dd": a date cell directly, a
// text only when it names a real day; anything else travels as null.
#include "core/json/json_read.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace StatImport {

// A header text as the report-400 table compares it.
QString _norm(const QString &text);
// A typed date as "yyyy-MM-dd": day-month-year with the year last or
// year-month-day with the year first, separated by "-", "/" or "."; none
// unless it names a real day.
std::optional<QString> _toIso(const QString &text);

// The report-400 columns in the order their keys travel: key, header text.
const QList<std::pair<const char *, const char *>> &coloane400();

// The records of a reading, held compactly. A county's file repeats a few
// texts in most columns (the school, the locality, the class), so each
// distinct text is kept once, as UTF-8, and a record is one number a key
// (0 for null): a few hundred bytes a student where JSON objects took
// kilobytes. The records come out as the JSON objects they travel as, their
// keys in the reading's order, made when asked for.
class Elevi {
public:
    Elevi() = default;
    explicit Elevi(std::vector<std::string> chei);

    size_t size() const { return m_chei.empty() ? 0 : m_celule.size() / m_chei.size(); }
    bool empty() const { return size() == 0; }
    const std::vector<std::string> &chei() const { return m_chei; }
    // The record at i, a text or null under every key.
    json::object operator[](size_t i) const;
    // Every record, in order, as the request carries them.
    json::array toJson() const;

    // Building: the number of a text (never 0; equal texts get one number),
    // then a record's numbers in key order. An empty text is null.
    quint32 text(const QString &t);
    void adauga(const std::vector<quint32> &valori);
    // Drops what only the building needs.
    void inchide();

    class const_iterator {
    public:
        using value_type = json::value;
        using difference_type = std::ptrdiff_t;
        const_iterator(const Elevi *e, size_t i)
            : m_e(e)
            , m_i(i)
        {}
        json::value operator*() const { return json::value((*m_e)[m_i]); }
        const_iterator &operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator==(const const_iterator &o) const { return m_i == o.m_i; }

    private:
        const Elevi *m_e;
        size_t m_i;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    std::string_view textul(quint32 id) const;
    void umple(json::object &rec, size_t i) const;
    std::vector<std::string> m_chei;
    std::vector<quint32> m_celule;    // size() × keys numbers, record after record
    std::string m_texte;              // the distinct texts, end to end
    std::vector<quint32> m_sfarsit;   // where text n ends in m_texte (n from 1)
    QHash<QString, quint32> m_numere; // while building
};

struct Citire {
    Elevi elevi;    // the records, in row order
    int sarite = 0; // rows left out for an invalid CNP
};

// The most data rows one workbook may hold: a whole county's students (the
// largest counties have about 100,000), far above a school's report. Every
// row is held until the import is sent, so a larger file is refused before
// it fills the memory.
inline constexpr qint64 limitaRanduri = 100'000;
// "Fișierul are peste 100.000 de rânduri de date…": the refusal of a larger file.
QString mesajLimita(qint64 limita = limitaRanduri);

// How a reading reports its way through a long file: `pas` gets the data
// rows read so far, every few thousand rows; answering false stops the
// reading with Anulat.
struct Optiuni {
    qint64 limita = limitaRanduri;
    std::function<bool(qint64 randuri)> pas;
};
struct Anulat : std::exception {
    const char *what() const noexcept override { return "citire anulată"; }
};

// Both throw xlsx::Error when the bytes are no workbook, ApiException with
// their own texts for the other failures (mesajLimita() above the limit) and
// Anulat when `pas` stopped them. Neither touches anything but its input,
// so they run off the user-interface thread.
Citire citesteRaport400(const QByteArray &bytes, const Optiuni &o = {});
Citire citesteBac(const QByteArray &bytes, const Optiuni &o = {});

} // namespace StatImport
