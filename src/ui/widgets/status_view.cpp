/*
 * Keeps a loading page, an error page and the caller's content in one stack and shows one at a
 * time, starting with the content. The show methods fill in a page's text before switching to it,
 * and the state queries simply compare the current page, so no separate state has to be kept in
 * step. Switching pages also starts and stops the spinner, which runs only while shown.
 */
#include "ui/widgets/status_view.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

StatusView::StatusView(QWidget *content, QWidget *parent)
    : QStackedWidget(parent)
    , m_loading(new QWidget)
    , m_loadingText(new Label)
    , m_error(new QWidget)
    , m_errorText(new Label)
    , m_content(content)
{
    setObjectName(QStringLiteral("statusView"));
    auto *ll = new QVBoxLayout(m_loading);
    ll->addStretch();
    ll->addWidget(new Spinner(40), 0, Qt::AlignHCenter);
    m_loadingText->setObjectName(QStringLiteral("statusLoadingText"));
    m_loadingText->setStyleSheet(AppTheme::css(QStringLiteral("color: {grey}; font-size: 12pt;")));
    // Plain text, so markup characters in a message appear as typed.
    m_loadingText->setTextFormat(Qt::PlainText);
    m_loadingText->hide();
    ll->addWidget(m_loadingText, 0, Qt::AlignHCenter);
    ll->addStretch();

    auto *el = Layouts::vbox(m_error, 14);
    el->addStretch();
    // The error page's pictures are drawn when it is first shown: most
    // screens never show it, and every screen has one.
    m_errorIcon = new Label;
    el->addWidget(m_errorIcon, 0, Qt::AlignHCenter);
    m_errorText->setObjectName(QStringLiteral("statusErrorText"));
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setWordWrap(true);
    m_errorText->setAlignment(Qt::AlignCenter);
    AppTheme::setRole(m_errorText, "bodyText");
    el->addWidget(m_errorText);
    m_retry = new QPushButton(QStringLiteral("Reîncearcă"));
    m_retry->setObjectName(QStringLiteral("retryButton"));
    // Only passes the click on: the error page stays until the receiver calls another show method.
    connect(m_retry, &QPushButton::clicked, this, &StatusView::retryRequested);
    el->addWidget(m_retry, 0, Qt::AlignHCenter);
    el->addStretch();

    addWidget(m_loading);
    addWidget(m_error);
    // The stack takes ownership of the content widget here, as of the two pages above.
    addWidget(m_content);
    setCurrentWidget(m_content);
}

void StatusView::showLoading(const QString &text)
{
    m_loadingText->setText(text);
    // A hidden label takes no room, so without a text the spinner sits alone in the middle.
    m_loadingText->setVisible(!text.isEmpty());
    setCurrentWidget(m_loading);
}

void StatusView::showError(const QString &text)
{
    m_errorText->setText(text);
    // The empty pixmap marks the first error; later ones find it set and reuse both pictures.
    if (m_errorIcon->pixmap().isNull()) {
        m_errorIcon->setPixmap(Icons::pixmap(QStringLiteral("error"), AppTheme::error, 56));
        m_retry->setIcon(Icons::icon(QStringLiteral("update"), Qt::white));
    }
    setCurrentWidget(m_error);
}

void StatusView::showContent() { setCurrentWidget(m_content); }
bool StatusView::isLoading() const { return currentWidget() == m_loading; }
bool StatusView::isError() const { return currentWidget() == m_error; }
// The label keeps its last message after the page changes, hence the check that the error is still
// showing.
QString StatusView::errorText() const { return isError() ? m_errorText->text() : QString(); }
