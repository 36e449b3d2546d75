/*
 * Builds the frame of a student tab and decides when it loads. The card column sits in the scroll
 * area made by the caller, and that area sits in the status view. The first show event and the
 * retry signal both go through _loadData() to the subclass's loadTask(), which can use load() to
 * drive the same status view.
 */
#include "modules/elev/screens/elev_tab.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/status_view.h"
#include "ui/layouts.h"

#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

ElevTab::ElevTab(AppContext &ctx, const QString &objectName, const std::function<QScrollArea *(QWidget *)> &scrolling, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName(objectName);
    auto *inner = new QWidget;
    m_list = Layouts::vbox(inner, {16, 12, 16, 16}, 8);
    m_status = new StatusView(scrolling(inner));
    auto *l = Layouts::vbox(this, {0, 0, 0, 0});
    l->addWidget(m_status);
    connect(m_status, &StatusView::retryRequested, this, [this] { _loadData(); });
    m_status->showLoading();
}

void ElevTab::clearList()
{
    while (QLayoutItem *it = m_list->takeAt(0)) {
        // Deletion waits for the event loop, so a card may still be handling its own signal when
        // the list is cleared.
        if (QWidget *w = it->widget())
            w->deleteLater();
        delete it;
    }
}

QWidget *ElevTab::emptyView(const QString &icon, const QColor &iconColor, const QString &text, const QString &textColor,
                            const QString &more)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("emptyView"));
    auto *l = new QVBoxLayout(w);
    l->addStretch();
    auto *i = Icons::label(icon, iconColor, 56);
    l->addWidget(i, 0, Qt::AlignHCenter);
    l->addWidget(plainLabel(text, AppTheme::css(QStringLiteral("font-size: 13pt; color: %1;").arg(textColor)),
                            QStringLiteral("emptyText")),
                 0, Qt::AlignHCenter);
    if (!more.isEmpty())
        l->addWidget(plainLabel(more, AppTheme::css(QStringLiteral("font-size: 10pt; color: {textHint};"))), 0, Qt::AlignHCenter);
    l->addStretch();
    return w;
}

void ElevTab::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!m_started) {
        // Set before loading, so showing the tab again neither repeats the load nor starts a
        // second one.
        m_started = true;
        _loadData();
    }
}
