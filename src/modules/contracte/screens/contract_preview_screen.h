#pragma once
// A contract's text as it will be printed: its modules with the
// placeholders filled (or the saved content), the signatories, the school's
// signature and stamp; saved to the back end, written as PDF and Word on the
// Desktop.
#include "modules/contracte/contracte_previzualizare.h"
#include "modules/contracte/screens/contract_detail_screen.h"

#include <QImage>
#include <QWidget>
#include <QCoroTask>

class AppContext;
class MessageBar;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class VelatroAppBar;

namespace Contracte {

class ContracteAdminService;

class ContractPreviewScreen : public QWidget {
    Q_OBJECT
public:
    ContractPreviewScreen(AppContext &ctx, ContracteAdminService &admin, PrevizualizareArgs args, QWidget *parent = nullptr);

    bool editing() const { return m_editing; }
    const QList<json::object> &items() const { return m_items; }
    // Both image requests answered (loaded or not).
    bool imaginiIncarcate() const { return m_imaginiGata; }

private:
    QCoro::Task<void> _incarcaContinut();
    QCoro::Task<void> _incarcaImagini();
    QCoro::Task<void> _salveaza();
    QCoro::Task<void> _printeaza();
    QCoro::Task<void> _exportaWord();
    void _buildEditor();
    void _refresh();
    void _modificat();
    void _alege(bool semnatura);
    QString _dataText(const QString &format) const;
    PaginaPdf _pagina() const;

    AppContext &m_ctx;
    ContracteAdminService &m_admin;
    PrevizualizareArgs m_args;
    TipPrevizualizare m_tip;
    QList<json::object> m_items;
    QList<QPlainTextEdit *> m_editors;
    QList<QLineEdit *> m_semnatari;
    QString m_texteSemnatari[3];
    bool m_loading = true, m_saving = false, m_modified = false, m_saved = false, m_editing = false;
    bool m_semnatura = false, m_stampila = false, m_imaginiGata = false;
    QImage m_imgSemnatura, m_imgStampila;

    VelatroAppBar *m_appBar;
    MessageBar *m_bar;
    QStackedWidget *m_stack;
    QWidget *m_page = nullptr;
    QToolButton *m_chip; // the status chip; not a button, but it sits among them
    QToolButton *m_edit, *m_save, *m_pdf, *m_word, *m_menu;
    QWidget *m_box = nullptr;
};

} // namespace Contracte
