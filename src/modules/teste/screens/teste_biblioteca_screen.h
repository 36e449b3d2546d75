#pragma once
// The "Bibliotecă" tab: every test and questionnaire the teacher keeps, each
// with its state from the launches, searched and filtered by discipline and
// state; deleting one, exporting one into an exchange file for a colleague,
// importing such a file into a discipline and chapter, and opening one in
// the editor. The list is a model/view list of painted cards.
#include "core/net/latest_request.h"
#include "modules/teste/teste_biblioteca.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;
class MessageBar;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QToolButton;
class QWidget;
class StatusView;

// The shown rows of one load.
class BibliotecaModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { TitluRole = Qt::UserRole + 1, LinieRole, DescriereRole, StareRole, NrRole, RowRole };
    explicit BibliotecaModel(QObject *parent = nullptr);
    using QAbstractListModel::setData; // the rows' setter below keeps the model's own
    void setData(const TesteBiblioteca::Index *index, QList<int> rows);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // The questionnaire of a shown row.
    const Chestionar *at(int row) const;

private:
    const TesteBiblioteca::Index *m_index = nullptr;
    QList<int> m_rows;
};

// A card: title, discipline - chapter, description, state badge and count,
// on the state's tint; the menu mark at the right end.
class BibliotecaDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The menu mark's area within a card.
    static QRect menuRect(const QRect &card);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index) override;

Q_SIGNALS:
    void menuRequested(int row, QPoint globalPos);
};

class TesteBibliotecaScreen : public QWidget {
    Q_OBJECT
public:
    explicit TesteBibliotecaScreen(AppContext &ctx, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    const TesteBiblioteca::Index &index() const { return m_index; }
    const QList<int> &shown() const { return m_shown; }
    QString stare(int shownRow) const;
    MessageBar *messageBar() const { return m_bar; }
    QListView *list() const { return m_list; }
    BibliotecaModel *model() const { return m_model; }
    const std::optional<QString> &filtruDisciplina() const { return m_disc; }

    void _load() { loadTask(); }
    void setSearch(const QString &text);
    void toggleFilters();
    void tapDisciplina(const std::optional<QString> &d);
    void tapStare(const std::optional<QString> &s);
    // The card menu of a shown row ("Export (cadou)", "Sterge").
    QMenu *cardMenu(int shownRow);
    void openCard(int shownRow);
    void _deleteChestionar(const Chestionar &c);
    void _exportChestionar(const Chestionar &c) { exportTask(c); }
    void _importChestionar() { importTask(); }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QCoro::Task<void> loadTask();
    QCoro::Task<void> deleteTask(qint64 id);
    QCoro::Task<void> exportTask(Chestionar c);
    QCoro::Task<void> importTask();
    void _aplicaFiltre();
    void rebuildChips();

    AppContext &m_ctx;
    TesteBiblioteca::Index m_index;
    QList<int> m_shown;
    bool m_loading = true;
    std::optional<QString> m_disc;
    std::optional<QString> m_stare;
    bool m_panel = false;
    RequestGeneration m_loads;
    quint64 m_incarcari = 0; // loads started: only the latest one's index is taken

    MessageBar *m_bar;
    StatusView *m_status;
    QLineEdit *m_search;
    QToolButton *m_filter;
    QWidget *m_panelBox;
    QWidget *m_discRow;
    QHBoxLayout *m_discChips;
    QHBoxLayout *m_stareChips;
    QLabel *m_count;
    QListView *m_list;
    QLabel *m_empty;
    BibliotecaModel *m_model;
};
