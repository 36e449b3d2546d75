#include "ui/widgets/status_view.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/spinner.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

StatusView::StatusView(QWidget *content, QWidget *parent)
    : QStackedWidget(parent)
    , m_loading(new QWidget)
    , m_loadingText(new QLabel)
    , m_error(new QWidget)
    , m_errorText(new QLabel)
    , m_content(content)
{
    setObjectName(QStringLiteral("statusView"));
    auto *ll = new QVBoxLayout(m_loading);
    ll->addStretch();
    ll->addWidget(new Spinner(40), 0, Qt::AlignHCenter);
    m_loadingText->setObjectName(QStringLiteral("statusLoadingText"));
    m_loadingText->setStyleSheet(QStringLiteral("color: #616161; font-size: 12pt;"));
    m_loadingText->setTextFormat(Qt::PlainText);
    m_loadingText->hide();
    ll->addWidget(m_loadingText, 0, Qt::AlignHCenter);
    ll->addStretch();

    auto *el = new QVBoxLayout(m_error);
    el->setSpacing(14);
    el->addStretch();
    auto *icon = new QLabel;
    icon->setPixmap(Icons::pixmap(QStringLiteral("error"), AppTheme::error, 56));
    el->addWidget(icon, 0, Qt::AlignHCenter);
    m_errorText->setObjectName(QStringLiteral("statusErrorText"));
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setWordWrap(true);
    m_errorText->setAlignment(Qt::AlignCenter);
    AppTheme::setRole(m_errorText, "bodyText");
    el->addWidget(m_errorText);
    auto *retry = new QPushButton(QStringLiteral("Reîncearcă"));
    retry->setObjectName(QStringLiteral("retryButton"));
    retry->setIcon(Icons::icon(QStringLiteral("update"), Qt::white));
    connect(retry, &QPushButton::clicked, this, &StatusView::retryRequested);
    el->addWidget(retry, 0, Qt::AlignHCenter);
    el->addStretch();

    addWidget(m_loading);
    addWidget(m_error);
    addWidget(m_content);
    setCurrentWidget(m_content);
}

void StatusView::showLoading(const QString &text)
{
    m_loadingText->setText(text);
    m_loadingText->setVisible(!text.isEmpty());
    setCurrentWidget(m_loading);
}

void StatusView::showError(const QString &text)
{
    m_errorText->setText(text);
    setCurrentWidget(m_error);
}

void StatusView::showContent() { setCurrentWidget(m_content); }
bool StatusView::isLoading() const { return currentWidget() == m_loading; }
bool StatusView::isError() const { return currentWidget() == m_error; }
QString StatusView::errorText() const { return isError() ? m_errorText->text() : QString(); }
