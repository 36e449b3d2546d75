#pragma once
// The two lists of the cash screen over CantinaCasaModel: each row a mark
// by channel or direction, a title and a grey subtitle, and at its end
// either the balance in bold (the register's movements) or a red delete
// button (the collections). A click or Enter opens a row; a click on the
// delete button, or the Delete key, asks for its deletion.
#include <QListView>

class CantinaCasaLista;
class CantinaCasaModel;
class MessageBar;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Cantina {
// The line icons of the cash screens.
void addCasaIcons();
// A tab's column without margins, its own floating message bar on top.
QVBoxLayout *coloanaTab(QWidget *tab, const QString &objectName, MessageBar **message);
// A button floating at `host`'s lower right (Ctrl+N), over its list;
// `aseazaFlotant` keeps it there from the host's resize.
QPushButton *butonFlotant(QWidget *host, const QString &icon, const QString &text, const QString &objectName);
void aseazaFlotant(QPushButton *button, QWidget *host);

// A tab's list with its model and its grey text for no rows.
struct ListaCasa {
    CantinaCasaModel *model;
    CantinaCasaLista *list;
    QLabel *empty;
    // The text when there are no rows, else the list.
    void arata() const;
};
ListaCasa adaugaLista(QVBoxLayout *into, QObject *owner, bool cuStergere, const QString &gol, const QString &nume);
} // namespace Cantina

class CantinaCasaLista : public QListView {
    Q_OBJECT
public:
    // `cuStergere`: rows end in a delete button; else in the balance, dense.
    CantinaCasaLista(CantinaCasaModel *model, bool cuStergere, QWidget *parent = nullptr);

Q_SIGNALS:
    void deschide(int row);
    void sterge(int row);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool m_stergere;
};
