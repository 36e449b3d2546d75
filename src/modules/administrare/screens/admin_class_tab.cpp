// The frame of the class tabs: prompt, progress circle, content.
#include "modules/administrare/screens/admin_common.h"
#include "modules/administrare/screens/admin_tabs.h"

#include "ui/theme.h"
#include "ui/widgets/spinner.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Admin {

ClassTab::ClassTab(AppContext &ctx, MessageBar *bar, TabArgs args, const QString &prompt, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_bar(bar)
    , m_args(std::move(args))
{
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    if (!m_args.idClasa) {
        QVBoxLayout *l = newContent();
        l->addStretch();
        l->addWidget(centredHint(prompt, QStringLiteral("adminPrompt")));
        l->addStretch();
    }
}

QVBoxLayout *ClassTab::newContent()
{
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget;
    auto *l = new QVBoxLayout(m_content);
    l->setContentsMargins(16, 12, 16, 12);
    m_root->addWidget(m_content);
    m_content->show(); // at once, not on the next turn of the event loop
    return l;
}

void ClassTab::showLoading()
{
    QVBoxLayout *l = newContent();
    l->addStretch();
    auto *s = new Spinner;
    s->setObjectName(QStringLiteral("adminLoading"));
    l->addWidget(s, 0, Qt::AlignCenter);
    l->addStretch();
}

} // namespace Admin
