#pragma once
// "Documentele mele": every document the school generated from a template
// or uploaded by hand, as the contracts back end keeps it. Found by text
// (on the server), type chip and date range; uploaded and described in the
// document dialog; locked ("Salvat") and unlocked by the status badge;
// edited in a word processor and sent back; downloaded; deleted while it is
// a draft. The list is a model drawn by a card delegate. Shown inside the
// contracts home (no title bar of its own).
#include "core/net/latest_request.h"
#include "modules/contracte/contracte_documente.h"
#include "modules/contracte/contracte_records.h"
#include "modules/contracte/screens/file_picker_helper.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;
class MessageBar;
class QComboBox;
class QLayout;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace Contracte {

class ContracteAdminService;

// What the document dialog holds: the document being changed (none for a
// new one) and the fields as typed.
struct DocumentForm {
    std::optional<DocumentMeu> existing;
    QString tip = QStringLiteral("cerere");
    QString titlu, numar, observatii;
    std::optional<QDate> data;
    QString status = statusDraft;
    std::optional<FilePickerHelper::PickedFile> picked;

    // A new document starts today; an existing one at its own date, and
    // empty when it has none (it is not given today's date behind the user's back).
    static DocumentForm nou(const QDate &today);
    static DocumentForm of(const DocumentMeu &d);
    QString fileButtonText() const;
    // The first check that fails, or "".
    QString check() const;
    DocumenteService::Upload upload() const;
    DocumenteService::Update update() const;
};

class DocumentFormDialog : public QDialog {
    Q_OBJECT
public:
    DocumentFormDialog(DocumentForm form, QWidget *parent = nullptr);
    DocumentForm form() const;
    void pickFile();
    void setDate(std::optional<QDate> d);

private:
    DocumentForm m_form;
    QComboBox *m_tip, *m_status;
    QLineEdit *m_titlu, *m_numar;
    QPushButton *m_data;
    QPlainTextEdit *m_observatii;
    QPushButton *m_file;
    MessageBar *m_bar;
};

class DocumenteMeleScreen : public QWidget {
    Q_OBJECT
public:
    DocumenteMeleScreen(AppContext &ctx, ContracteAdminService &admin, QWidget *parent = nullptr);

    QCoro::Task<void> _incarca();
    void _selecteazaInterval();
    void clearInterval();
    // A type chip: its code, or none for "Toate"; the chosen one again clears it.
    void selecteazaTip(const std::optional<QString> &tip);
    void _formular(std::optional<DocumentMeu> d, std::optional<DocumentForm> typed = std::nullopt);
    QCoro::Task<void> _toggleStatus(DocumentMeu d);
    void _sterge(const DocumentMeu &d);
    QCoro::Task<void> _descarca(DocumentMeu d);
    QCoro::Task<void> _editeazaInWord(DocumentMeu d);
    // The card's menu: "Editează metadata" and the delete entry.
    QMenu *cardMenu(int row, QWidget *parent);
    // Every action of a card, for the keyboard.
    QMenu *allActions(int row, QWidget *parent);

    // Where a card's control is in the list's viewport: 1 the status badge,
    // 2 "Editează conținut în Word", 3 "Descarcă", 4 the menu.
    QRect partRect(int row, int part) const;

    bool seIncarca() const { return m_loading; }
    const QList<DocumentMeu> &documents() const { return m_model->records(); }
    std::optional<QString> tip() const { return m_tip; }
    std::optional<DayRange> interval() const { return m_range; }
    QListView *view() const { return m_view; }
    MessageBar *bar() const { return m_bar; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void showChips();
    void showBody();
    void cardAction(int row, int part);
    QCoro::Task<void> saveNow(DocumentForm form);
    QCoro::Task<void> deleteNow(qint64 id);

    AppContext &m_ctx;
    ContracteAdminService &m_admin;
    QLineEdit *m_search;
    QPushButton *m_rangeChip;
    QToolButton *m_rangeClear;
    QLayout *m_chips;
    MessageBar *m_bar;
    QStackedWidget *m_stack;
    QWidget *m_loadingPage;
    QWidget *m_empty;
    QListView *m_view;
    DocumenteModel *m_model;
    QPushButton *m_add;
    bool m_loading = true;
    std::optional<QString> m_tip;
    std::optional<DayRange> m_range;
    RequestGeneration m_loads;
};

} // namespace Contracte
