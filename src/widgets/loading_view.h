#pragma once
// The three faces of a screen that loads its data: a progress circle while
// it loads, the error text with a retry button when it failed, the content
// once it is there.
#include <QStackedWidget>

class QLabel;

class LoadingView : public QStackedWidget {
    Q_OBJECT
public:
    explicit LoadingView(QWidget *content, QWidget *parent = nullptr);

    void showLoading(const QString &text = QString());
    // Shows "Eroare: " + message (plain text) and the retry button.
    void showError(const QString &message);
    void showContent();

    bool isLoading() const;
    QString errorText() const;

Q_SIGNALS:
    void retryRequested();

private:
    QWidget *m_loading;
    QLabel *m_loadingText;
    QWidget *m_error;
    QLabel *m_errorText;
    QWidget *m_content;
};
