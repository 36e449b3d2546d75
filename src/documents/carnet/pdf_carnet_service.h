#pragma once
// A student's record book ("CARNET ELEV") from the grades and absences
// grouped by subject: header, counts, summaries of grades and absences, a
// detail block and a progress chart per subject. Its page header, summary
// item and table cell also serve the student's own record book.
#include "core/json/json_read.h"
#include "documents/pdf/pdf_document.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

class PdfCarnetService {
public:
    // The PDF bytes. Fails (std::runtime_error) when a subject's `note` or
    // `absente` is present but not a list, when one of their elements is not
    // an object, when no document font is installed, or when the document
    // cannot be written. `acum` is the generation time (now when invalid).
    static QCoro::Task<QByteArray> genereazaCarnet(QString nume, QString clasa, QList<json::object> discipline,
                                                   QDateTime acum = {});
    static QByteArray carnetPdf(const QString &nume, const QString &clasa, const QList<json::object> &discipline,
                                const QDateTime &acum = {});

    // Shared with the student's record book.
    static pdf::BlockPtr _header(const QString &nume, const QString &clasa, const QString &generat);
    static pdf::BlockPtr _sumarItem(const QString &label, const QString &value, const QColor &color);
    static pdf::TableCell _cell(const QString &text, const QColor &bg = QColor(), bool bold = false,
                                const QColor &color = QColor(), bool header = false);
    static pdf::PageBlock _footer();
    static pdf::BlockPtr _titlu(const QString &text, const QColor &color, qreal gapAfter);
    static std::shared_ptr<pdf::Table> _tabel(std::vector<qreal> widths, const QColor &headerBg, const QStringList &headers);
    // "2024-03-15" → "15.03.2024"; any other text unchanged.
    static QString _fmtDate(const QString &date);
    // Excused when `motivat` is true or the number 1.
    static bool _esteMotivata(const json::object &absenta);
    static QString _textGenerare(const QDateTime &acum);

private:
    struct Disciplina {
        QString nume;
        QString profesor;
        QList<json::object> note;
        QList<json::object> absente;
        int motivate = 0;
        int nemotivate() const { return int(absente.size()) - motivate; }
    };
    static QList<Disciplina> _citeste(const QList<json::object> &discipline);
    static pdf::BlockPtr _sumarGeneral(const QList<Disciplina> &d);
    static pdf::BlockPtr _centralizatorNote(const QList<Disciplina> &d);
    static pdf::BlockPtr _centralizatorAbsente(const QList<Disciplina> &d);
    static pdf::BlockPtr _detaliiDisciplina(const Disciplina &d);
    static pdf::BlockPtr _tabelNote(const QList<json::object> &note);
    static pdf::BlockPtr _tabelAbsente(const QList<json::object> &absente);
    static pdf::BlockPtr _fisaProgres(const Disciplina &d);
};
