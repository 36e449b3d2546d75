#pragma once
// The secretariat's list of matriculation sheets and certificates of
// studies, one level per tab (and a tab of students with both primary and
// lower-secondary documents): type filter, server-side search, pages of 50,
// the row actions (edit, PDF through the editor, delete with a cascade
// warning, the combined I-VIII PDF) and the way to the unit data, the
// subject templates, the own student base and the help text.
#include "modules/foi_matricole/foi_matricole_providers.h"

#include <QAbstractTableModel>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class AppContext;
class MessageBar;
class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;

// The rows of the current page as the table shows them.
class FmListaModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coloana { Actiuni, Nr, Data, Tip, Nume, Cnp, Tata, Mama, Mentiuni, NumarColoane };
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(const QList<DocumentMaster> &rows);
    const QList<DocumentMaster> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    QList<DocumentMaster> m_rows;
};

class FoiMatricoleListaScreen : public QWidget {
    Q_OBJECT
public:
    explicit FoiMatricoleListaScreen(AppContext &ctx, QWidget *parent = nullptr);
    ~FoiMatricoleListaScreen() override;

    FmListaNotifier &lista() { return *m_lista; }

    // The deletion question of a row (not shown): accepted means delete.
    static QDialog *dialogStergere(QWidget *parent, const DocumentMaster &row);

    // The row flows, reachable from the row buttons.
    void _deschideEditor(qint64 id, NivelFM nivel);
    void _generarePdf(qint64 id, NivelFM nivel, bool cuXIII = true);
    QCoro::Task<void> _generarePdfCombinat(qint64 cnp);
    QCoro::Task<void> _confirmaStergere(DocumentMaster row);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void render();
    void buildChips();
    void buildRowActions();
    void onSearchEdited(const QString &text);
    void snack(const QString &text, int level, int ms);

    AppContext &m_ctx;
    std::shared_ptr<FmListaNotifier> m_lista;
    MessageBar *m_bar;
    QWidget *m_tabs;
    QHBoxLayout *m_tabsLayout;
    QWidget *m_tipuri;
    QHBoxLayout *m_tipuriLayout;
    QLineEdit *m_cautare;
    QPushButton *m_adauga;
    QLabel *m_eroare;
    QStackedWidget *m_zona;
    QLabel *m_golText;
    QLabel *m_golIndiciu;
    QTableView *m_tabel;
    FmListaModel *m_model;
    QWidget *m_paginare;
    QLabel *m_interval;
    QLabel *m_pagina;
    QToolButton *m_prima;
    QToolButton *m_inapoi;
    QToolButton *m_inainte;
    QToolButton *m_ultima;
    std::optional<NivelFM> m_chipsNivel;
    std::optional<std::optional<QString>> m_chipsTip;
};
