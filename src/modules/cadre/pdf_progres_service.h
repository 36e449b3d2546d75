#pragma once
// The progress sheet of one student in one subject ("FIȘA DE PROGRES"):
// header, counts, the grades' evolution as a bar chart, the grades and the
// absences. Lays out only what it is given; reads and writes nothing else.
#include "core/json/json_read.h"
#include "documents/pdf/pdf_document.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

class PdfProgresService {
public:
    // The PDF as standard Base64 text. Fails (std::runtime_error) when no
    // document font is installed or the document cannot be written.
    static QCoro::Task<QString> genereazaFisaProgres(QString elev, QString clasa, QString disciplina, QString profesor,
                                                     bool esteCalificativ, QList<json::object> note, QList<json::object> absente);
    // The same document as bytes, without waiting.
    static QByteArray fisaProgresPdf(const QString &elev, const QString &clasa, const QString &disciplina,
                                     const QString &profesor, bool esteCalificativ, const QList<json::object> &note,
                                     const QList<json::object> &absente);

    // Value of a grade on the chart's scale (5 for qualifiers, 10 for numbers).
    static double _valoareGrafic(const json::object &nota, bool esteCalificativ);
    // Only the number 1 excuses an absence.
    static bool _esteMotivata(const json::object &absenta);

private:
    static pdf::BlockPtr _buildHeader(const QString &elev, const QString &clasa, const QString &disciplina, const QString &profesor);
    static pdf::BlockPtr _buildSumar(bool esteCalificativ, const QList<json::object> &note, const QList<json::object> &absente);
    static pdf::BlockPtr _sumarItem(const QString &label, const QString &value, const QColor &color);
    static pdf::BlockPtr _buildGrafic(const QList<json::object> &note, bool esteCalificativ);
    static pdf::BlockPtr _buildTabelNote(const QList<json::object> &note, bool esteCalificativ);
    static pdf::BlockPtr _buildTabelAbsente(const QList<json::object> &absente);
    static pdf::TableCell _tabelCell(const QString &text, const QColor &bg = QColor(), bool bold = false, bool header = false);
};
