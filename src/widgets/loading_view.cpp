/*
 * Stacks three pages and shows one at a time: a spinner with an optional text, an error with a
 * retry button, and the caller's content. The current page is the whole state, so isLoading() and
 * errorText() ask the stack instead of keeping flags. The retry button just emits retryRequested;
 * the listener starts the load again and moves the view on.
 */
#include "widgets/loading_view.h"

#include "core/theme.h"
#include "widgets/icons.h"
#include "widgets/spinner.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LoadingView::LoadingView(QWidget *content, QWidget *parent)
    : QStackedWidget(parent)
    , m_loading(new QWidget)
    , m_loadingText(new QLabel)
    , m_error(new QWidget)
    , m_errorText(new QLabel)
    , m_content(content)
{
    setObjectName(QStringLiteral("loadingView"));
    auto *ll = new QVBoxLayout(m_loading);
    ll->addStretch();
    ll->addWidget(new Spinner(40), 0, Qt::AlignHCenter);
    m_loadingText->setStyleSheet(QStringLiteral("color: #616161; font-size: 12pt;"));
    m_loadingText->setTextFormat(Qt::PlainText);
    ll->addWidget(m_loadingText, 0, Qt::AlignHCenter);
    ll->addStretch();

    auto *el = new QVBoxLayout(m_error);
    el->addStretch();
    auto *icon = new QLabel;
    icon->setPixmap(Icons::pixmap(QStringLiteral("error"), AppTheme::error, 48));
    el->addWidget(icon, 0, Qt::AlignHCenter);
    m_errorText->setObjectName(QStringLiteral("loadingErrorText"));
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setWordWrap(true);
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setStyleSheet(QStringLiteral("color: #C62828; font-size: 12pt;"));
    el->addWidget(m_errorText);
    auto *retry = new QPushButton(QStringLiteral("Reîncearcă"));
    retry->setObjectName(QStringLiteral("retryButton"));
    retry->setIcon(Icons::icon(QStringLiteral("update"), Qt::white));
    connect(retry, &QPushButton::clicked, this, &LoadingView::retryRequested);
    el->addWidget(retry, 0, Qt::AlignHCenter);
    el->addStretch();

    addWidget(m_loading);
    addWidget(m_error);
    // The stack becomes the parent of each page it is given, so the content widget is deleted with
    // this view.
    addWidget(m_content);
    // The first page added becomes the current one, which would be the spinner.
    setCurrentWidget(m_content);
}

void LoadingView::showLoading(const QString &text)
{
    m_loadingText->setText(text);
    // Without a text the label gives up its room and the spinner stands alone.
    m_loadingText->setVisible(!text.isEmpty());
    setCurrentWidget(m_loading);
}

void LoadingView::showError(const QString &message)
{
    m_errorText->setText(QStringLiteral("Eroare: ") + message);
    setCurrentWidget(m_error);
}

void LoadingView::showContent() { setCurrentWidget(m_content); }
bool LoadingView::isLoading() const { return currentWidget() == m_loading; }
// The label keeps its last message after the page has changed, so the page is asked first and an
// old error is not reported.
QString LoadingView::errorText() const { return currentWidget() == m_error ? m_errorText->text() : QString(); }
