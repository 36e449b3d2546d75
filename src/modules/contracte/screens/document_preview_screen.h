#pragma once
// A document's text as it will be printed, for any kind the preview engine
// describes (contract, letter, minutes): its modules with the placeholders
// filled (or the saved content), the signatories, the school's signature
// and stamp; saved to the back end, written as PDF and Word on the Desktop.
#include "modules/contracte/contracte_previzualizare.h"

#include <QImage>
#include <QWidget>
#include <QCoroTask>

class AppContext;
class MessageBar;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;
class VelatroAppBar;

namespace Contracte {

class ContracteAdminService;

class DocumentPreviewScreen : public QWidget {
    Q_OBJECT
public:
    // `module`: the attached entries in their order, as the back end gave them.
    DocumentPreviewScreen(AppContext &ctx, ContracteAdminService &admin, TipPrevizualizare tip,
                          QList<json::object> module, QWidget *parent = nullptr);

    const TipPrevizualizare &tip() const { return m_tip; }
    bool editing() const { return m_editing; }
    bool loading() const { return m_loading; }
    const QList<json::object> &items() const { return m_items; }
    // The signatory texts as they stand, in the kind's order.
    QStringList texteSemnatari() const;
    // Both image requests answered (loaded or not).
    bool imaginiIncarcate() const { return m_imaginiGata; }

private:
    QCoro::Task<void> _incarcaContinut();
    QCoro::Task<void> _incarcaImagini();
    QCoro::Task<void> _salveaza();
    QCoro::Task<void> _printeaza();
    QCoro::Task<void> _exportaWord();
    // No placeholder left unfilled, or the user chose to go on with them.
    bool _cheiCompletate();
    void _buildEditor();
    void _refresh();
    void _modificat();
    void _alege(bool semnatura);
    QString _dataText(const QString &format) const;
    PaginaPdf _pagina() const;

    AppContext &m_ctx;
    ContracteAdminService &m_admin;
    TipPrevizualizare m_tip;
    QList<json::object> m_module;
    QList<json::object> m_items;
    QList<QPlainTextEdit *> m_editors;
    QList<QLineEdit *> m_semnatari;
    QStringList m_texteSemnatari;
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
