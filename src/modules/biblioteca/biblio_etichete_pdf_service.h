#pragma once
// The sheet of self-adhesive barcode labels for the library's copies: one
// Code 128 label per copy (its barcode, else its inventory number), an
// optional short title over the bars, c labels to a row on A4 portrait
// pages. A static builder without I/O; the labels screen prints it.
#include <boost/json.hpp>

#include <QByteArray>
#include <QList>
#include <QString>

namespace json = boost::json;

namespace BiblioEtichetePdfService {

// The code a copy's label carries: `cod_bare` trimmed, else `inventar`
// trimmed; empty when the copy gets no label.
QString cod(const json::object &exemplar);
// The title line: whole up to 22 characters, else 21 and "…".
QString titluScurt(const json::object &exemplar);
// The width of one label in millimetres for `perRand` labels to a row.
double latimeMm(int perRand);
// How many rows of labels `inaltimeMm` high fit one page.
int randuriPePagina(double inaltimeMm);

// Throws std::runtime_error when no document font is installed, or when a
// code cannot be written as Code 128: the message then names that copy.
QByteArray genereaza(const QList<json::object> &exemplare, int perRand, bool cuTitlu, double inaltimeMm);

} // namespace BiblioEtichetePdfService
