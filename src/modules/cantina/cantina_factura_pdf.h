#pragma once
// One canteen invoice as an A4 PDF: title, series band, supplier and client,
// the table of products and services (its header repeated when the lines
// run over a page, and the pages then numbered), the totals and the footer
// at the foot of the last page.
// It computes nothing: every amount is the one the server stored.
#include <boost/json.hpp>

#include <QByteArray>
#include <QString>

namespace json = boost::json;

class CantinaFacturaPdf {
public:
    // Throws std::runtime_error when no document font is installed or the
    // document cannot be written; missing keys never fail.
    static QByteArray genereaza(const json::object &factura, const QString &intocmitDe, const json::array &linii,
                                const json::object &setari);
    // The VAT layout: a VAT total other than 0 (a reversal's is negative) or
    // any line above 0 %.
    static bool cuTva(const json::object &factura, const json::array &linii);
};
