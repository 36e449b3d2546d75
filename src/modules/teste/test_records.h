#pragma once
// Records of the tests-and-questionnaires module: a questionnaire of the
// teacher's bank, its stored questions and options, a launch to classes, a
// class that can receive a launch, and the questions the server generates.
// Knowledge tests and satisfaction questionnaires share them.
#include "core/json/json_read.h"

#include <QList>
#include <QString>
#include <optional>

namespace TestRead {
// Absent 0; integers as they are; any other value's text parsed as a whole
// decimal number (a real such as 3.0 gives 0).
qint64 _toInt(const json::value *v);
// Reals as they are, integers converted, other values' text parsed; 1.0 when
// absent or unreadable.
double _toDouble(const json::value *v);
// The number 1 or the boolean true.
bool lenientFlag(const json::value *v);
} // namespace TestRead

struct Chestionar {
    qint64 id = 0;
    QString disciplina;
    QString capitol;
    QString titlu;
    std::optional<QString> descriere;
    QString creatLa;
    qint64 nrIntrebari = 0;

    static Chestionar fromJson(const json::object &o);
};

struct OptiuneDB {
    qint64 id = 0;
    QString eticheta;
    bool esteCorecta = false;
    bool areImagine = false;
    std::optional<QString> optiuneImagineMime;
    bool necesitaText = false;
    std::optional<double> punctajSatisfactie;
    std::optional<QString> valoare;

    static OptiuneDB fromJson(const json::object &o);
};

struct IntrebareDB {
    qint64 id = 0;
    QString enunt;
    QString tipIntrebare = QStringLiteral("radio");
    qint64 ordinea = 0;
    double punctajIntrebare = 1.0;
    bool areImagine = false;
    std::optional<QString> enuntImagineMime;
    QList<OptiuneDB> optiuni;

    // Fails (ReplyShapeError) only when `optiuni` is not a list of objects.
    static IntrebareDB fromJson(const json::object &o);
};

struct Trimitere {
    qint64 id = 0;
    qint64 chestionarId = 0;
    QString titluAfisat;
    std::optional<QString> notaProfesor;
    QString incepeLa;
    QString expiraLa;
    std::optional<QString> parola;
    QString chestionarTitlu;
    QString tipChestionar = QStringLiteral("test_cunostinte");
    qint64 nrDestinatari = 0;
    qint64 nrLucrariTrimise = 0;
    bool esteActiva = false;
    std::optional<QString> pdfMartor;

    static Trimitere fromJson(const json::object &o);
};

struct ClasaLansare {
    qint64 idClase = 0;
    qint64 anull = 0;
    qint64 idUnitSc = 0;
    qint64 idJudet = 0;
    qint64 idClasa = 0;
    qint64 nrElevi = 0;
    QString numeClasa;
    // Set by the launch screen as the teacher ticks the class.
    bool selectat = false;

    static ClasaLansare fromJson(const json::object &o);
    // {id_clase, id_clasa, anull, id_unit_sc, id_judet}
    json::object toJson() const;
};

struct VariantaAI {
    QString text;
    bool areFormula = false;
    QString formulaLatex;
    bool esteCorecta = false;
    std::optional<double> punctajSatisfactie;

    static VariantaAI fromJson(const json::object &o);
    json::object toJson() const;
};

struct IntrebareAI {
    QString enunt;
    bool areFormula = false;
    QString formulaLatex;
    bool necesitaDiagrama = false;
    QString descriereDiagrama;
    QString svgDiagrama;
    QString tipIntrebare = QStringLiteral("radio");
    double punctaj = 1.0;
    QList<VariantaAI> variante;

    // Fails (ReplyShapeError) only when `variante` is not a list of objects.
    static IntrebareAI fromJson(const json::object &o);
    json::object toJson() const;
};
