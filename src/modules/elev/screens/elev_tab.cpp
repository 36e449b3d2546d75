#include "modules/elev/screens/elev_tab.h"

#include "ui/widgets/status_view.h"

#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

ElevTab::ElevTab(AppContext &ctx, const QString &objectName, const std::function<QScrollArea *(QWidget *)> &scrolling, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName(objectName);
    auto *inner = new QWidget;
    m_list = new QVBoxLayout(inner);
    m_list->setContentsMargins(16, 12, 16, 16);
    m_list->setSpacing(8);
    m_status = new StatusView(scrolling(inner));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_status);
    connect(m_status, &StatusView::retryRequested, this, [this] { _loadData(); });
    m_status->showLoading();
}

void ElevTab::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!m_started) {
        m_started = true;
        _loadData();
    }
}
