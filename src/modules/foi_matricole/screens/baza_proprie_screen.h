#pragma once
// The school's own student database: a page of 100 records at a time, a
// search asked at every change of its text, a table on wide windows and
// cards on narrow ones (both views of one model), the add and edit form, the
// deletion, and the import of the national registry's report 400 workbook.
#include "core/loading_family.h"
#include "modules/foi_matricole/foi_matricole_providers.h"

#include <QAbstractTableModel>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class AppContext;
class MessageBar;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;

// The records of the page shown: nine columns, the first holding the row's
// buttons (drawn by the views).
class BazaProprieModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    enum Column { Actiuni, Cnp, Nume, Tata, Prenume, DataNasterii, LocNasterii, Nationalitate, Matricol, ColumnCount };
    void setElevi(QList<BazaProprieElev> elevi);
    const QList<BazaProprieElev> &elevi() const { return m_elevi; }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_elevi.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    QList<BazaProprieElev> m_elevi;
};

class BazaProprieScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString route = QStringLiteral("/foi-matricole/baza-proprie");
    static constexpr int latimeTabel = 720;
    static constexpr int pePagina = 100;

    explicit BazaProprieScreen(AppContext &ctx, QWidget *parent = nullptr);

    qint64 pagina() const { return m_pagina; }
    std::optional<QString> cautare() const { return m_cautare; }
    bool importare() const { return m_importare; }
    bool tabelAfisat() const;
    BazaProprieModel *model() const { return m_model; }

    // The birth date as the table shows it: "yyyy-MM-dd" as "dd.MM.yyyy".
    static QString _formatDataAfisare(const std::optional<QString> &text);
    // Pages of `total` records, held between 1 and 9999.
    static qint64 numarPagini(qint64 total);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QWidget *_buildToolbar();
    QWidget *_buildEmpty();
    QWidget *_buildPaginare();
    void watchPage();
    void render();
    void _buildResponsiveLista();
    QWidget *butoaneRand(int row, bool card);
    QWidget *card(const BazaProprieElev &e, int row);
    void setPagina(qint64 p);
    void onCautare(const QString &text);
    void reincarca();
    void setImportare(bool on);
    void aplicaLatime();

    void _adaugaManual();
    void _editeazaElev(const BazaProprieElev &e);
    void deschideDialog(std::optional<BazaProprieElev> e);
    QCoro::Task<void> _stergeElev(BazaProprieElev e);
    QCoro::Task<void> _importDinExcel();
    QDialog *_afiseazaRaportImport(const json::object &rezultat, const QStringList &eroriClient, const QStringList &avertismente);

    AppContext &m_ctx;
    std::optional<QString> m_cautare;
    qint64 m_pagina = 1;
    bool m_importare = false;
    qint64 m_total = 0;
    std::optional<bool> m_lat;
    std::shared_ptr<LoadingValue<BazaProprieLista>> m_lista;

    QLineEdit *m_cautareCtrl = nullptr;
    QFrame *m_toolbar = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_adauga = nullptr;
    MessageBar *m_bar = nullptr;
    QStackedWidget *m_stari = nullptr;
    QWidget *m_progres = nullptr;
    QLabel *m_eroare = nullptr;
    QWidget *m_gol = nullptr;
    QLabel *m_golTitlu = nullptr;
    QLabel *m_golSub = nullptr;
    QWidget *m_continut = nullptr;
    QStackedWidget *m_vederi = nullptr;
    QTableView *m_tabel = nullptr;
    QTableView *m_carduri = nullptr;
    BazaProprieModel *m_model = nullptr;
    QWidget *m_paginare = nullptr;
    QLabel *m_paginareText = nullptr;
    QToolButton *m_inapoi = nullptr;
    QToolButton *m_inainte = nullptr;
    QList<QPointer<QWidget>> m_butoaneRand;
};
