#pragma once
// A tab of the student's screens (today, the school years, a year's record
// book, details and situation): its cards in a scrolling column under a
// status view (loading, an error with a retry, the content), loaded the
// first time the tab is shown and again on a retry.
#include "core/net/latest_request.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>

class AppContext;
class QScrollArea;
class QShowEvent;
class QVBoxLayout;
class StatusView;

class ElevTab : public QWidget {
    Q_OBJECT
public:
    bool isLoading() const { return m_loading; }
    StatusView *status() const { return m_status; }
    void _loadData() { loadTask(); }

protected:
    // `scrolling` puts the column in the screen's scrolling area.
    ElevTab(AppContext &ctx, const QString &objectName, const std::function<QScrollArea *(QWidget *)> &scrolling, QWidget *parent);
    void showEvent(QShowEvent *e) override;
    virtual QCoro::Task<void> loadTask() = 0;

    AppContext &m_ctx;
    QVBoxLayout *m_list;
    StatusView *m_status;
    bool m_loading = true;
    bool m_started = false;
    RequestGeneration m_gen;
};
