#pragma once
// The products the canteen invoices: search on every change (the latest
// search wins), add, edit and delete; a product already on an invoice is
// locked and only listed.
#include "core/net/latest_request.h"

#include <boost/json.hpp>

#include <QCoroTask>
#include <QList>
#include <QWidget>

class AppContext;
class MessageBar;
class QLabel;
class QLineEdit;
class QProgressBar;
class QVBoxLayout;

class CantinaProduseScreen : public QWidget {
    Q_OBJECT
public:
    explicit CantinaProduseScreen(AppContext &ctx, QWidget *parent = nullptr);
    bool loading() const { return m_loading; }
    const QList<boost::json::object> &produse() const { return m_produse; }

    QCoro::Task<> _load();
    QCoro::Task<> _form(std::optional<boost::json::object> produs);
    QCoro::Task<> _sterge(boost::json::object produs);

private:
    void redraw();
    void setLoading(bool on);
    AppContext &m_ctx;
    QList<boost::json::object> m_produse;
    bool m_loading = false;
    QString m_q;
    RequestGeneration m_loads;
    MessageBar *m_message;
    QLineEdit *m_search;
    QProgressBar *m_progress;
    QLabel *m_empty;
    QWidget *m_rows;
    QVBoxLayout *m_rowsLayout;
};
