#pragma once
// The editor of one title of the catalogue: its description, material type,
// CZU call number (with the classification picker), visibility, the check
// for a similar title when a new one is saved, and the section of its
// copies with their editor. A new title becomes an existing one at its
// first save.
#include "core/net/latest_request.h"
#include "modules/biblioteca/biblio_records.h"
#include "ui/unsaved_changes.h"

#include <QAbstractListModel>
#include <QDialog>
#include <QStyledItemDelegate>
#include <QWidget>
#include <QCoroTask>
#include <memory>
#include <optional>

class AppContext;
class MessageBar;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class StatusView;
class VelatroAppBar;
struct ExemplarDialog;

// The copies of the title.
class BiblioExemplarModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { SubtitleRole = Qt::UserRole + 1 };
    using QAbstractListModel::QAbstractListModel;
    void setRows(const QList<Biblio::Exemplar> &rows, const QList<json::object> &gestiuni, const QList<json::object> &locatii);
    const Biblio::Exemplar &at(int row) const { return m_rows.at(row); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<Biblio::Exemplar> m_rows;
    QList<QString> m_subtitles;
};

// A copy's card: barcode icon, title and subtitle, and three buttons
// ("Editează", "Duplică (inventar nou)", "Șterge") at the right.
class BiblioExemplarDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option, const QModelIndex &index) override;
    // Button 0, 1 or 2 of a row's rectangle.
    static QRect buttonRect(const QRect &row, int button);

Q_SIGNALS:
    void buttonClicked(int row, int button);
};

// The classification picker: search, indented levels, a pick closes it.
class BiblioCzuPicker : public QDialog {
    Q_OBJECT
public:
    explicit BiblioCzuPicker(AppContext &ctx, QWidget *parent = nullptr);
    ~BiblioCzuPicker() override;
    std::optional<QString> chosen() const { return m_chosen; }
    bool isLoading() const { return m_loading; }

Q_SIGNALS:
    void picked(const QString &cod);

private:
    void load();
    void show(const json::array &rows);
    AppContext &m_ctx;
    QLineEdit *m_search;
    QWidget *m_list;
    QWidget *m_busy;
    class DebounceTimer *m_timer;
    RequestGeneration m_loads;
    std::optional<QString> m_chosen;
    bool m_loading = false;
};

class BiblioTitluEditorScreen : public QWidget, public UnsavedChanges {
    Q_OBJECT
public:
    explicit BiblioTitluEditorScreen(AppContext &ctx, std::optional<qint64> idTitlu, QWidget *parent = nullptr);
    ~BiblioTitluEditorScreen() override;

    // The description differs from the one read (a blank one for a new
    // title) or last saved; the copies are saved one by one in their dialog.
    bool hasUnsavedChanges() const override { return m_stored && formular() != *m_stored; }

    std::optional<qint64> idTitlu() const { return m_id; }
    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    int exemplarCount() const;

    // The copy buttons of a row (also what the card's buttons do).
    void editExemplar(int row);
    void duplicateExemplar(int row);
    void deleteExemplar(int row);

private:
    QCoro::Task<> _init();
    QCoro::Task<bool> _salveazaTitlu(bool force = false);
    QCoro::Task<int> _intrebaDuplicat(json::object reply);
    void _pickCzu();
    QCoro::Task<> _adaugaExemplar();
    QCoro::Task<> _editExemplar(std::optional<Biblio::Exemplar> e, bool duplicat);
    QCoro::Task<> _saveExemplar(std::shared_ptr<ExemplarDialog> dlg, std::optional<json::value> idExemplar, qint64 idTitlu);
    QCoro::Task<> _delExemplar(Biblio::Exemplar e);
    QCoro::Task<> _reloadExemplare();
    void setId(qint64 id);
    // Type, visibility and the thirteen texts as they stand.
    QStringList formular() const;
    void refresh();
    void showExemplare();
    QWidget *buildForm();

    AppContext &m_ctx;
    std::optional<qint64> m_id;
    bool m_loading = true;
    bool m_saving = false;
    bool m_titleLoaded = false; // a new title, or the stored one has arrived
    std::optional<QStringList> m_stored;
    QList<json::object> m_gestiuni;
    QList<json::object> m_locatii;
    QList<Biblio::Exemplar> m_exemplare;

    VelatroAppBar *m_bar;
    MessageBar *m_message;
    StatusView *m_status;
    QToolButton *m_fisiere;
    QComboBox *m_tip;
    QList<QWidget *> m_fields; // the thirteen, QLineEdit or QPlainTextEdit
    QCheckBox *m_vizibil;
    QPushButton *m_save;
    QWidget *m_saveSpinner;
    QPushButton *m_addExemplar;
    QLabel *m_hint;
    QLabel *m_empty;
    QListView *m_exList;
    BiblioExemplarModel *m_exModel;
    RequestGeneration m_exLoads;
};
