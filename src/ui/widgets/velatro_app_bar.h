#pragma once
// The title bar of the module screens: the screen's title and, under it, who
// works on which county and school year with which version; back, main menu
// and sign-out. Redrawn whenever the session or the school year changes.
// Also the two-line title bar of the accounts' homes.
#include <QFrame>
#include <QList>

class AppContext;
class QLabel;
class QToolButton;
class QHBoxLayout;

class VelatroAppBar : public QFrame {
    Q_OBJECT
public:
    VelatroAppBar(AppContext &ctx, const QString &title, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const { return m_titleText; }
    // A screen's own action, placed before the home and sign-out buttons.
    void addAction(QToolButton *button);
    // The screen's help: a help button ("Ajutor") and F1 open the text.
    QToolButton *setHelp(const QString &assetPath, const QString &helpTitle);
    // The second line as currently shown ("" when there is no session).
    QString subtitle() const;

    QSize sizeHint() const override;

private:
    void refresh();
    void signOut();
    AppContext &m_ctx;
    QString m_titleText;
    QLabel *m_title;
    QLabel *m_subtitle;
    QToolButton *m_back;
    QToolButton *m_home;
    QToolButton *m_logout;
    QHBoxLayout *m_actions;
};

// A white round icon button of the app bar.
QToolButton *appBarButton(const QString &icon, const QString &tooltip, const QString &objectName, QWidget *parent = nullptr);

// The title bar of an account's home: `title` over `subtitle` on the left
// (plain text, named "homeTitle" and "homeSubtitle"), and `buttons` in their
// order on the right.
QFrame *homeAppBar(QLabel *title, QLabel *subtitle, const QList<QToolButton *> &buttons);
