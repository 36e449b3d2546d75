#pragma once
// The body of every screen that loads its data: a progress circle (with an
// optional line under it) while it loads; on failure an error sign, the
// failure text exactly as given and "Reîncearcă"; else the content.
#include <QStackedWidget>

class QLabel;
class QPushButton;

class StatusView : public QStackedWidget {
    Q_OBJECT
public:
    explicit StatusView(QWidget *content, QWidget *parent = nullptr);

    void showLoading(const QString &text = QString());
    void showError(const QString &text);
    void showContent();

    bool isLoading() const;
    bool isError() const;
    // The failure text shown, "" when the error view is not shown.
    QString errorText() const;

Q_SIGNALS:
    void retryRequested();

private:
    QWidget *m_loading;
    QLabel *m_loadingText;
    QWidget *m_error;
    QLabel *m_errorText;
    QLabel *m_errorIcon;
    QPushButton *m_retry;
    QWidget *m_content;
};
