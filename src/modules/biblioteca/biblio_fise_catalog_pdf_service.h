#pragma once
// The library's catalogue cards: one card of 138 mm per copy, two to an A4
// sheet with a dashed cut line between them, so each half sheet is an A5
// card. A static builder without I/O; the reports screen writes and opens it.
#include "documents/pdf/pdf_blocks.h"

#include <boost/json.hpp>

#include <QByteArray>

namespace json = boost::json;

namespace BiblioFiseCatalogPdfService {

// One card of the row (one copy's catalogue data).
pdf::BlockPtr _fisa(const json::object &rand);

// The cards of `randuri`, in order; throws std::runtime_error when no
// document font is installed or the document cannot be written.
QByteArray genereaza(const json::array &randuri);

// The pieces of a card's text, for the card and its tests.
QString linieResponsabilitate(const json::object &rand);
QString liniePublicare(const json::object &rand);
QString linieIdentificatori(const json::object &rand);
QString linieSubsol(const json::object &rand);

} // namespace BiblioFiseCatalogPdfService
