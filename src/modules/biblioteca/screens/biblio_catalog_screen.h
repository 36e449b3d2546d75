#pragma once
// The catalogue: the library's titles searched on the server by text and
// material type, each with its available and total copies; a row opens the
// title editor, "Titlu" a new one, and the list is fetched again whenever
// the editor page ends.
#include "core/debounce_timer.h"
#include "core/net/latest_request.h"
#include "modules/biblioteca/biblio_records.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <QWidget>
#include <optional>

class AppContext;
class MessageBar;
class QComboBox;
class QLineEdit;
class QListView;
class QStackedWidget;

// The rows of the catalogue, as the server listed them. A row is read into
// its title when first asked for (the rows in sight), not all on arrival.
class BiblioTitluModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { IdRole = Qt::UserRole + 1, SubtitleRole, CountsRole, AvailableRole, IconRole };
    using QAbstractListModel::QAbstractListModel;
    void setRows(json::array rows);
    const Biblio::Titlu &at(int row) const;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    // Always a reply; held in an optional so that a new one is constructed in
    // place (an array's move assignment copies across memory resources).
    std::optional<json::array> m_source{std::in_place};
    // The positions of the objects in the reply (other elements are no rows).
    QList<int> m_objects;
    mutable QList<std::optional<Biblio::Titlu>> m_rows;
};

// One row: the type's icon, title and subtitle, the counts on the right.
class BiblioTitluDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

class BiblioCatalogScreen : public QWidget {
    Q_OBJECT
public:
    explicit BiblioCatalogScreen(AppContext &ctx, QWidget *parent = nullptr);
    bool isLoading() const { return m_loading; }
    BiblioTitluModel *model() const { return m_model; }
    // Opens the editor of a title (none: a new title).
    void open(std::optional<qint64> idTitlu);

private:
    void _load();
    void showBody();
    AppContext &m_ctx;
    MessageBar *m_message;
    QLineEdit *m_search;
    QComboBox *m_tip;
    QStackedWidget *m_body;
    QListView *m_list;
    BiblioTitluModel *m_model;
    DebounceTimer m_timer{350};
    RequestGeneration m_loads;
    QString m_text;
    std::optional<QString> m_tipAles;
    bool m_loading = false;
};
