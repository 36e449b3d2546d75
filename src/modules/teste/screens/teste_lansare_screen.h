#pragma once
// The "Lansare" tab: every launch of the teacher's tests and questionnaires,
// searched and filtered by state, as painted cards with their badges; a
// launch is extended, edited or deleted from its card, its witness PDF is
// opened through the server-link opener, and a tap opens its results. The
// bottom button opens the launch form and the tab reloads when it launched.
#include "core/net/latest_request.h"
#include "modules/teste/chestionare_api_service.h"
#include "modules/teste/teste_lansare.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <QWidget>

class AppContext;
class ChoiceChip;
class MessageBar;
class QDialog;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;

class LansariModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { RecordRole = Qt::UserRole + 1, CodeShownRole };
    using QAbstractListModel::QAbstractListModel;
    void setRows(const TesteLansare::Index *index, QList<int> rows, const QSet<qint64> *shownCodes);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    const Trimitere *at(int row) const;
    void codesChanged() { Q_EMIT dataChanged(index(0), index(rowCount() - 1)); }

private:
    const TesteLansare::Index *m_index = nullptr;
    const QSet<qint64> *m_codes = nullptr;
    QList<int> m_rows;
};

// Where the parts of a card lie, for painting and for clicks alike.
struct LansareCard {
    enum Hit { None, Code, Pdf, Edit, Extend, Delete };
    QRect card, icon, title, chestionar, window, code, pdf, edit, extend, del;
    QList<std::pair<QRect, int>> badges; // rect, badge kind 0..3
    static LansareCard layout(const QRect &rect, const Trimitere &t, bool codeShown, const QFont &font);
    Hit hit(const QPoint &p) const;
};

class LansariDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    static constexpr int kHeight = 178;
    static constexpr int kGap = 10;
};

class TesteLansareScreen : public QWidget {
    Q_OBJECT
public:
    explicit TesteLansareScreen(AppContext &ctx, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    const TesteLansare::Index &index() const { return m_index; }
    const QList<int> &shown() const { return m_shown; }
    bool codeShown(qint64 id) const { return m_codes.contains(id); }
    QLabel *countLabel() const { return m_count; }
    QLabel *emptyLabel() const { return m_empty; }
    QListView *list() const { return m_list; }
    MessageBar *messageBar() const { return m_bar; }

    void _load() { loadTask(); }
    void setSearch(const QString &text);
    void setStateFilter(const QString &key);
    // What a tap on a part of the shown card `row` does.
    void activate(int row, LansareCard::Hit hit);
    void toggleCode(qint64 id);
    void _creazaLansare();
    void _deschideRezultate(const Trimitere &t);
    void _prelungeste(const Trimitere &t);
    void _editeazaTriimitere(const Trimitere &t);
    void _stergeTriimitere(const Trimitere &t);
    void _openPdf(const QString &link);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QCoro::Task<void> loadTask();
    // From a dialog, a failure shows in it and it stays open until a success.
    QCoro::Task<void> writeTask(std::function<QCoro::Task<void>(const ChestionareApiService &)> call, QString success,
                                QPointer<QDialog> from = nullptr);
    QCoro::Task<void> pdfTask(QString link);
    void _applyFilters();

    AppContext &m_ctx;
    TesteLansare::Index m_index;
    QList<int> m_shown;
    QSet<qint64> m_codes;
    QString m_stare = QStringLiteral("toate");
    bool m_loading = true;
    bool m_loadedOnce = false;
    RequestGeneration m_loads;

    QStackedWidget *m_stack;
    MessageBar *m_bar;
    QLineEdit *m_search;
    QList<std::pair<QString, ChoiceChip *>> m_chips;
    QWidget *m_chipRow;
    QLabel *m_count;
    QListView *m_list;
    QLabel *m_empty;
    QWidget *m_errorRow;
    QLabel *m_errorText;
    LansariModel *m_model;
};

// The extension dialog, opened without blocking: `onChosen` gets the dialog
// and the chosen minutes on "Prelungeste"; the dialog stays open until
// DialogSave::finished (ui/widgets/dialog_save.h) closes it.
QDialog *lansarePrelungireDialog(QWidget *parent, const Trimitere &t, std::function<void(QDialog *, int)> onChosen);
// The edit dialog, opened without blocking: `onSave` gets the dialog and the
// changes, as above.
QDialog *lansareEditDialog(QWidget *parent, const Trimitere &t, std::function<void(QDialog *, json::object)> onSave);
