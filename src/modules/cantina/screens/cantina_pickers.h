#pragma once
// The canteen's search sheets: the payer of an invoice, the product of an
// invoice line (with its quick creation) and the supplier's bank (with the
// request for a missing one). Each opens over `parent`'s window and gives
// its choice once it closes, or nothing when it was closed without one.
#include <boost/json.hpp>

#include <QCoroTask>
#include <QString>
#include <optional>

class AppContext;
class MessageBar;
class QWidget;

namespace json = boost::json;

namespace Cantina {
// The line icons of the invoices' screens.
void addFacturaIcons();
} // namespace Cantina

// The payer of an invoice: one request per change of the search, the
// latest answer wins; a failed search says nothing.
class CantinaClientPicker {
public:
    static QCoro::Task<std::optional<json::object>> alege(AppContext &ctx, QWidget *parent);
    static QString nume(const json::object &client);
};

// A product for an invoice line: searched 300 ms after the last change;
// "Adaugă „…" ca produs nou" creates one on the spot and gives it.
class CantinaProdusPicker {
public:
    static QCoro::Task<std::optional<json::object>> alege(AppContext &ctx, QWidget *parent);
};

// The supplier's bank, filtered locally; a bank missing from the list can
// be asked for (the sheet then closes with nothing and `message`, when
// given, says the request went).
class CantinaBancaPicker {
public:
    static QCoro::Task<std::optional<QString>> alege(AppContext &ctx, QWidget *parent, MessageBar *message = nullptr);
};
