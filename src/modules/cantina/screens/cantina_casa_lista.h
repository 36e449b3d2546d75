#pragma once
// The two lists of the cash screen over CantinaCasaModel: each row a mark
// by channel or direction, a title and a grey subtitle, and at its end
// either the balance in bold (the register's movements) or a red delete
// button (the collections). A click or Enter opens a row; a click on the
// delete button, or the Delete key, asks for its deletion.
#include <QListView>

class CantinaCasaModel;

namespace Cantina {
// The line icons of the cash screens.
void addCasaIcons();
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
