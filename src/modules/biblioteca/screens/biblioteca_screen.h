#pragma once
// The librarian's home at "/biblioteca": nine cards, each pushing one
// library page over the hub, and sign-out. The title follows the session.
#include <QWidget>

class AppContext;
class VelatroAppBar;

class BibliotecaScreen : public QWidget {
    Q_OBJECT
public:
    explicit BibliotecaScreen(AppContext &ctx, QWidget *parent = nullptr);
    // "Bibliotecă", with " — " and the unit's name when there is one.
    static QString titleFor(const QString &unitateNume);

private:
    void refreshTitle();
    AppContext &m_ctx;
    VelatroAppBar *m_bar;
};
