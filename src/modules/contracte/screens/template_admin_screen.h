#pragma once
// The administration of the global template library, for the back end's
// super-administrators: every template with its category, file, size and
// downloads; a form to upload a new one or change one (its metadata, and
// its file when a new one is picked); deletion after a question. The back
// end decides who may: a refusal comes back with its message. A refused
// save opens the form again as it was typed, with the picked file.
#include "core/net/latest_request.h"
#include "modules/contracte/contracte_records.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/screens/file_picker_helper.h"

#include <QDialog>
#include <QList>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;
class MessageBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace Contracte {

class ContracteAdminService;

// What the form holds: the template being changed (none for a new one) and
// the fields as typed.
struct TemplateForm {
    std::optional<TemplateGlobal> existing;
    QString categorie = QStringLiteral("cerere");
    QString denumire, descriere, sursaOficiala, tags;
    std::optional<FilePickerHelper::PickedFile> picked;

    static TemplateForm of(const TemplateGlobal &t);
    // The file button's text.
    QString fileButtonText() const;
    // The first check that fails, or "" when the form may be sent.
    QString check() const;
    // An upload: the texts trimmed, an empty source or tags as null.
    TemplatesService::Upload upload() const;
    // An update: an emptied source or tags goes out as "" so the stored
    // value is cleared; the file only when one was picked.
    TemplatesService::Update update() const;
};

class TemplateFormDialog : public QDialog {
    Q_OBJECT
public:
    TemplateFormDialog(TemplateForm form, QWidget *parent = nullptr);
    TemplateForm form() const;
    void pickFile();

private:
    void refreshFile();
    TemplateForm m_form;
    QComboBox *m_categorie;
    QLineEdit *m_denumire, *m_sursa, *m_tags;
    QPlainTextEdit *m_descriere;
    QPushButton *m_file;
    QLabel *m_size;
    MessageBar *m_bar;
};

class TemplateAdminScreen : public QWidget {
    Q_OBJECT
public:
    TemplateAdminScreen(AppContext &ctx, ContracteAdminService &admin, QWidget *parent = nullptr);

    QCoro::Task<void> _incarca();
    // Opens the form with these values; sends it when saved.
    void formular(TemplateForm form);
    QCoro::Task<void> salveaza(TemplateForm form);
    void sterge(const TemplateGlobal &t);

    bool seIncarca() const { return m_loading; }
    const QList<TemplateGlobal> &templates() const { return m_templates; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void showList();
    QCoro::Task<void> deleteNow(qint64 id);
    AppContext &m_ctx;
    ContracteAdminService &m_admin;
    MessageBar *m_bar;
    QStackedWidget *m_stack;
    QWidget *m_loadingPage;
    QWidget *m_empty;
    QVBoxLayout *m_cards;
    QPushButton *m_add;
    bool m_loading = true;
    QList<TemplateGlobal> m_templates;
    RequestGeneration m_loads;
};

} // namespace Contracte
