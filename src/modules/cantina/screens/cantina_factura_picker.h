#pragma once
// The issued invoices not yet fully collected, to tie a collection to one:
// a search sheet that asks 300 ms after the last change of its text (the
// latest answer wins) and gives the chosen invoice record, or nothing when
// it was closed without one. A failed search says nothing.
#include <boost/json.hpp>

#include <QCoroTask>
#include <optional>

class AppContext;
class QWidget;

class CantinaFacturaPicker {
public:
    static QCoro::Task<std::optional<boost::json::object>> alege(AppContext &ctx, QWidget *parent);
};
