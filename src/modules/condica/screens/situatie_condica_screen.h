#pragma once
// What the register holds for the unit over the working period: the
// entries (signatures, interventions) and the reasons and holidays that
// cover it. Read-only; refreshed from the title bar.
#include <boost/json.hpp>

#include "core/net/latest_request.h"

#include <QWidget>
#include <QCoroTask>

class AppContext;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

class SituatieCondicaScreen : public QWidget {
    Q_OBJECT
public:
    SituatieCondicaScreen(AppContext &ctx, qint64 idAnScolar, QString dataStart, QString dataStop, QWidget *parent = nullptr);
    bool loading() const { return m_loading; }
    QCoro::Task<void> _load();

private:
    AppContext &m_ctx;
    qint64 m_an;
    QString m_start;
    QString m_stop;
    bool m_loading = true;
    RequestGeneration m_loads;
    QStackedWidget *m_body;
    QLabel *m_error;
    QVBoxLayout *m_list;

    void fill(const boost::json::object &data);
};
