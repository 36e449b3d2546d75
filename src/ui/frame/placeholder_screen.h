#pragma once
// The screen of a module that this build does not contain yet: the common
// title bar with the module's title and a short notice.
#include <QWidget>

class AppContext;

class PlaceholderScreen : public QWidget {
    Q_OBJECT
public:
    PlaceholderScreen(AppContext &ctx, const QString &title, QWidget *parent = nullptr);
    QString title() const { return m_title; }

private:
    QString m_title;
};
