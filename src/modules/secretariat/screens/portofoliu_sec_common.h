#pragma once
// What the secretariat's two portfolio browsers (students and staff) share:
// the search screen with its debounced field, capped list and empty state;
// the details screen that loads once, shows a header band over a tree of
// folding groups and document rows, opens a document's address and saves
// the whole portfolio as a ZIP archive.
//
// The students' and the staff's screens configure these frames and fill the
// rows, the header and the tree from their own replies.
#include "core/net/latest_request.h"
#include "modules/secretariat/portofoliu_sec.h"

#include <QCoroTask>

#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QUrl>
#include <QWidget>

#include <functional>

namespace json = boost::json;

class ApiService;
class AppContext;
class DebounceTimer;
class MessageBar;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class Spinner;
class VelatroAppBar;

namespace PortofoliuSecUi {

enum Role {
    KindRole = Qt::UserRole + 1, // Kind
    SubtitleRole,                // grey text under a title (lines split by "\n")
    IconRole,                    // icon name
    ColorRole,                   // the icon's (and a coloured title's) colour
    StyleRole,                   // TitleStyle
    UrlRole,                     // a document's address, "" when it has none
    GeneratedRole,               // a generated document (true) or an upload
    MonoSubtitleRole,            // the subtitle in a monospaced face
    ExpandedRole,                // a group that starts unfolded
    ColouredTitleRole,           // the title in the icon's colour
};
enum Kind { Group = 1, Doc = 2 };
enum TitleStyle { Bold = 0, SemiBold = 1, SmallItalic = 2, Plain = 3 };

// The roles of a search row: a badge, the name (display role), grey lines,
// a pill at the right, a row of count chips, a chevron.
enum RowRole {
    RowBadgeRole = Qt::UserRole + 20, // QVariantList{icon, colour, tint}
    RowLinesRole,                     // QVariantList of QVariantMap{text, color, bold, mono}
    RowPillRole,                      // QVariantMap{text, bg, fg}, or nothing
    RowChipsRole,                     // QVariantList of QVariantMap{text, color}
    RowChevronRole,                   // bool
};
QVariantMap rowLine(const QString &text, const QColor &color, bool bold = false, bool mono = false);

class PersonRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &opt, const QModelIndex &index) const override;
};

// A round badge with an icon on a tint (the rows of the searches).
QPixmap badge(const QString &icon, const QColor &color, const QColor &tint, int size = 40);

// A green button that turns into a small white ring and "Se exportă..."
// while it works, keeping its size.
class ExportButton : public QPushButton {
    Q_OBJECT
public:
    explicit ExportButton(const QString &text, QWidget *parent = nullptr);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

private:
    QString m_text;
    Spinner *m_ring;
    bool m_busy = false;
};

// The tree of a portfolio: folding groups (an icon, a title, a grey line)
// and document rows (kind icon, title, grey lines, the open button). A
// click on a group folds it; the open button, Enter or a double click on a
// document with an address asks to open it.
class PortofoliuTree : public QTreeView {
    Q_OBJECT
public:
    explicit PortofoliuTree(QWidget *parent = nullptr);
    QStandardItemModel *items() const { return m_model; }

    // `parent` null adds at the top.
    QStandardItem *addGroup(QStandardItem *parent, const QString &title, const QString &subtitle,
                            const QString &icon = QString(), const QColor &color = QColor(), TitleStyle style = Bold,
                            bool expanded = false, bool monoSubtitle = false, bool colouredTitle = false);
    void addDocument(QStandardItem *parent, const PortofoliuSec::Document &d);
    // Unfolds the groups added as unfolded (after filling).
    void applyExpansion();

    // The open button's place in a document row.
    static QRect openButtonRect(const QRect &row);

Q_SIGNALS:
    void openRequested(const QString &url);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QStandardItemModel *m_model;
};

class PortofoliuDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &opt, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *e, QAbstractItemView *view, const QStyleOptionViewItem &opt, const QModelIndex &index) override;
};

// Opens a document's address, read against the platform's address `base`,
// through the server-link rules; false (and nothing opened) when the address
// is refused or fails to open.
QCoro::Task<bool> deschideAdresa(QWidget *owner, QUrl base, QString url);

} // namespace PortofoliuSecUi

// The frame of both search screens.
class PortofoliuSearchScreen : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString title;
        QString introIcon;
        QString heading;
        QString intro;
        QString fieldLabel;
        QString emptyIcon;
        QString listKey; // "elevi" or "cadre"
        int cap = 100;
        QString capNote;
        std::function<QString(qint64)> count;
        std::function<QString(const QString &)> emptyText;
        std::function<QCoro::Task<json::object>(ApiService &, QString)> search;
    };

    PortofoliuSearchScreen(AppContext &ctx, Config config, QWidget *parent = nullptr);
    ~PortofoliuSearchScreen() override;

    // For tests and the subclasses.
    const QList<json::object> &rows() const { return m_rows; }
    QString lastQuery() const { return m_lastQuery; }
    bool isLoading() const { return m_loading; }
    QStandardItemModel *model() const { return m_model; }
    MessageBar *messageBar() const { return m_bar; }

protected:
    // One list item per row; the item's roles feed the subclass's delegate.
    virtual QStandardItem *itemFor(const json::object &row) = 0;
    virtual void activate(int row) = 0;
    QListView *list() const { return m_list; }
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void _onSearchChanged(const QString &text);
    QCoro::Task<void> _doSearch(QString query);
    void refresh();

    ApiService &m_api;
    Config m_cfg;
    std::unique_ptr<DebounceTimer> m_debounce;
    RequestGeneration m_searches;
    bool m_started = false;
    bool m_loading = false;
    QList<json::object> m_rows;
    QString m_lastQuery;

    MessageBar *m_bar;
    QLineEdit *m_field;
    QToolButton *m_clear;
    QStackedWidget *m_area;
    QLabel *m_count;
    QLabel *m_capNote;
    QListView *m_list;
    QStandardItemModel *m_model;
    QLabel *m_empty;
};

// The frame of both details screens.
class PortofoliuDetaliiScreen : public QWidget {
    Q_OBJECT
public:
    struct Export {
        QString buttonText;
        QString dialogTitle;
        QString defaultName;
        std::function<QCoro::Task<json::object>(ApiService &, QString)> fetch;
        // The message once saved: its text, level and how long it shows (0: until replaced).
        // The reply's nrDocs is then the number of files in the saved archive.
        std::function<void(MessageBar *, const PortofoliuSec::ZipReply &, qint64 bytes)> saved;
    };

    PortofoliuDetaliiScreen(AppContext &ctx, QString cnp, QString nume,
                            std::function<QCoro::Task<json::object>(ApiService &, QString)> load, Export exp,
                            QWidget *parent = nullptr);
    ~PortofoliuDetaliiScreen() override;

    QString cnp() const { return m_cnp; }
    QString nume() const { return m_nume; }
    bool isLoading() const { return m_loading; }
    bool isExporting() const { return m_exporting; }
    const std::optional<json::object> &reply() const { return m_reply; }
    PortofoliuSecUi::PortofoliuTree *tree() const { return m_tree; }
    MessageBar *messageBar() const { return m_bar; }
    PortofoliuSecUi::ExportButton *exportButton() const { return m_export; }

protected:
    // Fills the header band's layout (placing exportButton() in it) and the
    // tree from the reply; false shows emptyBlock() instead of both. A tree
    // left empty shows `treeEmpty` (its text set by the subclass).
    virtual bool fill(const json::object &reply, QVBoxLayout *header, PortofoliuSecUi::PortofoliuTree *tree, QLabel *treeEmpty) = 0;
    virtual QWidget *emptyBlock() = 0;
    // The header band's background, a theme role such as "{indigoTint}".
    virtual QString headerTint() const = 0;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QCoro::Task<void> _loadDocs();
    QCoro::Task<void> _exportZip();
    QCoro::Task<void> _deschidPdf(QString url);

    ApiService &m_api;
    QString m_cnp;
    QString m_nume;
    std::function<QCoro::Task<json::object>(ApiService &, QString)> m_load;
    Export m_exp;
    RequestGeneration m_loads;
    bool m_started = false;
    bool m_loading = true;
    bool m_exporting = false;
    std::optional<json::object> m_reply;

    MessageBar *m_bar;
    QStackedWidget *m_pages;
    QWidget *m_content;
    QWidget *m_headerBand;
    QVBoxLayout *m_header;
    PortofoliuSecUi::ExportButton *m_export;
    PortofoliuSecUi::PortofoliuTree *m_tree;
    QLabel *m_treeEmpty;
    QStackedWidget *m_contentPages;
};
