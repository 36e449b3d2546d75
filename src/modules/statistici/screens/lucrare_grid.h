#pragma once
// The worksheet grid: a model of the rows and used columns (the per-cell
// texts are the model's, created once after the load), a delegate that
// paints each cell kind and makes its editor (typed text, drop-down, date),
// and the view that hands the arrow keys to the editor screen. Only the
// rows in view are painted.
#include "modules/statistici/lucrare.h"

#include <QAbstractTableModel>
#include <QFrame>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <optional>

class DateField;
class QToolButton;

class LucrareModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Roles { KindRole = Qt::UserRole + 1, ErrorRole, ListRole, RawRole };
    enum Kind { Numar, Plain, ListCell, DateCell, TextCell };

    LucrareModel(bool readonly, QObject *parent = nullptr);

    // Columns, lists and rows replace the state; the texts are made here.
    void setData(QList<Lucrare::Coloana> coloane, QHash<qint64, QStringList> liste, QList<json::object> randuri);
    const QList<Lucrare::Coloana> &coloane() const { return m_coloane; }
    const QList<json::object> &randuri() const { return m_randuri; }
    const QStringList &lista(qint64 id) const;
    int rows() const { return int(m_randuri.size()); }
    // Counts every change of the rows (an edit, a row added or deleted).
    quint64 revision() const { return m_revision; }
    bool readonly() const { return m_readonly; }

    // _syncControllersToData: the shown texts of text and date cells into the rows.
    void sync();
    // A row of empty texts at the end; its index.
    int adaugaRand();
    void stergeRand(int row);

    // The cell's column among the used ones (view column - 1).
    static int col(const QModelIndex &i) { return i.column() - 1; }
    // Its own text of a text or date cell (the controller's).
    QString text(int row, int c) const { return m_texte.at(row).at(c); }
    // Whether the cell has a focus node: every column but a list one.
    bool focusable(int c) const { return c >= 0 && c < m_coloane.size() && !m_coloane[c].esteLista(); }
    Kind kind(int c) const;

    // The text editor's current error of a cell (none when it passes or was
    // never checked); set by the editor's checks.
    std::optional<QString> eroare(int row, int c) const;
    void setEroare(int row, int c, std::optional<QString> e);

    void setSelected(std::optional<int> row);
    std::optional<int> selected() const { return m_selected; }

    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : rows(); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_coloane.size()) + 1; }
    QVariant data(const QModelIndex &i, int role) const override;
    bool setData(const QModelIndex &i, const QVariant &v, int role) override;
    Qt::ItemFlags flags(const QModelIndex &i) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

Q_SIGNALS:
    // A cell's value changed through its editor (the change action).
    void edited(int row);

private:
    bool m_readonly;
    QList<Lucrare::Coloana> m_coloane;
    QHash<qint64, QStringList> m_liste;
    QList<json::object> m_randuri;
    QList<QStringList> m_texte;
    QHash<quint64, QString> m_erori;
    std::optional<int> m_selected;
    bool m_synced = false;
    quint64 m_revision = 0;
};

// A text cell's editor: the type's filters, its icon or the error symbol
// (with the message as tooltip), a red underline while the value is bad.
class LucrareTextEditor : public QLineEdit {
    Q_OBJECT
public:
    LucrareTextEditor(Lucrare::TipColoana tip, QWidget *parent);
    // Checks the text and shows the result; the message or none.
    std::optional<QString> verifica();
    std::optional<QString> eroare() const { return m_eroare; }

private:
    void arata();
    Lucrare::TipColoana m_tip;
    std::optional<QString> m_eroare;
    QAction *m_icon;
};

// A date cell's editor: not typeable, "ZZ.LL.AAAA" when empty, a clear
// button while it holds a text, and the calendar (1900 to 2100, Romanian).
class LucrareDateEditor : public QFrame {
    Q_OBJECT
public:
    explicit LucrareDateEditor(QWidget *parent);
    void setText(const QString &t);
    QString text() const;
    // _pickDate: opens the calendar on the cell's date (or today).
    QDialog *pickDate();
    // The calendar's first day for a cell text.
    static QDate initialDate(const QString &text);
    QLineEdit *field() const { return m_field; }

Q_SIGNALS:
    void changed(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QLineEdit *m_field;
    QToolButton *m_clear;
    DateField *m_picker;
};

class LucrareDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit LucrareDelegate(LucrareModel *model, QObject *parent = nullptr);
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override;
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &o, const QModelIndex &i) const override;
    void setEditorData(QWidget *editor, const QModelIndex &i) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &i) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &o, const QModelIndex &i) const override;

    // The grid's answers to a cell's Enter, and to a text cell left with a bad value.
    std::function<void(QWidget *editor, const QModelIndex &i)> onSubmit;
    std::function<void(const QModelIndex &i, const QString &mesaj)> onBadLeave;
    // An arrow key pressed in an editor; true when the grid took it.
    std::function<bool(QKeyEvent *)> onArrow;
    // The editor open now, and its cell.
    QWidget *current() const { return m_current; }
    QModelIndex currentIndex() const { return m_currentIndex; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    LucrareModel *m_model;
    mutable QPointer<QWidget> m_current;
    mutable QPersistentModelIndex m_currentIndex;
};

class LucrareGridView : public QTableView {
    Q_OBJECT
public:
    explicit LucrareGridView(QWidget *parent = nullptr);
    // _handleGridKey: true when the key was taken.
    std::function<bool(QKeyEvent *)> onKey;
    // A click on a date cell opens its calendar.
    std::function<void(const QModelIndex &)> onDateTap;
    using QTableView::closeEditor;
    using QTableView::edit;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool edit(const QModelIndex &i, EditTrigger trigger, QEvent *event) override;
};
