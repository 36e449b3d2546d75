#pragma once
// A tab of the student's screens (today, the school years, a year's record
// book, details and situation): its cards in a scrolling column under a
// status view (loading, an error with a retry, the content), loaded the
// first time the tab is shown and again on a retry.
#include "core/net/latest_request.h"
#include "modules/elev/screens/elev_common.h"
#include "ui/widgets/page_status_load.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>

class AppContext;
class QScrollArea;
class QShowEvent;
class QVBoxLayout;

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
    // Drops the cards of the column.
    void clearList();
    // What a list without entries shows: a centred icon over a text in
    // `textColor` (a theme colour's {name}) and an optional lighter line.
    static QWidget *emptyView(const QString &icon, const QColor &iconColor, const QString &text,
                              const QString &textColor, const QString &more = QString());
    // One load of the tab: the status shows the wait, then the refusal or,
    // once `take` has kept the answer and rebuilt the cards, the content.
    // Only the latest load's answer is taken, and none after the tab closed.
    template<class Call, class Take>
    QCoro::Task<void> load(Call call, Take take);

    AppContext &m_ctx;
    QVBoxLayout *m_list;
    StatusView *m_status;
    bool m_loading = true;
    bool m_started = false;
    RequestGeneration m_gen;
};

template<class Call, class Take>
QCoro::Task<void> ElevTab::load(Call call, Take take)
{
    return statusLoad(this, &m_gen, m_status, &m_loading, Elev::api(m_ctx), std::move(call), std::move(take));
}
