#pragma once
// The printable copy of one questionnaire: the student's paper, then the
// marking scheme with the correct options in green and a points summary.
// Images of questions and options are fetched from the platform one after
// the other; formulas typed in a LaTeX-like notation print as plain text
// with raised and lowered runs. Nothing is kept between calls.
#include "core/net/http_client.h"
#include "modules/teste/test_records.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>
#include <QUrl>
#include <QCoroTask>
#include <functional>

class QNetworkAccessManager;

namespace PdfMartorService {

struct Input {
    HeaderList headers; // sent with every image request (platform origin only)
    QString titlu;      // the questionnaire's title as typed (may be empty)
    QString titluAntet; // the heading title: the title, or "Previzualizare"
    QString disciplina;
    QString profesor;
    std::function<QString(qint64)> imagineIntrebare;
    std::function<QString(qint64)> imagineOptiune;
    QList<IntrebareDB> intrebari;
};

struct Imagine {
    QImage image;
    bool fromSvg = false;
};
struct Imagini {
    QHash<qint64, Imagine> intrebari;
    QHash<qint64, Imagine> optiuni;
};

// Fetches the images in document order, lays the document out, and gives
// its bytes as Base64 text. Throws when the document cannot be made.
QCoro::Task<QString> genereazaPdfMartor(Input in, QNetworkAccessManager *nam, QUrl platform);
// The images of the questions and options that have one, one request at a time.
QCoro::Task<Imagini> colecteazaImagini(const Input &in, QNetworkAccessManager *nam, QUrl platform);
// The document from what is already in hand (no I/O).
QByteArray build(const Input &in, const Imagini &imagini, const QDateTime &generat);

// A whole value as an integer ("2"), any other with two decimals ("1.50").
QString _formatPunctaj(double v);
// The notation rewritten as plain text with raised runs (U+0001 … U+0002)
// and lowered runs (U+0003 … U+0004).
QString _cleanLatex(QString text);

} // namespace PdfMartorService
